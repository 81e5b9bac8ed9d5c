#include "core/name_trouble.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "core/preview.h"
#include "support/temp_folder.h"

namespace velkaro {
namespace {

using test::TempFolder;
using T = NameTrouble;

TEST(MarkNameTrouble, MarksWhatTheRunWouldFail) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> renames;
    std::vector<std::string> onDiskOnly;
    int n;
    std::vector<T> marks;
  };
  const std::vector<Case> cases = {
      {"fine, chain and swap", {{"a", "z"}, {"1", "2"}, {"2", "3"}, {"p", "q"}, {"q", "p"}}, {}, 5,
       {T::None, T::None, T::None, T::None, T::None}},
      {"invalid names", {{"a", ""}, {"b", ".."}, {"c", "x/y"}, {"d", "d"}}, {}, 4,
       {T::InvalidName, T::InvalidName, T::InvalidName, T::None}},
      {"second of two rows with one name", {{"a", "x"}, {"b", "x"}}, {}, 2, {T::None, T::DuplicateName}},
      {"file on disk that is not listed", {{"a", "taken"}, {"b", "free"}}, {"taken"}, 2,
       {T::TargetExists, T::None}},
      {"listed file that keeps its name", {{"a", "b"}, {"b", "b"}}, {}, 2, {T::DuplicateName, T::None}},
      {"listed file whose rename fails itself", {{"a", "b"}, {"b", ""}}, {}, 2, {T::TargetExists, T::InvalidName}},
      {"chain onto a file that stays", {{"1", "2"}, {"2", "3"}}, {"3"}, 2, {T::TargetExists, T::TargetExists}},
      {"holder not previewed yet is not judged", {{"a", "b"}, {"b", "?"}}, {}, 1, {T::None, T::None}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    RenameList list;
    std::vector<FileOnDisk> files;
    for (const auto& [from, to] : c.renames) {
      dir.Write(from, from);
      files.push_back({dir.path(), from});
    }
    for (const auto& name : c.onDiskOnly) dir.Write(name, name);
    list.Append(files);
    for (int r = 0; r < c.n; ++r) list.SetNewName(r, c.renames[r].second);
    MarkNameTrouble(list, c.n);
    std::vector<T> marks;
    for (int r = 0; r < list.count(); ++r) marks.push_back(list.item(r).trouble);
    EXPECT_EQ(marks, c.marks);
  }
}

TEST(MarkNameTrouble, SameFileListedTwiceAndTheTooltips) {
  TempFolder dir;
  dir.Write("a", "a");
  RenameList list;
  list.Append({{dir.path(), "a"}, {dir.path(), "a"}});
  list.SetNewName(0, "b");
  list.SetNewName(1, "c");
  MarkNameTrouble(list, 2);
  EXPECT_EQ(list.item(1).trouble, T::ListedTwice);
  EXPECT_FALSE(NameTroubleText(T::ListedTwice).empty());
  EXPECT_EQ(NameTroubleText(T::None), "");
}

TEST(MarkNameTrouble, ManyRowsAreCheckedAgainstTheFolderAsItIsNow) {
  // Enough rows for the folder's listing to answer instead of a lookup per row.
  TempFolder dir;
  RenameList list;
  std::vector<FileOnDisk> files;
  for (int i = 0; i < 200; ++i) {
    dir.Write("f" + std::to_string(i), "");
    files.push_back({dir.path(), "f" + std::to_string(i)});
  }
  list.Append(files);
  for (int r = 0; r < 200; ++r) list.SetNewName(r, "g" + std::to_string(r));
  dir.Write("g7", "");
  dir.Write("g150", "");
  auto marked = [&] {
    std::vector<int> rows;
    MarkNameTrouble(list, 200);
    for (int r = 0; r < 200; ++r)
      if (list.item(r).trouble == T::TargetExists) rows.push_back(r);
    return rows;
  };
  EXPECT_EQ(marked(), (std::vector<int>{7, 150}));
  std::remove((dir.path() + "g7").c_str());
  dir.Write("g42", "");
  EXPECT_EQ(marked(), (std::vector<int>{42, 150}));
}

TEST(RunPreview, MarksTheRowsItShowsAndClearsTheRest) {
  TempFolder dir;
  RenameList list;
  std::vector<FileOnDisk> files;
  for (const char* n : {"a.jpg", "b.jpg", "c.jpg"}) {
    dir.Write(n, n);
    files.push_back({dir.path(), n});
  }
  list.Append(files);
  AppSettings s = AppSettings::Defaults();
  s.automaticPreview = 1;
  GeneralRuleOptions sameName;
  sameName.increment = "0";  // every row becomes "0.jpg"
  RunPreview(list, s, sameName, true);
  EXPECT_EQ(list.item(0).trouble, T::None);
  EXPECT_EQ(list.item(1).trouble, T::DuplicateName);
  EXPECT_EQ(list.item(2).trouble, T::DuplicateName);
  s.previewCount = 1;
  RunPreview(list, s, sameName, false);
  EXPECT_EQ(list.item(1).trouble, T::None);
  EXPECT_EQ(list.item(2).trouble, T::None);
}

}  // namespace
}  // namespace velkaro
