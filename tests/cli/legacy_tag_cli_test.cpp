// Tag text without an encoding on the command line: "--from" on the commands
// that read tags, tag-convert and its dry run, and the ID3v1 warnings on
// standard error.
#include <gtest/gtest.h>

#include "run_cli.h"
#include "support/temp_folder.h"
#include "tags/id3_fixtures.h"

namespace velkaro {
namespace {

using namespace test;

// Raw Big5 bytes, put into frames through Latin1, so reading them right depends on detection or
// --from.
const std::string kBig5Artist = "\xA9\x50\xAA\x4E\xAD\xDB";  // 周杰倫
const std::string kBig5Title = "\xB4\xB8\xA4\xD1";           // 晴天

// Three ID3v2 text frames and an ID3v1 block, all holding these raw bytes; each call builds the
// same bytes, which the dry run test compares against.
std::string Big5File() {
  return Tag(3, Frame23("TPE1", Latin1(kBig5Artist)) + Frame23("TIT2", Latin1(kBig5Title)) +
                    Frame23("TPE2", Latin1(kBig5Artist))) +
         Audio(2000) + V1Block(kBig5Title, kBig5Artist, "", "", "", 0, 0, 255);
}

TEST(LegacyTagCli, TagsReadsAsTheCodePageGiven) {
  TempFolder dir;
  const std::string f = Quote(dir.Write("a.mp3", Big5File()));
  const Ran automatic = RunCli("tags " + f);
  EXPECT_EQ(automatic.exitCode, 0);
  EXPECT_NE(automatic.out.find("  read as: big5\n"), std::string::npos) << automatic.out;
  EXPECT_NE(automatic.out.find("    artist: 周杰倫\n"), std::string::npos) << automatic.out;
  // GBK reads the same title bytes too, but as other characters, so the choice decides what is
  // shown; --from=big5 with the equals sign is also taken.
  const Ran asGbk = RunCli("tags --tsv --from gbk " + f);
  EXPECT_NE(asGbk.out.find("\t锤ぱ\t"), std::string::npos) << asGbk.out;
  EXPECT_NE(RunCli("tags --from=big5 --tsv " + f).out.find("\t晴天\t"), std::string::npos);
  // An unknown page and a --from with no value both exit 2 naming --from.
  for (const char* bad : {"--from koi8-r", "--from"}) {
    const Ran ran = RunCli(std::string("tags ") + bad + " " + f);
    EXPECT_EQ(ran.exitCode, 2) << bad;
    EXPECT_NE(ran.out.find("--from"), std::string::npos) << ran.out;
  }
}

TEST(LegacyTagCli, DryRunShowsBeforeAndAfterAndChangesNothing) {
  TempFolder dir;
  const std::string f = Quote(dir.Write("a.mp3", Big5File()));
  const RanApart ran = RunCliApart("tag-convert --from auto --dry-run " + f);
  EXPECT_EQ(ran.exitCode, 0) << ran.err;
  // A path line, then a line per changed text, ID3v2 frames in tag order then ID3v1 title and
  // artist: text as it reads now, arrow, converted text, page used.
  EXPECT_EQ(ran.out, dir.path() +
                         "a.mp3\n"
                         "  ID3v2 TPE1: ©PªN\xC2\xAD"
                         "Û -> 周杰倫 (big5)\n"
                         "  ID3v2 TIT2: ´¸¤Ñ -> 晴天 (big5)\n"
                         "  ID3v2 TPE2: ©PªN\xC2\xAD"
                         "Û -> 周杰倫 (big5)\n"
                         "  ID3v1 title: ´¸¤Ñ -> 晴天 (big5)\n"
                         "  ID3v1 artist: ©PªN\xC2\xAD"
                         "Û -> 周杰倫 (big5)\n");
  // The dry run left the file byte for byte as written.
  EXPECT_EQ(dir.Read("a.mp3"), Big5File());
}

TEST(LegacyTagCli, ConvertWritesUnicodeAndTellsEachFile) {
  TempFolder dir;
  const std::string f = Quote(dir.Write("a.mp3", Big5File()));
  const std::string plain = Quote(dir.Write("plain.mp3", Tag(3, Frame23("TIT2", Latin1("Plain"))) + Audio(100)));
  // plain.mp3 needs no conversion and gets its own line; the count on standard error covers the
  // Big5 file only.
  const RanApart ran = RunCliApart("tag-convert --from big5 " + f + " " + plain);
  EXPECT_EQ(ran.exitCode, 0) << ran.err;
  EXPECT_NE(ran.out.find("  标签编码已转换\n"), std::string::npos) << ran.out;
  EXPECT_NE(ran.out.find("plain.mp3\n  标签无需转换\n"), std::string::npos) << ran.out;
  EXPECT_NE(ran.err.find("转换 1 个"), std::string::npos) << ran.err;
  const std::string now = dir.Read("a.mp3");
  // TPE2 now matches a frame built with Utf16, and the raw artist bytes are gone from the whole
  // file, ID3v1 block included.
  EXPECT_NE(now.find(Frame23("TPE2", Utf16("周杰倫"))), std::string::npos);
  EXPECT_EQ(now.find(kBig5Artist), std::string::npos);
  // Read back with no choice: every text carries its encoding or is GBK that reads back.
  EXPECT_NE(RunCli("tags --tsv " + f).out.find("\t晴天\t周杰倫\t"), std::string::npos);
  EXPECT_EQ(RunCli("tag-convert --from auto --dry-run " + f).out, dir.path() + "a.mp3\n  无需转换\n");
}

TEST(LegacyTagCli, ConvertFailsWhereTheCodePageCannotRead) {
  TempFolder dir;
  const std::string f = Quote(dir.Write("a.mp3", Big5File()));
  // GBK cannot read the artist bytes, so that frame is reported unreadable and kept as stored, and
  // the run exits 1.
  const Ran ran = RunCli("tag-convert --from gbk " + f);
  EXPECT_EQ(ran.exitCode, 1) << ran.out;
  EXPECT_NE(ran.out.find("ID3v2 TPE1: ©PªN\xC2\xAD"
                         "Û -> (unreadable as gbk, left as it is)"),
            std::string::npos)
      << ran.out;
  EXPECT_NE(dir.Read("a.mp3").find(Frame23("TPE1", Latin1(kBig5Artist))), std::string::npos);
  // No --from or no file is a usage error, exit 2; a file that does not exist only fails the run,
  // exit 1.
  EXPECT_EQ(RunCli("tag-convert " + f).exitCode, 2);  // no --from
  EXPECT_EQ(RunCli("tag-convert --from auto").exitCode, 2);
  EXPECT_EQ(RunCli("tag-convert --from auto " + Quote(dir / "missing.mp3")).exitCode, 1);
}

TEST(LegacyTagCli, Mp3RuleReadsAsTheCodePageGiven) {
  TempFolder dir;
  const std::string f = Quote(dir.Write("a.mp3", Big5File()));
  // In the pattern #1 takes the artist and #2 the title, read as detected when --from is absent.
  EXPECT_NE(RunCli("preview --rule mp3 --pattern '#1-#2' " + f).out.find("周杰倫-晴天.mp3"), std::string::npos);
  const Ran asGbk = RunCli("preview --rule mp3 --pattern '#2' --from gbk " + f);
  EXPECT_NE(asGbk.out.find("锤ぱ.mp3"), std::string::npos) << asGbk.out;
  EXPECT_EQ(RunCli("preview --rule mp3 --pattern '#2' --from nope " + f).exitCode, 2);
}

TEST(LegacyTagCli, Id3v1LeftOutCharactersAreToldOnStandardError) {
  TempFolder dir;
  const std::string f = Quote(dir.Write("a.mp3", Audio(100)));
  // ö and 😀 cannot go into the ID3v1 fields: each is named on standard error and dropped, while
  // the rest of each text, Chinese included, is kept.
  const RanApart ran = RunCliApart("tag-write --v1 --title 'Björk 比约克' --artist '笑😀' " + f);
  EXPECT_EQ(ran.exitCode, 0);
  EXPECT_NE(ran.err.find("ö"), std::string::npos) << ran.err;
  EXPECT_NE(ran.err.find("😀"), std::string::npos) << ran.err;
  const Ran back = RunCli("tags --tsv " + f);
  EXPECT_NE(back.out.find("\tBjrk 比约克\t笑\t"), std::string::npos) << back.out;
  // What fits is written without a word.
  EXPECT_EQ(RunCliApart("tag-write --v1 --title '周杰倫' " + f).err, "");
}

TEST(LegacyTagCli, TagsFromNamesKeepsFieldsReadAsTheCodePageGiven) {
  TempFolder dir;
  dir.Write("03 - x.mp3", Big5File());
  // #4 takes "03" and #2 the title "x" from the name; with --from big5 the tag's artist is read
  // right and kept.
  const RanApart ran = RunCliApart("tags-from-names --pattern '#4 - #2' --v1 --from big5 " + Quote(dir / "03 - x.mp3"));
  EXPECT_EQ(ran.exitCode, 0) << ran.err;
  // The artist the name does not give is kept as read, and written so that it reads back.
  EXPECT_NE(RunCli("tags --tsv " + Quote(dir / "03 - x.mp3")).out.find("\tx\t周杰倫\t"), std::string::npos);
  EXPECT_EQ(RunCli("tags-from-names --pattern '#2' --from x " + Quote(dir / "03 - x.mp3")).exitCode, 2);
}

}  // namespace
}  // namespace velkaro
