// The real-world files of the shared test data, written by other people's
// tools: every one reads without a crash, within its own size, and with the
// values a careful reader finds (checked against mutagen where it reads them).
#include <gtest/gtest.h>

#include <filesystem>

#include "id3_fixtures.h"
#include "platform/codepage.h"
#include "tags/file_tags.h"
#include "tags/id3v2_frames.h"
#include "tags/id3v2_header.h"
#include "tags/id3v2_reader.h"
#include "tags/id3v2_writer.h"
#include "tags/tag_file.h"
#include "tags/tag_update.h"

namespace velkaro {
namespace {

const std::string kCorpus = VELKARO_TESTDATA_DIR "/id3/";

bool CorpusPresent() { return std::filesystem::exists(kCorpus + "SOURCES.md"); }

TEST(Corpus, EveryFileReadsWithinItsSize) {
  if (!CorpusPresent()) GTEST_SKIP() << "no shared test data at " << kCorpus;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kCorpus)) {
    std::string path = entry.path().string();
    if (entry.path().extension() == ".md") continue;
    ++files;
    TagFile file(DiskPath(path), OpenMode::Read);
    ASSERT_TRUE(file.IsOpen()) << path;
    EXPECT_LE(ReadId3v2Bytes(file).value_or("").size(), entry.file_size()) << path;
    FileTags tags = ReadFileTags(DiskPath(path));
    EXPECT_TRUE(tags.opened) << path;
    // Every text is whole GB18030, so it can become a file name.
    for (const std::string* f : {&tags.id3v2.title, &tags.id3v2.artist, &tags.id3v2.album, &tags.id3v2.comment,
                                 &tags.id3v2.genre, &tags.id3v1.title, &tags.id3v1.artist})
      EXPECT_TRUE(IsValidGb18030(*f)) << path;
  }
  EXPECT_EQ(files, 70);
}

struct Expect {
  const char* file;
  bool v1, v2;
  const char* title;
  const char* artist;
  const char* album;
  const char* track;
  const char* year;
  const char* genre;
  const char* comment;
};

