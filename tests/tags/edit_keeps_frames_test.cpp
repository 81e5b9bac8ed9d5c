// An edit of one field, as the tag window and velkaro-cli tag-write make it,
// changes that field's frame and no other: frames of fields left alone stay
// byte for byte (genre and year frames included), and an edited comment or
// URL replaces only the frame it was shown from.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "id3_fixtures.h"
#include "platform/codepage.h"
#include "support/temp_folder.h"
#include "tags/file_tags.h"
#include "tags/id3v2_frames.h"
#include "tags/id3v2_header.h"
#include "tags/id3v2_reader.h"
#include "tags/tag_update.h"

namespace velkaro {
namespace {

using namespace test;

std::string Frame(int major, const std::string& id, const std::string& content) {
  return major == 4 ? Frame24(id, content) : Frame23(id, content);
}

// The frames of a tag at the start of bytes, each whole as stored.
std::vector<std::string> FramesOf(const std::string& bytes) {
  std::optional<Id3v2Header> h = ParseId3v2Header(bytes);
  EXPECT_TRUE(h);
  if (!h) return {};
  const std::string area = Id3v2FrameArea(*h, bytes);
  Id3v2FrameWalker walker(area, h->major);
  std::vector<std::string> frames;
  for (Id3v2Frame f; walker.Next(f);) frames.push_back(area.substr(f.offset, f.headerSize + f.data.size()));
  return frames;
}

std::vector<std::string> FramesWithId(const std::string& bytes, const std::string& id) {
  std::vector<std::string> out;
  for (const std::string& f : FramesOf(bytes))
    if (f.compare(0, 4, id) == 0) out.push_back(f);
  return out;
}

// A file holding the tag, after an edit of the given fields in its ID3v2 tag.
class EditKeepsFrames : public ::testing::Test {
 protected:
  std::string Edited(const std::string& tag, const TagFieldEdits& edits) {
    const std::string path = folder.Write("song.mp3", tag + Audio(300));
    const TagUpdateResult r = UpdateFileTags(DiskPath(path), EditOneTag(ReadFileTags(DiskPath(path)), 2, edits));
    EXPECT_EQ(r.id3v2, TagOutcome::Written);
    return folder.Read("song.mp3");
  }
  std::string Edited(const std::string& tag, TagField field, const std::string& text) {
    TagFieldEdits edits;
    for (const TagFieldSpec& f : TagFields())
      if (f.id == field) edits[f.id] = text;
    return Edited(tag, edits);
  }
  Id3v2Tag Shown(const std::string& bytes) {
    Id3v2Tag t;
    EXPECT_TRUE(ParseId3v2Tag(bytes, t));
    return t;
  }
  TempFolder folder;
};

TEST_F(EditKeepsFrames, AnEditedCommentReplacesOnlyTheShownComment) {
  for (int major : {3, 4}) {
    SCOPED_TRACE(major);
    const std::string chinese = Frame(major, "COMM", std::string("\1chi\xFF\xFE\0\0", 8) + Utf16Le("中文注释", false));
    const std::string english = Frame(major, "COMM", Latin1(std::string("eng\0english comment", 19)));
    const std::string norm = Frame(major, "COMM", Latin1(std::string("engiTunNORM\0 0000 0000", 22)));
    const std::string old = Tag(major, Frame(major, "TIT2", Latin1("t")) + chinese + english + norm, 200);
    ASSERT_EQ(Shown(old).comment, Gb("中文注释"));

    const std::string edited = Edited(old, TagField::Comment, "Edited");
    EXPECT_EQ(Shown(edited).comment, "Edited");
    const std::vector<std::string> comments = FramesWithId(edited, "COMM");
    ASSERT_EQ(comments.size(), 3u);
    EXPECT_EQ(comments[0].substr(10), std::string("\0chi\0Edited", 11));  // in the language it had
    EXPECT_EQ(comments[1], english);
    EXPECT_EQ(comments[2], norm);

    // Emptied, the shown comment goes; the next one is shown then.
    const std::string emptied = Edited(old, TagField::Comment, "");
    EXPECT_EQ(FramesWithId(emptied, "COMM"), (std::vector<std::string>{english, norm}));
    EXPECT_EQ(Shown(emptied).comment, "english comment");
  }
}

// The TCON frames of the real files that a save used to rewrite, and others.
TEST_F(EditKeepsFrames, AGenreLeftAloneKeepsItsFrame) {
  struct Case {
    int major;
    std::string content;
    const char* shown;
  } cases[] = {
      {3, Latin1("(13)"), "Pop"},      {3, Latin1("Dance"), "Dance"},           {4, Latin1("35"), "House"},
      {3, Utf16("(17)"), "Rock"},      {4, Utf8Field("(13)Pop"), "Pop"},        {3, Latin1("Chinese Pop"), "Chinese Pop"},
      {4, Latin1(std::string("17\0Pop", 6)), "Rock; Pop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    const std::string genre = Frame(c.major, "TCON", c.content);
    const std::string old = Tag(c.major, genre + Frame(c.major, "TIT2", Latin1("t")), 100);
    ASSERT_EQ(Shown(old).genre, c.shown);
    EXPECT_EQ(FramesWithId(Edited(old, TagField::Title, "new"), "TCON"), std::vector<std::string>{genre});
    // Edited, it is written as given: by its number, with the name for old players.
    const std::string edited = Edited(old, TagField::Genre, "0");
    EXPECT_EQ(FramesWithId(edited, "TCON"), std::vector<std::string>{Frame(c.major, "TCON", Latin1("(0)Blues"))});
  }
}

TEST_F(EditKeepsFrames, YearFramesStayUnlessTheYearIsEdited) {
  struct Case {
    int major;
    std::vector<std::string> years;  // the year frames, in order
    const char* edited;              // the frame an edited year is written to
  } cases[] = {
      {4, {Frame24("TYER", Latin1("2003")), Frame24("TDRC", Latin1("2003-05-01"))}, "TDRC"},
      {4, {Frame24("TYER", Latin1("1999"))}, "TDRC"},
      {3, {Frame23("TDRC", Latin1("2001"))}, "TYER"},
      {3, {Frame23("TYER", Utf16("1998"))}, "TYER"},
  };
  for (const Case& c : cases) {
    std::string years;
    for (const std::string& y : c.years) years += y;
    SCOPED_TRACE(years);
    const std::string old = Tag(c.major, Frame(c.major, "TIT2", Latin1("t")) + years, 100);
    const std::string saved = Edited(old, TagField::Title, "new");
    std::vector<std::string> after = FramesWithId(saved, "TYER"), tdrc = FramesWithId(saved, "TDRC");
    after.insert(after.end(), tdrc.begin(), tdrc.end());
    EXPECT_EQ(after, c.years);
    EXPECT_EQ(Shown(saved).year, Shown(old).year);

    // An edited year is one frame, the one of the tag's version.
    const std::string edited = Edited(old, TagField::Year, "2024");
    EXPECT_EQ(FramesWithId(edited, c.edited), std::vector<std::string>{Frame(c.major, c.edited, Latin1("2024"))});
    EXPECT_EQ(FramesWithId(edited, std::string(c.edited) == "TDRC" ? "TYER" : "TDRC").size(), 0u);
  }
}

TEST_F(EditKeepsFrames, TheUrlIsTheLinkWithoutDescription) {
  const std::string described = Frame23("WXXX", Latin1(std::string("WIKIPEDIA_RELEASE\0http://w.org/r", 32)));
  const std::string plain = Frame23("WXXX", Latin1(std::string("\0http://x.org/", 14)));
  const std::string title = Frame23("TIT2", Latin1("t"));

  // A described link alone is not the URL, and a save adds no second link.
  const std::string onlyDescribed = Tag(3, title + described, 100);
  EXPECT_EQ(Shown(onlyDescribed).url, "");
  EXPECT_EQ(FramesWithId(Edited(onlyDescribed, TagField::Title, "new"), "WXXX"), std::vector<std::string>{described});

  const std::string both = Tag(3, title + described + plain, 100);
  EXPECT_EQ(Shown(both).url, "http://x.org/");
  EXPECT_EQ(FramesWithId(Edited(both, TagField::Title, "new"), "WXXX"), (std::vector<std::string>{plain, described}));
  // An edit replaces the plain link, emptied it goes; the described one stays.
  const std::string edited = Edited(both, TagField::Url, "http://y.org/");
  EXPECT_EQ(Shown(edited).url, "http://y.org/");
  EXPECT_EQ(FramesWithId(edited, "WXXX"),
            (std::vector<std::string>{Frame23("WXXX", std::string("\0\0http://y.org/", 15)), described}));
  EXPECT_EQ(FramesWithId(Edited(both, TagField::Url, ""), "WXXX"), std::vector<std::string>{described});
}

}  // namespace
}  // namespace velkaro
