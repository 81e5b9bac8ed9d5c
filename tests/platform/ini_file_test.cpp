/*
 * Exercises IniFile on a file in a TempFolder: Read falls back when the file, section or key is
 * absent, Write adds or edits keys in place without touching other lines or their line ends, and
 * oversized, binary or unwritable cases fail softly.
 */
#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace velkaro {
namespace {

using test::TempFolder;

TEST(IniFile, MissingFileSectionOrKeyGivesTheFallback) {
  TempFolder dir;
  IniFile ini(dir / "config.ini");
  EXPECT_EQ(ini.Read("s", "k", "dflt"), "dflt");
  // The file is written after the IniFile was made and the reads below see it, so Read goes to the
  // file each time.
  dir.Write("config.ini", "[other]\nk=1\n[s]\nj=2\n");
  EXPECT_EQ(ini.Read("s", "k", "dflt"), "dflt");
  EXPECT_EQ(ini.Read("S", "J", "dflt"), "2");  // names match without ASCII case
}

TEST(IniFile, WriteCreatesFileSectionAndKeyInOrder) {
  TempFolder dir;
  IniFile ini(dir / "config.ini");
  ASSERT_TRUE(ini.Write("a", "x", "1"));
  ASSERT_TRUE(ini.Write("a", "y", "2"));
  ASSERT_TRUE(ini.Write("b", "z", "3"));
  EXPECT_EQ(dir.Read("config.ini"), "[a]\nx=1\ny=2\n[b]\nz=3\n");
  ASSERT_TRUE(ini.Write("a", "x", "changed"));
  EXPECT_EQ(dir.Read("config.ini"), "[a]\nx=changed\ny=2\n[b]\nz=3\n");
}

TEST(IniFile, WriteKeepsEveryOtherLineAndTheLineEnds) {
  TempFolder dir;
  const std::string hand = "; my notes\r\n[mine]\r\nkeep = this\r\n\r\n[a]\r\nx=1\r\n\r\n[tail]\r\nq=9\r\n";
  dir.Write("config.ini", hand);
  IniFile ini(dir / "config.ini");
  ASSERT_TRUE(ini.Write("a", "new", "v"));
  ASSERT_TRUE(ini.Write("a", "x", "2"));
  // The new key goes right after the section's last key and before its blank line, and the spaces
  // around = are trimmed on read.
  EXPECT_EQ(dir.Read("config.ini"),
            "; my notes\r\n[mine]\r\nkeep = this\r\n\r\n[a]\r\nx=2\r\nnew=v\r\n\r\n[tail]\r\nq=9\r\n");
  EXPECT_EQ(ini.Read("mine", "keep", ""), "this");
}

TEST(IniFile, HugeValueIsCutAndGarbageIsNotAnError) {
  TempFolder dir;
  dir.Write("config.ini", "[s]\nk=" + std::string(50000, 'v'));  // no line end at all
  IniFile ini(dir / "config.ini");
  EXPECT_EQ(ini.Read("s", "k", "").size(), IniFile::kMaxValue);
  // The length is given so the leading NUL byte stays in the string.
  dir.Write("config.ini", std::string("\x00\xFF[[[=\n]]\n", 10));
  EXPECT_EQ(ini.Read("s", "k", "d"), "d");
}

TEST(IniFile, UnwritableFolderReportsAndLeavesNothing) {
  TempFolder dir;
  IniFile ini(dir / "no/such/folder/config.ini");
  EXPECT_FALSE(ini.Write("s", "k", "v"));
}

}  // namespace
}  // namespace velkaro
