/*
 * Checks how MarkNameTrouble marks each previewed row of a RenameList with the reason its rename
 * would fail, judged against a FolderContents that answers for the folder, and how NameTroubleText
 * words each reason. Each test writes real files into a TempFolder and appends them to a list. It
 * sets new names for the leading rows, runs the marking directly or through RunPreview, then reads
 * back the trouble field of every row. Rows that were not judged, or that RunPreview no longer
 * shows, are expected to carry no mark.
 */
#include "core/name_trouble.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>

#include "core/preview.h"
#include "platform/codepage.h"
#include "platform/folder_contents.h"
#include "support/list_of.h"
#include "support/temp_folder.h"

namespace velkaro {
namespace {

// The disk answers every question about a name as it is now.
DiskFolderContents disk;

using test::TempFolder;
using T = NameTrouble;

// Joins `times` copies of s; zero or a negative count gives an empty string. It builds a name of
// known length out of one multi-byte character.
std::string Repeat(const std::string& s, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += s;
  return out;
}

// Table test: each case renames real files and compares the mark of every row with the expected
// list.
TEST(MarkNameTrouble, MarksWhatTheRunWouldFail) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> renames;
    std::vector<std::string> onDiskOnly;
    // How many leading rows get their new name and are judged. Rows past it get no new name and
    // must stay unmarked.
    int n;
    std::vector<T> marks;
  };
  // Worked lengths: 251 x's plus ".jpg" make 255 bytes and pass, while 252 make 256 and fail. The
  // character case is counted in on-disk bytes, not GB18030 bytes, so it fails at 86 copies and
  // not at 128. In the swap, p and q trade names without a clash because both names are given up.
  // In the GB case, y is marked because x already claims the same name.
  const std::vector<Case> cases = {
      {"fine, chain and swap",
       {{"a", "z"}, {"1", "2"}, {"2", "3"}, {"p", "q"}, {"q", "p"}},
       {},
       5,
       {T::None, T::None, T::None, T::None, T::None}},
      {"invalid names, each with its reason",
       {{"a", ""}, {"b", ".."}, {"c", "x/y"}, {"d", "d"}, {"e", "."}, {"f", std::string("n\0ul", 4)}, {"g", "\xC4"}},
       {},
       7,
       {T::EmptyName, T::DotName, T::HasSlash, T::None, T::DotName, T::HasSlash, T::CutCharacter}},
      {"a slash, a NUL or a stray byte anywhere in a longer name",
       {{"a", "abc/defghijklmnop"},
        {"b", "abcdefghijklmno/"},
        {"c", std::string("abcdefghi\0klmno", 16)},
        {"d", "abcdefghijklmnopq/s"},
        {"e", "abcdefghijklmnop\xC4"},
        {"f", "abcdefghijklmnopqr\x7F"},
        {"g", "abcdefgh"},
        {"h", "ab.cdefghijklmnop"}},
       {},
       8,
       {T::HasSlash, T::HasSlash, T::HasSlash, T::HasSlash, T::CutCharacter, T::None, T::None, T::None}},
      {"names that are other bytes on disk: kept, swapped, taken twice",
       {{"长.txt", Gb("长.txt")},
        {"甲", Gb("乙")},
        {"乙", Gb("甲")},
        {"x", Gb("丙丙丙丙丙丙")},
        {"y", Gb("丙丙丙丙丙丙")}},
       {},
       5,
       {T::None, T::None, T::None, T::None, T::DuplicateName}},
      {"longer than the file system allows, counted in bytes on disk",
       {{"a", std::string(251, 'x') + ".jpg"},
        {"b", std::string(252, 'x') + ".jpg"},
        {"c", Repeat(Gb("长"), 85)},
        {"d", Repeat(Gb("长"), 86)}},
       {},
       4,
       {T::None, T::TooLong, T::None, T::TooLong}},
      {"second of two rows with one name", {{"a", "x"}, {"b", "x"}}, {}, 2, {T::None, T::DuplicateName}},
      {"file on disk that is not listed", {{"a", "taken"}, {"b", "free"}}, {"taken"}, 2, {T::TargetExists, T::None}},
      // A file that stays holds its name on disk, below the row or above it.
      {"listed file that keeps its name", {{"a", "b"}, {"b", "b"}}, {}, 2, {T::TargetExists, T::None}},
      {"letter case: the upper-case file stays", {{"a.txt", "A.TXT"}, {"A.TXT", "A.TXT"}}, {}, 2,
       {T::TargetExists, T::None}},
      {"letter case: the lower-case file stays", {{"a.txt", "a.txt"}, {"A.TXT", "a.txt"}}, {}, 2,
       {T::None, T::TargetExists}},
      {"listed file whose rename fails itself", {{"a", "b"}, {"b", ""}}, {}, 2, {T::TargetExists, T::EmptyName}},
      {"chain onto a file that stays", {{"1", "2"}, {"2", "3"}}, {"3"}, 2, {T::TargetExists, T::TargetExists}},
      {"holder not previewed yet is not judged", {{"a", "b"}, {"b", "?"}}, {}, 1, {T::None, T::None}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh folder per case, so files from one case never answer for another.
    TempFolder dir;
    RenameList list;
    std::vector<FileOnDisk> files;
    for (const auto& [from, to] : c.renames) {
      // The file must exist before FileAt and Append can list it.
      dir.Write(from, from);
      files.push_back(test::FileAt(dir.path(), from));
    }
    // Written but never appended, so the name is taken on disk without being in the list, which
    // gives TargetExists.
    for (const auto& name : c.onDiskOnly) dir.Write(name, name);
    list.Append(files);
    // Only the first n rows get a new name; the rest keep none, as an unfinished preview would
    // leave them.
    for (int r = 0; r < c.n; ++r) list.SetNewName(r, c.renames[r].second);
    MarkNameTrouble(list, c.n, disk);
    std::vector<T> marks;
    // Reads every row, not only the first n, so rows that were not judged must come out as None.
    for (int r = 0; r < list.count(); ++r) marks.push_back(list.item(r).trouble);
    EXPECT_EQ(marks, c.marks);
  }
}

// One path appended twice: the second row is ListedTwice even though its target differs from the
// first row's.
TEST(MarkNameTrouble, SameFileListedTwiceAndTheTooltips) {
  TempFolder dir;
  dir.Write("a", "a");
  RenameList list;
  list.Append({test::FileAt(dir.path(), "a"), test::FileAt(dir.path(), "a")});
  list.SetNewName(0, "b");
  list.SetNewName(1, "c");
  MarkNameTrouble(list, 2, disk);
  EXPECT_EQ(list.item(1).trouble, T::ListedTwice);
  // None gives an empty text, that is, no tooltip.
  EXPECT_FALSE(NameTroubleText(T::ListedTwice).empty());
  EXPECT_EQ(NameTroubleText(T::None), "");
}

// The set ends with as many texts as the 11 kinds only if no two kinds share a text.
TEST(MarkNameTrouble, EveryKindHasItsOwnReason) {
  std::set<std::string> texts;
  const T kinds[] = {T::EmptyName, T::DotName,       T::HasSlash,    T::CutCharacter, T::TooLong,     T::NotMp3,
                     T::NoMp3Tag,  T::DuplicateName, T::ListedTwice, T::TargetExists, T::FileReplaced};
  for (T kind : kinds) {
    std::string text = NameTroubleText(kind);
    EXPECT_FALSE(text.empty());
    // Each text must convert from GB18030 to UTF-8.
    EXPECT_TRUE(Gb18030ToUtf8(text)) << "not a program text";
    texts.insert(text);
  }
  EXPECT_EQ(texts.size(), std::size(kinds));
  // A refusal of the file system says the system's reason.
  EXPECT_EQ(NameTroubleText(T::SystemError, EACCES), Gb("没有权限"));
  // SystemError takes an errno as its second argument, and different errno values give different
  // texts.
  EXPECT_NE(NameTroubleText(T::SystemError, EROFS), NameTroubleText(T::SystemError, EACCES));
}

// Rows get an MP3 status instead of a new name. Row 2 ("c") has neither a status nor a name, and
// is never written, so it falls back to EmptyName.
TEST(MarkNameTrouble, Mp3RowsWithoutANameSayWhy) {
  TempFolder dir;
  dir.Write("a.txt", "");
  dir.Write("b.mp3", "");
  RenameList list;
  list.Append({test::FileAt(dir.path(), "a.txt"), test::FileAt(dir.path(), "b.mp3"), test::FileAt(dir.path(), "c")});
  list.SetMp3Status(0, Mp3Status::NotMp3);
  list.SetMp3Status(1, Mp3Status::NoTag);
  MarkNameTrouble(list, 3, disk);
  EXPECT_EQ(list.item(0).trouble, T::NotMp3);
  EXPECT_EQ(list.item(1).trouble, T::NoMp3Tag);
  EXPECT_EQ(list.item(2).trouble, T::EmptyName);
  EXPECT_EQ(NameTroubleText(T::NotMp3), Gb("非MP3文件"));
  EXPECT_EQ(NameTroubleText(T::NoMp3Tag), Gb("无标签"));
}

// 200 rows are used so that a listing answers. g7 and g150 are created after the new names are set
// but before the contents object exists.
TEST(MarkNameTrouble, ManyRowsAreCheckedAgainstTheFolderAsItIsNow) {
  // Enough rows for a listing to answer instead of a lookup per row; a kept
  // listing must follow every change of the folder between checks.
  struct Way {
    const char* name;
    std::function<std::unique_ptr<FolderContents>()> make;
  };
  const Way ways[] = {
      {"the disk", [] { return std::make_unique<DiskFolderContents>(); }},
      {"listings", [] { return std::make_unique<ListedFolderContents>(); }},
      {"watched listings", [] { return std::make_unique<ListedFolderContents>(MakeInotifyWatch()); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    TempFolder dir;
    RenameList list;
    std::vector<FileOnDisk> files;
    for (int i = 0; i < 200; ++i) {
      dir.Write("f" + std::to_string(i), "");
      files.push_back(test::FileAt(dir.path(), "f" + std::to_string(i)));
    }
    list.Append(files);
    for (int r = 0; r < 200; ++r) list.SetNewName(r, "g" + std::to_string(r));
    dir.Write("g7", "");
    dir.Write("g150", "");
    // One contents object per way, kept through all four checks, so a listing has to notice each
    // later change to the folder.
    std::unique_ptr<FolderContents> contents = way.make();
    // Each call re-marks all 200 rows and gathers the rows marked TargetExists.
    auto marked = [&] {
      std::vector<int> rows;
      MarkNameTrouble(list, 200, *contents);
      for (int r = 0; r < 200; ++r)
        if (list.item(r).trouble == T::TargetExists) rows.push_back(r);
      return rows;
    };
    EXPECT_EQ(marked(), (std::vector<int>{7, 150}));
    EXPECT_EQ(marked(), (std::vector<int>{7, 150})) << "asked again, unchanged";
    // Removing g7 frees row 7; creating g42 blocks row 42.
    std::remove((dir.path() + "g7").c_str());
    dir.Write("g42", "");
    EXPECT_EQ(marked(), (std::vector<int>{42, 150})) << "removed and created";
    // The rename moves the block from row 42 to row 43.
    std::rename((dir.path() + "g42").c_str(), (dir.path() + "g43").c_str());
    EXPECT_EQ(marked(), (std::vector<int>{43, 150})) << "renamed";
  }
}

TEST(RunPreview, MarksTheRowsItShowsAndClearsTheRest) {
  TempFolder dir;
  RenameList list;
  std::vector<FileOnDisk> files;
  for (const char* n : {"a.jpg", "b.jpg", "c.jpg"}) {
    dir.Write(n, n);
    files.push_back(test::FileAt(dir.path(), n));
  }
  list.Append(files);
  AppSettings s = AppSettings::Defaults();
  s.automaticPreview = 1;
  GeneralRuleOptions sameName;
  sameName.increment = "0";  // every row becomes "0.jpg"
  // A forced preview names every row "0.jpg". Row 0 claims the name first, so only rows 1 and 2
  // are duplicates.
  RunPreview(list, s, sameName, true, disk);
  EXPECT_EQ(list.item(0).trouble, T::None);
  EXPECT_EQ(list.item(1).trouble, T::DuplicateName);
  EXPECT_EQ(list.item(2).trouble, T::DuplicateName);
  s.previewCount = 1;
  // Unforced with a count of 1, only row 0 is previewed, and rows 1 and 2 lose their marks.
  RunPreview(list, s, sameName, false, disk);
  EXPECT_EQ(list.item(1).trouble, T::None);
  EXPECT_EQ(list.item(2).trouble, T::None);
}

}  // namespace
}  // namespace velkaro
