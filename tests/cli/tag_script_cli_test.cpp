// velkaro-cli tag-convert --chinese: the text fields of both tags converted
// to a Chinese script through the tag window's update; the frames of fields
// that do not change and the audio stay byte for byte, and mutagen reads the
// converted texts back (it shows the year as 2.4's TDRC). Debian's mutagen
// is imported by /usr/bin/python3.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "run_cli.h"
#include "support/legacy_bytes.h"
#include "support/temp_folder.h"
#include "tags/id3_fixtures.h"

namespace velkaro {
namespace {

using namespace test;

const std::string kPriv = Frame23("PRIV", std::string("velkaro\0\x01\x02\x03", 11));
const std::string kGenre = Frame23("TCON", Latin1("(13)Pop"));

// ID3v2.3 in UTF-16 with an ID3v1 block in GBK, both in Simplified script.
std::string SimplifiedFile() {
  return Tag(3,
             Frame23("TIT2", Utf16("头发乱了")) + Frame23("TPE1", Utf16("周杰伦")) +
                 Frame23("TALB", Utf16("叶惠美")) + kGenre + Frame23("TYER", Latin1("2003")) + kPriv,
             64) +
         Audio(3000) +
         V1Block(Encode("头发乱了", "GBK"), Encode("周杰伦", "GBK"), "Ye Hui Mei", "2003", "", 0, 5, 13);
}

const char* const kMutagen = R"(
import sys
from mutagen.id3 import ID3
t = ID3(sys.argv[1])
for k in ['TIT2', 'TPE1', 'TALB', 'TCON', 'TDRC']:
    print('%s=%s' % (k, str(t.getall(k)[0]) if t.getall(k) else ''))
)";

TEST(TagScriptCli, DryRunShowsEachTextAndChangesNothing) {
  TempFolder folder;
  const std::string path = folder.Write("song.mp3", SimplifiedFile());
  const RanApart ran = RunCliApart("tag-convert --chinese tw --dry-run " + Quote(path));
  EXPECT_EQ(ran.exitCode, 0) << ran.err;
  for (const char* line : {"  ID3v2 TIT2: 头发乱了 -> 頭髮亂了\n", "  ID3v2 TPE1: 周杰伦 -> 周杰倫\n",
                           "  ID3v2 TALB: 叶惠美 -> 葉惠美\n", "  ID3v1 title: 头发乱了 -> 頭髮亂了\n",
                           "  ID3v1 artist: 周杰伦 -> 周杰倫\n"})
    EXPECT_NE(ran.out.find(line), std::string::npos) << line << ran.out;
  EXPECT_EQ(ran.out.find("Ye Hui Mei"), std::string::npos);  // nothing to convert: not listed
  EXPECT_EQ(folder.Read("song.mp3"), SimplifiedFile());
}

TEST(TagScriptCli, ConvertsBothTagsAndKeepsEverythingElse) {
  TempFolder folder;
  const std::string path = folder.Write("song.mp3", SimplifiedFile());
  const RanApart ran = RunCliApart("tag-convert --chinese t " + Quote(path));
  EXPECT_EQ(ran.exitCode, 0) << ran.err;
  EXPECT_NE(ran.out.find("标签已简繁转换"), std::string::npos) << ran.out;
  EXPECT_EQ(ran.err, "标签简繁转换完成：转换 1 个，失败 0 个，跳过 0 个。\n");
  const std::string after = folder.Read("song.mp3");
  EXPECT_NE(after.find(kPriv), std::string::npos);   // a frame the writer does not make
  EXPECT_NE(after.find(Audio(3000)), std::string::npos);

  // Read back by velkaro-cli (both tags) and, where installed, by mutagen.
  const Ran tags = RunCli("tags --json " + Quote(path));
  for (const char* text : {"頭髮亂了", "周杰倫", "葉惠美", "Ye Hui Mei"})
    EXPECT_NE(tags.out.find(text), std::string::npos) << text << tags.out;
  EXPECT_EQ(tags.out.find("周杰伦"), std::string::npos) << tags.out;
  if (RunShell("/usr/bin/python3 -c 'import mutagen' 2>/dev/null").exitCode != 0)
    GTEST_SKIP() << "python3-mutagen is not installed";
  const auto read = KeyValues(RunShell(kPython + " -c " + Quote(kMutagen) + " " + Quote(path)).out);
  EXPECT_EQ(read, (std::map<std::string, std::string>{
                      {"TIT2", "頭髮亂了"}, {"TPE1", "周杰倫"}, {"TALB", "葉惠美"}, {"TCON", "Pop"}, {"TDRC", "2003"}}));
}

TEST(TagScriptCli, NothingToConvertLeavesTheFileAndTheOptionsAreChecked) {
  TempFolder folder;
  const std::string file =
      Tag(3, Frame23("TIT2", Utf16("晴天")) + Frame23("TPE1", Latin1("Jay Chou")), 16) + Audio(500);
  const std::string path = folder.Write("song.mp3", file);
  EXPECT_EQ(RunCliApart("tag-convert --chinese s " + Quote(path)).exitCode, 0);
  EXPECT_EQ(folder.Read("song.mp3"), file);
  EXPECT_EQ(RunCli("tag-convert --chinese s --from gbk " + Quote(path)).exitCode, 2);
  EXPECT_EQ(RunCli("tag-convert --chinese jp " + Quote(path)).exitCode, 2);
  EXPECT_EQ(RunCli("tag-convert " + Quote(path)).exitCode, 2);
}

}  // namespace
}  // namespace velkaro
