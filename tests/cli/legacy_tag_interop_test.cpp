// After tag-convert, the tag readers users already have (mutagen, kid3-cli,
// eyeD3, exiftool, all from Debian) read the repaired texts exactly: what old
// players wrote in Big5, GBK, UTF-8 or Latin-1 without saying so. A tool that
// is not installed is skipped. Debian's mutagen is imported by
// /usr/bin/python3 on purpose: PATH may put another python3 first.
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "run_cli.h"
#include "support/legacy_bytes.h"
#include "support/temp_folder.h"
#include "tags/id3_fixtures.h"

namespace velkaro {
namespace {

using namespace test;



struct Texts {
  const char* page;                           // iconv's name
  std::string title, artist, album, comment;  // UTF-8
};

// An ID3v2.3 tag whose four texts stand under encoding 0 in the page's bytes, then audio.
std::string OldFile(const Texts& t) {
  return Tag(3,
             Frame23("TIT2", Latin1(Encode(t.title, t.page))) + Frame23("TPE1", Latin1(Encode(t.artist, t.page))) +
                 Frame23("TALB", Latin1(Encode(t.album, t.page))) +
                 Frame23("COMM", std::string("\0chi\0", 5) + Encode(t.comment, t.page)),
             32) +
         Audio(3000);
}

const char* const kMutagen = R"(
import sys
from mutagen.id3 import ID3
t = ID3(sys.argv[1])
for k in ['TIT2', 'TPE1', 'TALB']:
    print('%s=%s' % (k, str(t.getall(k)[0]) if t.getall(k) else ''))
c = [f for f in t.getall('COMM') if f.desc == '']
print('COMM=%s' % (c[0].text[0] if c else ''))
)";

// kid3-cli's "  Name     value" lines of its first tag.
std::map<std::string, std::string> Kid3(const std::string& path) {
  const std::string out = RunShell("kid3-cli -c 'get' " + Quote(path) + " 2>&1").out;
  std::map<std::string, std::string> k;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    const size_t gap = line.find("  ", 2);
    if (line.rfind("  ", 0) != 0 || gap == std::string::npos) continue;
    const size_t value = line.find_first_not_of(' ', gap);
    if (value != std::string::npos) k.emplace(line.substr(2, gap - 2), line.substr(value));
  }
  return k;
}

class LegacyTagInterop : public ::testing::TestWithParam<Texts> {};

TEST_P(LegacyTagInterop, OthersReadTheConvertedTexts) {
  const Texts& t = GetParam();
  TempFolder dir;
  const std::string path = dir.Write("song.mp3", OldFile(t));
  const Ran converted = RunCli("tag-convert --from auto " + Quote(path));
  ASSERT_EQ(converted.exitCode, 0) << converted.out;
  const std::map<std::string, std::string> expected = {
      {"TIT2", t.title}, {"TPE1", t.artist}, {"TALB", t.album}, {"COMM", t.comment}};

  if (HasMutagen()) {
    const std::string script = dir.Write("read.py", kMutagen);
    std::map<std::string, std::string> m = KeyValues(RunShell(kPython + " " + Quote(script) + " " + Quote(path)).out);
    for (const auto& [key, value] : expected) EXPECT_EQ(m[key], value) << "mutagen " << key;
  }
  if (HasTool("kid3-cli")) {
    std::map<std::string, std::string> k = Kid3(path);
    EXPECT_EQ(k["Title"], t.title);
    EXPECT_EQ(k["Artist"], t.artist);
    EXPECT_EQ(k["Album"], t.album);
    EXPECT_EQ(k["Comment"], t.comment);
  }
  if (HasTool("eyeD3")) {
    const std::string out = RunShell("eyeD3 --no-color " + Quote(path) + " 2>&1").out;
    for (const std::string& line : {"title: " + t.title, "artist: " + t.artist, "album: " + t.album, t.comment})
      EXPECT_NE(out.find(line), std::string::npos) << "eyeD3: " << line << "\n" << out;
  }
  if (HasTool("exiftool")) {
    const std::string out = RunShell("exiftool -j -charset UTF8 " + Quote(path) + " 2>&1").out;
    for (const std::string& line : {"\"Title\": \"" + t.title + "\"", "\"Artist\": \"" + t.artist + "\"",
                                    "\"Album\": \"" + t.album + "\"", "\"" + t.comment + "\""})
      EXPECT_NE(out.find(line), std::string::npos) << "exiftool: " << line << "\n" << out;
  }
}

INSTANTIATE_TEST_SUITE_P(CodePages, LegacyTagInterop,
                         ::testing::Values(Texts{"CP950", "晴天", "周杰倫", "葉惠美", "張學友 吻別"},
                                           Texts{"CP936", "爱很简单", "陶喆", "王堃", "黄霑 沧海一声笑"},
                                           Texts{"UTF-8", "七里香", "周杰伦", "Björk", "Ελευθερία"},
                                           Texts{"ISO-8859-1", "Jóga", "Björk", "Sigur Rós", "Ça plane pour moi"}),
                         [](const ::testing::TestParamInfo<Texts>& info) {
                           std::string name = info.param.page;
                           name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                           return name;
                         });

}  // namespace
}  // namespace velkaro
