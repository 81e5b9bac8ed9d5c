// Repairing tag text without an encoding: frames of encoding 0 beyond ASCII
// become UTF-16 read under the chosen code page, the ID3v1 fields are written
// again so that they read back, and everything else stays byte for byte.
#include <gtest/gtest.h>
#include <iconv.h>

#include <fstream>
#include <iterator>

#include "id3_fixtures.h"
#include "platform/codepage.h"
#include "support/legacy_bytes.h"
#include "support/temp_folder.h"
#include "tags/file_tags.h"
#include "tags/id3v1.h"
#include "tags/id3v2_reader.h"
#include "tags/legacy_frames.h"
#include "tags/tag_convert.h"

namespace velkaro {
namespace {

using namespace test;

// The content of the first frame with this identifier in a 2.3 tag, or "".
std::string FrameContent(const std::string& tag, const std::string& id) {
  size_t at = 10;
  while (at + 10 <= tag.size() && tag[at] != '\0') {
    const uint32_t size = static_cast<uint8_t>(tag[at + 4]) << 24 | static_cast<uint8_t>(tag[at + 5]) << 16 |
                          static_cast<uint8_t>(tag[at + 6]) << 8 | static_cast<uint8_t>(tag[at + 7]);
    if (tag.compare(at, 4, id) == 0) return tag.substr(at + 10, size);
    at += 10 + size;
  }
  return {};
}

TEST(LegacyFrame, ConvertsEachKindOfTextFrame) {
  const std::string big5 = Encode("周杰倫", "CP950");
  struct Case {
    std::string id, content, newContent;
  };
  const std::vector<Case> cases = {
      {"TIT2", Latin1(big5), Utf16("周杰倫")},
      {"TPE2", Latin1(big5 + '\0'), Utf16("周杰倫")},  // a closing terminator is no second value
      {"TXXX", Latin1("desc") + '\0' + big5, Utf16("desc") + std::string(2, '\0') + Utf16Le("周杰倫")},
      {"COMM", std::string("\0chi\0", 5) + big5,
       std::string("\1chi") + Utf16Le("") + std::string(2, '\0') + Utf16Le("周杰倫")},
      {"USLT", std::string("\0chi", 4) + big5 + '\0' + "la",
       std::string("\1chi") + Utf16Le("周杰倫") + std::string(2, '\0') + Utf16Le("la")},
      {"WXXX", Latin1(big5) + '\0' + "http://a/", Utf16("周杰倫") + std::string(2, '\0') + "http://a/"},
  };
  for (const Case& c : cases) {
    const LegacyFrame f = ConvertLegacyFrame(c.id, c.content, CodePage::Auto);
    EXPECT_EQ(f.state, LegacyFrameState::Converted) << c.id;
    EXPECT_EQ(f.content, c.newContent) << c.id;
    EXPECT_EQ(f.used, CodePage::Big5) << c.id;
  }
  // ASCII, text with an encoding of its own, and frames of no text stay as they are.
  for (const auto& [id, content] : std::vector<std::pair<std::string, std::string>>{
           {"TIT2", Latin1("plain")}, {"TIT2", Utf16("周杰倫")}, {"APIC", Latin1(big5)}, {"TIT2", ""}})
    EXPECT_EQ(ConvertLegacyFrame(id, content, CodePage::Auto).state, LegacyFrameState::None) << id;
  // Bytes the chosen code page cannot read leave the frame alone.
  const LegacyFrame unreadable = ConvertLegacyFrame("TIT2", Latin1(big5), CodePage::Gbk);
  EXPECT_EQ(unreadable.state, LegacyFrameState::Unreadable);
  EXPECT_TRUE(unreadable.content.empty());
}

// A file as old players left it: Big5 frames and a Big5 ID3v1 tag, a frame
// of no text and an unknown one, padding and audio.
struct OldFile {
  std::string picture = Frame23("APIC", std::string("\0image/png\0\3\0", 13) + "PNGDATA\xFF\x00\x01");
  std::string unknown = Frame23("XYZW", "\x01\x02\x03", 0x4000);
  std::string tag = Tag(3,
                        Frame23("TIT2", Latin1(Encode("晴天", "CP950"))) +
                            Frame23("TPE1", Latin1(Encode("周杰倫", "CP950"))) + Frame23("TALB", Latin1("Ye Hui Mei")) +
                            picture + unknown + Frame23("TPE2", Latin1(Encode("周杰倫", "CP950"))),
                        64);
  std::string audio = Audio(3000);
  std::string v1 = V1Block(Encode("晴天", "CP950"), Encode("周杰倫", "CP950"), "Ye Hui Mei", "2003", "", 0, 3, 13);
  std::string Bytes() const { return tag + audio + v1; }
};

TEST(TagConvert, PlanShowsEachTextBeforeAndAfterAndTouchesNothing) {
  TempFolder dir;
  const OldFile old;
  const std::string path = dir.Write("a.mp3", old.Bytes());
  const TagConversion plan = PlanTagConversion(DiskPath(path), CodePage::Auto);
  ASSERT_TRUE(plan.opened);
  EXPECT_TRUE(plan.Converts());
  std::vector<std::string> where;
  for (const ConvertedText& t : plan.texts) where.push_back(t.where);
  EXPECT_EQ(where, (std::vector<std::string>{"ID3v2 TIT2", "ID3v2 TPE1", "ID3v2 TPE2", "ID3v1 title", "ID3v1 artist"}));
  EXPECT_EQ(plan.texts[1].before, Gb("©PªN\xC2\xAD"
                                     "Û"));  // what a Latin-1 reader shows, a soft hyphen among them
  EXPECT_EQ(plan.texts[1].after, Gb("周杰倫"));
  EXPECT_EQ(plan.texts[1].used, CodePage::Big5);
  EXPECT_EQ(dir.Read("a.mp3"), old.Bytes());
}

TEST(TagConvert, RewritesLegacyTextAsUnicodeAndKeepsEverythingElse) {
  TempFolder dir;
  const OldFile old;
  const std::string path = dir.Write("a.mp3", old.Bytes());
  const TagUpdateResult result = ApplyTagConversion(DiskPath(path), PlanTagConversion(DiskPath(path), CodePage::Big5));
  ASSERT_TRUE(result.opened);
  EXPECT_EQ(result.id3v1, TagOutcome::Written);
  EXPECT_EQ(result.id3v2, TagOutcome::Written);
  EXPECT_TRUE(result.id3v1Warning.empty());

  const std::string now = dir.Read("a.mp3");
  const std::string tag = now.substr(0, now.size() - old.audio.size() - kId3v1Size);
  EXPECT_EQ(now.substr(tag.size(), old.audio.size()), old.audio);
  EXPECT_EQ(FrameContent(tag, "TIT2"), Utf16("晴天"));
  EXPECT_EQ(FrameContent(tag, "TPE1"), Utf16("周杰倫"));
  EXPECT_EQ(FrameContent(tag, "TPE2"), Utf16("周杰倫"));  // a frame of no field of the window
  EXPECT_EQ(FrameContent(tag, "TALB"), Latin1("Ye Hui Mei"));
  EXPECT_NE(tag.find(old.picture), std::string::npos);
  EXPECT_NE(tag.find(old.unknown), std::string::npos);
  // ID3v1 now holds GBK's two-byte forms, which read back under the automatic reading.
  const std::string v1 = now.substr(now.size() - kId3v1Size);
  EXPECT_EQ(v1.substr(3, 4), Encode("晴天", "CP936"));
  EXPECT_EQ(v1.substr(93, 4), "2003");
  EXPECT_EQ(static_cast<uint8_t>(v1[126]), 3);
  EXPECT_EQ(static_cast<uint8_t>(v1[127]), 13);

  const FileTags back = ReadFileTags(DiskPath(path));
  EXPECT_EQ(back.id3v2.title, Gb("晴天"));
  EXPECT_EQ(back.id3v2.artist, Gb("周杰倫"));
  EXPECT_EQ(back.id3v1.title, Gb("晴天"));
  EXPECT_EQ(back.id3v1.artist, Gb("周杰倫"));
  EXPECT_EQ(ReadingText(back), Gb("读取为：GBK"));  // only ID3v1 is left without an encoding
  // Nothing is left to convert in ID3v2, and ID3v1 already reads back.
  EXPECT_FALSE(PlanTagConversion(DiskPath(path), CodePage::Auto).Converts());
}

TEST(TagConvert, TextTheCodePageCannotReadStaysAsItWas) {
  TempFolder dir;
  const OldFile old;
  const std::string path = dir.Write("a.mp3", old.Bytes());
  // Big5's 倫 has no GBK reading: its frames and the ID3v1 tag stay; 晴天 reads (wrongly) and converts.
  const TagConversion plan = PlanTagConversion(DiskPath(path), CodePage::Gbk);
  EXPECT_TRUE(plan.Unreadable());
  EXPECT_EQ(plan.request.id3v1, TagAction::Keep);
  ASSERT_TRUE(ApplyTagConversion(DiskPath(path), plan).opened);
  const std::string now = dir.Read("a.mp3");
  const std::string tag = now.substr(0, now.size() - old.audio.size() - kId3v1Size);
  EXPECT_EQ(FrameContent(tag, "TIT2"), Utf16("锤ぱ"));
  EXPECT_EQ(FrameContent(tag, "TPE1"), Latin1(Encode("周杰倫", "CP950")));
  EXPECT_EQ(now.substr(now.size() - kId3v1Size), old.v1);
}

TEST(TagConvert, AsciiOnlyAndLatin1Id3v1AreLeftAlone) {
  TempFolder dir;
  const std::string ascii = Tag(3, Frame23("TIT2", Latin1("Plain"))) + Audio(500) +
                            V1Block(Latin1("Bj\xF6rk").substr(1), "", "", "", "", 0, 0, 0);
  const std::string path = dir.Write("a.mp3", ascii);
  const TagConversion plan = PlanTagConversion(DiskPath(path), CodePage::Auto);
  EXPECT_FALSE(plan.Converts());
  EXPECT_TRUE(plan.texts.empty());
  const TagUpdateResult result = ApplyTagConversion(DiskPath(path), plan);
  EXPECT_TRUE(result.opened);
  EXPECT_EQ(dir.Read("a.mp3"), ascii);
}

TEST(TagConvert, AnId3v1CharacterCutAtTheFieldsEndIsDropped) {
  TempFolder dir;
  const std::string cut = ("A" + Encode("周杰伦周杰伦周杰伦周杰伦周杰伦", "CP936")).substr(0, 30);
  const std::string path = dir.Write("a.mp3", Audio(500) + V1Block(cut, "", "", "", "", 0, 0, 0));
  const TagConversion plan = PlanTagConversion(DiskPath(path), CodePage::Auto);
  ASSERT_EQ(plan.request.id3v1, TagAction::Write);
  EXPECT_EQ(plan.request.v1.title, Gb("A周杰伦周杰伦周杰伦周杰伦周杰"));
  ASSERT_TRUE(ApplyTagConversion(DiskPath(path), plan).opened);
  EXPECT_EQ(ReadFileTags(DiskPath(path)).id3v1.title, Gb("A周杰伦周杰伦周杰伦周杰伦周杰"));
}

TEST(TagConvert, RealFileFromAnotherProject) {
  const std::string corpus = "/work/shared/testdata/id3/tinytag-chinese_id3.mp3";
  TempFolder dir;
  std::ifstream in(corpus, std::ios::binary);
  const std::string original(std::istreambuf_iterator<char>(in), {});
  if (original.empty()) GTEST_SKIP() << "no shared test data at " << corpus;
  const std::string path = dir.Write("chinese.mp3", original);
  const FileTags before = ReadFileTags(DiskPath(path));
  const TagConversion plan = PlanTagConversion(DiskPath(path), CodePage::Auto);
  ASSERT_TRUE(plan.Converts());
  ASSERT_EQ(ApplyTagConversion(DiskPath(path), plan).id3v2, TagOutcome::Written);
  const FileTags after = ReadFileTags(DiskPath(path));
  EXPECT_EQ(after.id3v2, before.id3v2);
  EXPECT_EQ(after.id3v2.title, Gb("角落之歌"));
  EXPECT_TRUE(ReadingsUsed(after).empty()) << "every text now carries its encoding";
}

}  // namespace
}  // namespace velkaro
