// Adding files: the folder browser and the paths given at start.
#include <QAction>
#include <filesystem>

#include "app/main_status_bar.h"
#include "app/main_toolbar.h"
#include "window_fixture.h"

namespace velkaro::test {
namespace {

using AddingTest = WindowTest;

TEST_F(AddingTest, ChosenFolderIsListedInNameOrderAndPreviewed) {
  TempFolder dir;
  // Plain byte order would put b10 before b9; the expected A1, b9, b10 shows that digit runs are
  // compared as numbers.
  for (const char* n : {"b10.jpg", "b9.jpg", "A1.jpg"}) dir.Write(n, "");
  // A subfolder is not a file and gets no row, which leaves three rows.
  std::filesystem::create_directory(dir / "sub");
  AutoPreview(true);
  dialogs.folders.push_back(dir.path());
  w().menus().chooseFolder->trigger();
  ASSERT_EQ(w().model()->rowCount(), 3);
  EXPECT_EQ(Cell(0, 0), "A1.jpg");
  EXPECT_EQ(Cell(1, 0), "b9.jpg");
  EXPECT_EQ(Cell(2, 0), "b10.jpg");
  EXPECT_EQ(FullFolder(2), QString::fromStdString(dir.path()));
  // With automatic preview on, adding the folder previews at once: the third row's new name is its
  // index 2 with the old extension.
  EXPECT_EQ(Cell(2, 1), "2.jpg");
  EXPECT_EQ(w().statusBarParts()->text(0), "3个文件");
  EXPECT_TRUE(w().toolbar()->button(MainToolbar::Preview)->isEnabled());
  EXPECT_TRUE(w().toolbar()->button(MainToolbar::Rename)->isEnabled());

  // The same folder again lists every file twice.
  dialogs.folders.push_back(dir.path());
  // Adding the same folder again is not deduplicated, so the row count doubles from 3 to 6.
  w().menus().listAddFolder->trigger();
  EXPECT_EQ(w().model()->rowCount(), 6);
}

TEST_F(AddingTest, FolderWithoutFilesStillEnablesTheRunCommands) {
  TempFolder dir;
  std::filesystem::create_directory(dir / "only-a-subfolder");
  dialogs.folders.push_back(dir.path());
  // Even with no files listed, choosing a folder leaves Preview and Rename enabled.
  w().OnToolbarButton(MainToolbar::ChooseFolder);
  EXPECT_EQ(w().app().list().count(), 0);
  EXPECT_EQ(w().statusBarParts()->text(0), "0个文件");
  EXPECT_TRUE(w().toolbar()->button(MainToolbar::Preview)->isEnabled());
  EXPECT_TRUE(w().toolbar()->button(MainToolbar::Rename)->isEnabled());
}

TEST_F(AddingTest, GivenPathsListFilesFirstThenFolders) {
  TempFolder dir;
  std::filesystem::create_directory(dir / "music");
  dir.Write("music/x.mp3", "");
  dir.Write("\xb8\xe8.txt", "");  // a GBK name on disk: not UTF-8, still listed and readable
  // The folder is given first, yet its file x.mp3 ends up in the second row.
  w().AddGivenPaths({dir.disk("music"), dir.disk("\xb8\xe8.txt")});
  ASSERT_EQ(w().app().list().count(), 2);
  // The cell shows a readable name tagged with its encoding, while diskName keeps the raw bytes
  // that reach the file.
  EXPECT_EQ(Cell(0, 0), "歌.txt 〔GBK〕");
  EXPECT_EQ(w().app().list().item(0).diskName, "\xb8\xe8.txt");
  EXPECT_EQ(Cell(1, 0), "x.mp3");
  EXPECT_EQ(FullFolder(1), QString::fromStdString(dir / "music/"));
  EXPECT_EQ(w().statusBarParts()->text(0), "2个文件");
}

}  // namespace
}  // namespace velkaro::test