TEST(Corpus, ValuesOfTheFiles) {
  if (!CorpusPresent()) GTEST_SKIP() << "no shared test data at " << kCorpus;
  const Expect cases[] = {
      // ID3v2.2 (iTunes), 2.3 unsynchronised, 2.4 with per-frame unsynchronisation.
      {"mutagen-id3v22-test.mp3", false, true, "cosmic american", "Anais Mitchell", "Hymns for the Exiled", "3/11",
       "2004", "", "Waterbug Records, www.anaismitchell.com"},
      {"taglib-itunes10.mp3", false, true, "iTunes10MP3", "Artist", "Album", "1/10", "2011", "Heavy Metal", "Comments"},
      {"taglib-unsynch.id3", false, true, "My babe just cares for me", "Nina Simone", "100% Jazz", "03", "", "", ""},
      {"taglib-unsynch24.id3", false, true, "Hi", "", "", "", "", "", ""},
      // 2.4 written with plain frame sizes (iTunes), extended headers, a bogus extended-header flag.
      {"taglib-005411.id3", false, true, "Sunshine Superman", "Donovan", "Sunshine Superman", "1", "1966", "Folk", ""},
      {"mutagen-id3v24_extended_header.id3", false, true, "One Second of Silence", "Snild Dolkow",
       "Mutagen Bug Reports", "1", "2023", "Relaxation..? :)", "This is a comment!"},
      {"taglib-extended-header.mp3", false, true, "Druids", "Excelsis", "Vo Chrieger U Drache", "03", "2013",
       "Folk/Power Metal", ""},
      {"mutagen-issue_21.id3", false, true, "Punk To Funk", "FatBoy Slim", "Better Living Through Chemistr", "9",
       "1996", "Bigbeat", ""},
      // Encodings: UTF-16 both orders, UTF-16BE without mark, UTF-8, code page 936 under encoding 0.
      {"tinytag-utf16be.mp3", false, true, "52-girls", "The B52s", "party mix", "6", "1981", "Rock", ""},
      {"tinytag-utf16_no_bom.mp3", false, true, "no bom test ë", "no bom test 2 ë", "", "", "", "", ""},
      {"tinytag-utf-8-id3v2.mp3", false, true, "Gran día", "Paso a paso", "S/T", "01/21", "2003", "Acustico", ""},
      {"tinytag-chinese_id3.mp3", false, true, "角落之歌", "苏云", "角落之歌", "1", "", "休闲音乐", ""},
      {"tinytag-id3v24_genre_null_byte.mp3", false, true, "星のない世界", "aiko", "秘密", "10", "2008", "Pop", ""},
      {"tinytag-multi_value_utf16.mp3", false, true, "some title; another title; yet another title", "", "", "", "", "",
       ""},
      {"tinytag-id3_comment_utf_16_double_bom.mp3", false, true, "The Embrace (Romano Alfieri Remix)",
       "Johannes Heil & D.Diggler", "The Embrace", "04-johannes_heil_and_d.diggler-the_embrace_(romano_alfieri_remix)",
       "2012", "", "Unclear"},
      {"mutagen-bad-POPM-frame.mp3", false, true, "Emit and exude", "she", "emit and exude", "4", "2004", "Other",
       "häst"},
      // Genres: numeric 2.4 values, "(n)Name", a number outside the table.
      {"mutagen-apev2-lyricsv2.mp3", true, true, "A song   ", "Auth", "", "", "", "House", ""},
      {"mutagen-vbri.mp3", false, true, "I Can Walk On Water I Can Fly", "Basshunter", "I Can Walk On Water I Can Fly",
       "01", "2007", "Dance", "Ripped by THSLIVE"},
      {"tinytag-id3_genre_id_out_of_bounds.mp3", false, true, "01 GREAT BIG WHITE WORLD", "Manson",
       "MECHANICAL ANIMALS", "Marilyn", "0", "(255)", ""},
      // Repeated frames add their values; empty, oversized and zlib frames; frames inside CHAP frames are not the
      // tag's.
      {"tinytag-duplicate_fields.mp3", false, true, "duplicate title; new title; another title",
       "duplicate artist; new artist; another artist", "duplicate album; new album; another album", "1; 2; 99", "1980",
       "genre", "duplicate comment"},
      {"tinytag-empty_frame.mp3", false, true, "", "some artist", "some album", "", "", "", ""},
      {"tinytag-id3_broken_frame_size.mp3", false, true, "title", "", "", "", "", "", ""},
      {"taglib-compressed_id3_frame.mp3", false, true, "Braveheart Theme (Techno remix", "Moby", "<Undefined>", "", "",
       "Techno-Dance", ""},
      {"taglib-toc_many_children.mp3", false, true, "", "", "", "", "", "", ""},
      {"tinytag-title_after_image.mp3", false, true, "title after image", "", "", "1", "", "", ""},
      // A UTF-16 mark alone in an ISO-8859-1 year frame is no year.
      {"mutagen-bad-TYER-frame.mp3", true, true,
       "This track has an invalid TYER frame, that used to be able to break Mutagen", "", "", "", "", "", ""},
      // Tags cut short by the end of the file.
      {"tinytag-UTF16.mp3", false, true, "Lemonworld", "The National", "High Violet", "07/11", "2010", "Indie",
       "Track 7"},
      {"taglib-excessive_alloc.mp3", false, true, "Bush", "Rihanna", "Musicof the Sun", "10/13", "2005-09-05", "Reggae",
       "www.torrentazos.com"},
      // Not a tag at the start: random bytes before it, a tag at the end, APE only, nothing at all.
      {"taglib-garbage.mp3", false, false, "", "", "", "", "", "", ""},
      {"mutagen-audacious-trailing-id32-id31.mp3", false, false, "", "", "", "", "", "", ""},
      {"taglib-ape.mp3", false, false, "", "", "", "", "", "", ""},
      {"mutagen-emptyfile.mp3", false, false, "", "", "", "", "", "", ""},
      {"tinytag-incomplete.mp3", false, false, "", "", "", "", "", "", ""},
  };
  for (const Expect& e : cases) {
    FileTags t = ReadFileTags(DiskPath(kCorpus + e.file));
    SCOPED_TRACE(e.file);
    EXPECT_EQ(t.hasId3v1, e.v1);
    EXPECT_EQ(t.hasId3v2, e.v2);
    EXPECT_EQ(t.id3v2.title, Gb(e.title));
    EXPECT_EQ(t.id3v2.artist, Gb(e.artist));
    EXPECT_EQ(t.id3v2.album, Gb(e.album));
    EXPECT_EQ(t.id3v2.track, Gb(e.track));
    EXPECT_EQ(t.id3v2.year, Gb(e.year));
    EXPECT_EQ(t.id3v2.genre, Gb(e.genre));
    EXPECT_EQ(t.id3v2.comment, Gb(e.comment));
  }
}

