// velkaro-cli tag-pinyin-sort: the ID3v2 sort frames TSOP, TSOA and TSOT
// written from the pinyin of the artist, album and title, read back by
// mutagen; fields without Han characters ask for no frame, files without an
// ID3v2 tag are skipped, every other frame and the audio stay, and a dry run
// changes no byte. Debian's mutagen is imported by /usr/bin/python3.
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
const std::string kV1 = V1Block(Encode("晴天", "GBK"), Encode("周杰伦", "GBK"), "", "2003", "", 0, 5, 13);

const char* const kMutagen = R"(
import sys
from mutagen.id3 import ID3
t = ID3(sys.argv[1])
print('version=2.%d' % t.version[1])
for k in ['TSOP', 'TSOA', 'TSOT', 'TPE1', 'TIT2']:
    if t.getall(k): print('%s=%s' % (k, str(t.getall(k)[0])))
)";


struct Case {
  const char* name;
  std::string file;
  const char* outcome;                      // the file's last line
  std::map<std::string, std::string> read;  // by mutagen afterwards; empty: no ID3v2 tag to read
};

std::vector<Case> Cases() {
  return {
      {"v23.mp3",
       Tag(3,
           Frame23("TIT2", Utf16("晴天")) + Frame23("TPE1", Utf16("周杰伦")) + Frame23("TALB", Utf16("叶惠美")) + kPriv,
           64) +
           Audio(3000) + kV1,
       "拼音排序已写入",
       {{"version", "2.3"}, {"TSOP", "Zhou Jie Lun"}, {"TSOA", "Ye Hui Mei"}, {"TSOT", "Qing Tian"},
        {"TPE1", "周杰伦"}, {"TIT2", "晴天"}}},
      {"v24.mp3",
       Tag(4, Frame24("TIT2", Utf8Field("稻香")) + Frame24("TPE1", Utf8Field("周杰伦")) +
                  Frame24("TSOP", Utf8Field("Chou Jay")) + Frame24("TALB", Utf8Field("魔杰座")), 16) +
           Audio(2000),
       "拼音排序已写入",
       {{"version", "2.4"}, {"TSOP", "Zhou Jie Lun"}, {"TSOA", "Mo Jie Zuo"}, {"TSOT", "Dao Xiang"},
        {"TPE1", "周杰伦"}, {"TIT2", "稻香"}}},
      {"latin-artist.mp3",
       Tag(3, Frame23("TIT2", Utf16("晴天")) + Frame23("TPE1", Latin1("Jay Chou")) +
                  Frame23("TSOP", Latin1("Chou, Jay")), 16) +
           Audio(1000),
       "拼音排序已写入",
       {{"version", "2.3"}, {"TSOP", "Chou, Jay"}, {"TSOT", "Qing Tian"}, {"TPE1", "Jay Chou"}, {"TIT2", "晴天"}}},
      {"all-latin.mp3", Tag(3, Frame23("TIT2", Latin1("Sunny Day")) + Frame23("TPE1", Latin1("Jay Chou")), 16) +
                            Audio(1000),
       "无需写入拼音排序", {}},
      {"v1-only.mp3", Audio(1500) + kV1, "无ID3v2标签，未写入", {}},
  };
}

TEST(TagPinyinSortCli, WritesTheSortFramesMutagenReadsAndKeepsTheRest) {
  TempFolder folder;
  std::string paths;
  for (const Case& c : Cases()) paths += " " + Quote(folder.Write(c.name, c.file));
  const RanApart ran = RunCliApart("tag-pinyin-sort" + paths);
  EXPECT_EQ(ran.exitCode, 0) << ran.err;
  EXPECT_EQ(ran.err, "拼音排序写入完成：写入 3 个，失败 0 个，跳过 2 个。\n");
  EXPECT_NE(ran.out.find("  ID3v2 TSOP: Chou Jay -> Zhou Jie Lun\n"), std::string::npos) << ran.out;
  const bool mutagen = HasMutagen();
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::string after = folder.Read(c.name);
    EXPECT_NE(ran.out.find(folder / c.name + "\n"), std::string::npos);
    EXPECT_NE(ran.out.find(std::string("  ") + c.outcome + "\n"), std::string::npos) << ran.out;
    if (c.read.empty()) {
      EXPECT_EQ(after, c.file);  // nothing to write: not a byte changes
      continue;
    }
    // The audio and an ID3v1 block after it stay as they were; so does a frame the writer does not make.
    const size_t audioStart = c.file.find(Audio(1000).substr(0, 64));
    EXPECT_EQ(after.substr(after.size() - (c.file.size() - audioStart)), c.file.substr(audioStart));
    if (c.file.find(kPriv) != std::string::npos) {
      EXPECT_NE(after.find(kPriv), std::string::npos);
    }
    if (mutagen) {
      EXPECT_EQ(KeyValues(RunShell(kPython + " -c " + Quote(kMutagen) + " " + Quote(folder / c.name)).out),
                c.read);
    }
  }
  if (!mutagen) GTEST_SKIP() << "python3-mutagen is not installed";
}

TEST(TagPinyinSortCli, DryRunShowsEachFrameAndChangesNoByte) {
  TempFolder folder;
  std::string paths;
  for (const Case& c : Cases()) paths += " " + Quote(folder.Write(c.name, c.file));
  const RanApart ran = RunCliApart("tag-pinyin-sort --dry-run" + paths);
  EXPECT_EQ(ran.exitCode, 0) << ran.err;
  for (const char* line : {"  ID3v2 TSOP: (none) -> Zhou Jie Lun\n", "  ID3v2 TSOA: (none) -> Ye Hui Mei\n",
                           "  ID3v2 TSOT: (none) -> Qing Tian\n", "  ID3v2 TSOP: Chou Jay -> Zhou Jie Lun\n",
                           "  无需写入\n", "  跳过：无ID3v2标签\n"})
    EXPECT_NE(ran.out.find(line), std::string::npos) << line << ran.out;
  EXPECT_EQ(ran.out.find("Chou, Jay"), std::string::npos) << ran.out;  // a Latin artist's frame is not touched
  for (const Case& c : Cases()) EXPECT_EQ(folder.Read(c.name), c.file) << c.name;
}

TEST(TagPinyinSortCli, AFileThatCannotBeReadFailsTheRun) {
  TempFolder folder;
  const RanApart ran = RunCliApart("tag-pinyin-sort " + Quote(folder / "missing.mp3"));
  EXPECT_EQ(ran.exitCode, 1);
  EXPECT_EQ(RunCli("tag-pinyin-sort").exitCode, 2);  // no path
}

}  // namespace
}  // namespace velkaro
