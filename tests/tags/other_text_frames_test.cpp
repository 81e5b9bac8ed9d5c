// Text frames beyond the twelve fields (sort frames) set through a save: each
// takes the place of the old tag's first frame of its identifier, further
// ones of that identifier go, a frame the old tag lacks follows the kept
// frames, and every other frame stays byte for byte.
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
#include "tags/id3v2_writer.h"
#include "tags/tag_update.h"

namespace velkaro {
namespace {

using namespace test;

// The identifiers of the frames of the tag at the start of bytes, in order.
std::vector<std::string> FrameIds(const std::string& bytes) {
  std::optional<Id3v2Header> h = ParseId3v2Header(bytes);
  if (!h) return {};
  const std::string area = Id3v2FrameArea(*h, bytes);
  Id3v2FrameWalker walker(area, h->major);
  std::vector<std::string> ids;
  for (Id3v2Frame f; walker.Next(f);) ids.push_back(std::string(f.id));
  return ids;
}

// The ids of the non-empty template frames and the others, as the writer orders them.
std::vector<std::string> Without(std::vector<std::string> ids, const std::vector<std::string>& template12) {
  std::vector<std::string> out;
  for (const std::string& id : ids)
    if (std::find(template12.begin(), template12.end(), id) == template12.end()) out.push_back(id);
  return out;
}

const std::vector<std::string> kTemplate = {"TIT2", "TPE1", "TALB", "TRCK", "TYER", "TDRC", "TCON",
                                            "COMM", "TCOM", "TOPE", "TCOP", "WXXX", "TENC"};

std::string Saved(const std::string& file, const std::vector<OtherTextFrame>& frames) {
  TempFolder folder;
  const std::string path = folder.Write("song.mp3", file);
  TagUpdateRequest request = EditOneTag(ReadFileTags(DiskPath(path)), 2, {});
  request.v2Options.setFrames = frames;
  EXPECT_EQ(UpdateFileTags(DiskPath(path), request).id3v2, TagOutcome::Written);
  return folder.Read("song.mp3");
}

TEST(OtherTextFrames, TakeTheOldFramesPlaceOrFollowTheKeptFrames) {
  const std::string priv = Frame23("PRIV", std::string("a\0\x01", 3));
  const std::string apic = Frame23("APIC", std::string("\0image/png\0\3\0PNG", 16));
  struct Case {
    const char* name;
    std::string frames;  // besides TIT2
    std::vector<OtherTextFrame> set;
    std::vector<std::string> ids;  // the frames after the template's, in order
    std::string tsop;              // what the TSOP frame reads
  } cases[] = {
      {"replaced in place", priv + Frame23("TSOP", Latin1("Old")) + apic, {{"TSOP", "Zhou Jie Lun"}},
       {"PRIV", "TSOP", "APIC"}, "Zhou Jie Lun"},
      {"a second one goes", Frame23("TSOP", Latin1("A")) + priv + Frame23("TSOP", Latin1("B")),
       {{"TSOP", "Zhou"}}, {"TSOP", "PRIV"}, "Zhou"},
      {"added after the kept", priv + apic, {{"TSOA", "Ye Hui Mei"}, {"TSOP", "Zhou"}},
       {"PRIV", "APIC", "TSOA", "TSOP"}, "Zhou"},
      {"empty removes", priv + Frame23("TSOP", Latin1("Old")), {{"TSOP", ""}}, {"PRIV"}, ""},
      {"others left alone", Frame23("TSOP", Latin1("Chou, Jay")) + priv, {{"TSOT", "Qing Tian"}},
       {"TSOP", "PRIV", "TSOT"}, "Chou, Jay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = Tag(3, Frame23("TIT2", Latin1("Qing Tian")) + c.frames, 32) + Audio(400);
    const std::string after = Saved(file, c.set);
    EXPECT_EQ(Without(FrameIds(after), kTemplate), c.ids);
    EXPECT_EQ(ReadId3v2Frame(after, "TSOP"), c.tsop);
    EXPECT_NE(after.find(priv), std::string::npos);
    EXPECT_EQ(after.substr(after.size() - 400), Audio(400));
  }
}

TEST(OtherTextFrames, A24TagSizesThemSyncsafeAndTextBeyondAsciiIsUtf16) {
  const std::string file = Tag(4, Frame24("TIT2", Utf8Field("晴天")), 8) + Audio(200);
  const std::string after = Saved(file, {{"TSOP", Gb("Zhou Jie Lun ♪")}});
  EXPECT_EQ(after.substr(3, 1), "\x04");
  EXPECT_EQ(ReadId3v2Frame(after, "TSOP"), Gb("Zhou Jie Lun ♪"));
  EXPECT_NE(after.find(Frame24("TSOP", Utf16("Zhou Jie Lun ♪"))), std::string::npos);
}

TEST(OtherTextFrames, AFreshTagHoldsThemAfterTheTemplate) {
  const std::string after = Saved(Audio(300), {{"TSOP", "Zhou Jie Lun"}});
  EXPECT_EQ(Without(FrameIds(after), kTemplate), std::vector<std::string>{"TSOP"});
  EXPECT_NE(after.find(Frame23("TSOP", Latin1("Zhou Jie Lun"))), std::string::npos);
}

}  // namespace
}  // namespace velkaro