TEST(Corpus, Id3v1Values) {
  if (!CorpusPresent()) GTEST_SKIP() << "no shared test data at " << kCorpus;
  struct V1 {
    const char* file;
    Id3v1Tag tag;
  } cases[] = {
      {"mutagen-silence-44-s-v1.mp3", {"Silence", "piman", "Quod Libet Test Data", "2", "2004", "50", ""}},
      {"tinytag-mpeg1_id3v1.mp3", {"some title", "", "", "", "", "255", ""}},
      {"taglib-rare_frames.mp3", {"", "", "", "", "", "13", " 00000000 00000000 00000000 "}},
      {"mutagen-id3v1v2-combined.mp3",
       {"cosmic american", "Anais Mitchell", "Hymns for the Exiled", "3", "1337", "255", "v1 comment"}},
  };
  for (const V1& c : cases) {
    FileTags t = ReadFileTags(DiskPath(kCorpus + c.file));
    EXPECT_TRUE(t.hasId3v1) << c.file;
    EXPECT_EQ(t.id3v1, c.tag) << c.file;
  }
}

// The frames of a tag, each as a tag of the same version stores it.
std::vector<std::string> FramesOf(const std::string& tag) {
  std::vector<std::string> frames;
  std::optional<Id3v2Header> h = ParseId3v2Header(tag);
  if (!h) return frames;
  const std::string area = Id3v2FrameArea(*h, tag);
  Id3v2FrameWalker walker(area, h->major);
  for (Id3v2Frame f; walker.Next(f);) {
    const std::string id(f.id), data(f.data);
    frames.push_back(h->major == 4 ? test::Frame24(id, data, f.flags) : test::Frame23(id, data, f.flags));
  }
  return frames;
}

// The template's twelve empty frames in the version's terms.
std::vector<std::string> EmptyFrames(uint8_t major) {
  const std::string none = test::Tag(major, "", 16);
  return FramesOf(BuildId3v2TagFor({}, none, none.size()));
}

// A title edited in a real file's ID3v2.3 or 2.4 tag, as tag-write --title
// makes it: every other frame of the tag stays as it was, and the frames the
// save adds are the new title and the template's empty frames.
TEST(Corpus, ATitleOnlySaveKeepsEveryOtherFrame) {
  if (!CorpusPresent()) GTEST_SKIP() << "no shared test data at " << kCorpus;
  int tags = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kCorpus)) {
    const std::string path = entry.path().string();
    SCOPED_TRACE(path);
    TagFile file(DiskPath(path), OpenMode::Read);
    const std::string old = ReadId3v2Bytes(file).value_or("");
    std::optional<Id3v2Header> h = ParseId3v2Header(old);
    if (!h || (h->major != 3 && h->major != 4) || (h->major == 4 && h->Unsynchronised())) continue;
    ++tags;
    TagFieldEdits edits;
    edits[TagField::Title] = "edited title";
    const TagUpdateRequest request = EditOneTag(ReadFileTags(DiskPath(path)), 2, edits);
    const std::string saved = BuildId3v2TagFor(request.v2, old, old.size(), request.v2Options);
    std::vector<std::string> before = FramesOf(old), after = FramesOf(saved);
    for (const std::string& frame : before) {
      if (frame.compare(0, 4, "TIT2") == 0) continue;
      auto at = std::find(after.begin(), after.end(), frame);
      EXPECT_NE(at, after.end()) << "lost or changed: " << frame.substr(0, 4);
      if (at != after.end()) after.erase(at);
    }
    const std::vector<std::string> empty = EmptyFrames(h->major);
    for (const std::string& frame : after) {
      const bool fromTemplate = std::find(empty.begin(), empty.end(), frame) != empty.end();
      EXPECT_TRUE(frame.compare(0, 4, "TIT2") == 0 || fromTemplate) << "added: " << frame.substr(0, 4);
    }
  }
  EXPECT_GT(tags, 30);
}

}  // namespace
}  // namespace velkaro
