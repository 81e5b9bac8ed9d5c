/*
 * Tests AddFiles, which opens a multi-file picker through scripted dialogs and appends the picked
 * files to a RenameList in the order they were picked. The picker's start folder comes from the
 * first line of dir.txt. After a pick, dir.txt is rewritten to that folder as a single CRLF line.
 * A cancel adds nothing: it creates an empty dir.txt when none exists, and otherwise leaves it as
 * it was. A dir.txt that is not a regular text file naming a folder is never touched, and the
 * picker then starts in the fallback folder. FilesOfPaths splits paths into a folder and a name,
 * and drops entries that end in a slash.
 */
#include "collect/add_files.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "collect/last_folder_file.h"
#include "platform/codepage.h"
#include "support/list_of.h"
#include "support/temp_folder.h"
#include "support/scripted_dialogs.h"
#include "support/text_types_print.h"

namespace velkaro {
namespace {

using test::TempFolder;

// The dialogs object records each openFiles call in openFilesCalls and answers with the next entry
// of fileLists. An empty entry, or no entry left, counts as a cancel.
struct AddFilesFixture : ::testing::Test {
  TempFolder settings;
  DiskPath dirTxt = LastFolderFilePath(settings.disk());
  RenameList list;
  ScriptedDialogs dialogs;
};

// The line ends at an LF, a NUL or a 0x1A byte, or at the end of the content. An empty file gives
// an empty line.
TEST(LastFolderFile, FirstLineStopsAtLineEndNulOrEof) {
  struct Case {
    std::string content;
    std::string line;
  } cases[] = {
      {"", ""},
      {"/music/\r\n", "/music/"},
      {"/music/\n/other/\r\n", "/music/"},
      {std::string("/a/\0/b/", 6), "/a/"},
      {"/a/\x1a/b/", "/a/"},
      {"/a/\r", "/a/\r"},  // a CR is dropped only right before an LF
      {"/no/line/end/", "/no/line/end/"},
  };
  for (const Case& c : cases) EXPECT_EQ(FirstLine(c.content), c.line) << c.content;
}

TEST_F(AddFilesFixture, CancelledFirstPickCreatesAnEmptyDirTxtAndAddsNothing) {
  ASSERT_FALSE(settings.Exists("dir.txt"));
  EXPECT_EQ(AddFiles(list, dialogs, dirTxt), 0);
  EXPECT_EQ(list.count(), 0);
  EXPECT_TRUE(settings.Exists("dir.txt"));
  EXPECT_EQ(settings.Read("dir.txt"), "");

  // With no dir.txt the picker starts in an empty folder, and the all-files filter comes first of
  // the four.
  ASSERT_EQ(dialogs.openFilesCalls.size(), 1u);
  const auto& call = dialogs.openFilesCalls[0];
  EXPECT_EQ(call.title, Gb("请选择文件(可多选)："));
  EXPECT_EQ(call.startFolder, "");
  ASSERT_EQ(call.filters.size(), 4u);
  EXPECT_EQ(call.filters[0].label, Gb("所有文件(*.*)"));
  EXPECT_EQ(call.filters[1].label, Gb("音乐文件(*.mp3;wav;wma)"));
  EXPECT_EQ(call.filters[1].patterns, (std::vector<std::string>{"*.mp3", "*.wav", "*.wma"}));
  EXPECT_EQ(call.filters[2].label, Gb("图片文件(*.gif;*.jpg;*.jpeg;*.bmp;*.png)"));
  EXPECT_EQ(call.filters[3].label, Gb("文本文件(*.txt)"));
  EXPECT_EQ(call.filters[3].patterns, (std::vector<std::string>{"*.txt"}));
}

// Each round replaces dir.txt with a text that names no folder, a directory, a FIFO or a symlink
// to a.mp3. The picker must fall back to /fallback/. The same inode must stay in place, and
// nothing may be written through the link into a.mp3.
TEST_F(AddFilesFixture, ADirTxtHoldingSomethingElseIsLeftAlone) {
  TempFolder music;
  music.Write("a.mp3", "");
  const std::string path = dirTxt.bytes();
  for (const char* what : {"text", "folder", "pipe", "link"}) {
    SCOPED_TRACE(what);
    std::filesystem::remove_all(path);
    const std::string what_s = what;
    if (what_s == "text") settings.Write("dir.txt", "dear aunt,\nthe weather is fine\n");
    if (what_s == "folder") { ASSERT_EQ(mkdir(path.c_str(), 0755), 0); }
    if (what_s == "pipe") { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }
    if (what_s == "link") { ASSERT_EQ(symlink((music / "a.mp3").c_str(), path.c_str()), 0); }
    struct stat before;
    ASSERT_EQ(lstat(path.c_str(), &before), 0);
    dialogs.fileLists.push_back({music / "a.mp3"});
    EXPECT_EQ(AddFiles(list, dialogs, dirTxt, DiskPath("/fallback/")), 1);
    EXPECT_EQ(dialogs.openFilesCalls.back().startFolder, "/fallback/");
    struct stat after;
    ASSERT_EQ(lstat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    if (what_s == "text") {
      EXPECT_EQ(settings.Read("dir.txt"), "dear aunt,\nthe weather is fine\n");
    }
    EXPECT_EQ(music.Read("a.mp3"), "");
  }
}

// The picked order b, a, c is kept, not sorted, and new names start empty. The second answer, {},
// is a cancel: it adds nothing, starts the picker in /music/ and leaves dir.txt unchanged.
TEST_F(AddFilesFixture, PickedFilesAreAppendedInOrderAndTheirFolderIsKeptForTheNextPick) {
  dialogs.fileLists = {{"/music/b.mp3", "/music/a.mp3", "/music/c.mp3"}, {}};
  EXPECT_EQ(AddFiles(list, dialogs, dirTxt), 3);
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(list.rowCount(), 3);
  const char* names[] = {"b.mp3", "a.mp3", "c.mp3"};
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(list.item(r).oldName(), names[r]);
    EXPECT_EQ(list.item(r).newName, "");
    EXPECT_EQ(list.folderOf(r).text.bytes(), "/music/");
  }
  EXPECT_EQ(settings.Read("dir.txt"), "/music/\r\n");

  EXPECT_EQ(AddFiles(list, dialogs, dirTxt), 0);
  EXPECT_EQ(dialogs.openFilesCalls[1].startFolder, "/music/");
  EXPECT_EQ(settings.Read("dir.txt"), "/music/\r\n") << "a cancel keeps the last folder";
}

// A semicolon inside a name does not split it into two files.
TEST_F(AddFilesFixture, NameHoldingSemicolonStaysWhole) {
  dialogs.fileLists = {{"/m/a;b.mp3", "/m/c.mp3"}};
  EXPECT_EQ(AddFiles(list, dialogs, dirTxt), 2);
  EXPECT_EQ(list.item(0).oldName(), "a;b.mp3");
  EXPECT_EQ(list.item(1).oldName(), "c.mp3");
}

// Files in the root folder get a folder of / rather than //, and dir.txt stores /\r\n.
TEST_F(AddFilesFixture, RootFolderHasOneSlash) {
  dialogs.fileLists = {{"/a.txt", "/b.txt"}};
  AddFiles(list, dialogs, dirTxt);
  EXPECT_EQ(list.folderOf(0).disk, DiskPath("/"));
  EXPECT_EQ(list.folderOf(1).disk, DiskPath("/"));
  EXPECT_EQ(settings.Read("dir.txt"), "/\r\n");
}

// Only the first line sets the start folder, and the write drops the rest of the file.
TEST_F(AddFilesFixture, SeveralLinesAreReadByTheFirstAndRewrittenToOne) {
  settings.Write("dir.txt", "/old/\r\n/second/\r\njunk");
  dialogs.fileLists = {{"/new/x.txt"}};
  AddFiles(list, dialogs, dirTxt);
  EXPECT_EQ(dialogs.openFilesCalls[0].startFolder, "/old/");
  EXPECT_EQ(settings.Read("dir.txt"), "/new/\r\n");
}

// The picker receives the folder as its path on disk, while the listed name and the rewritten
// dir.txt are compared with Gb.
TEST_F(AddFilesFixture, DirTxtIsGb18030AndTheDialogGetsThePathOnDisk) {
  settings.Write("dir.txt", Gb("/音乐/\r\n"));
  dialogs.fileLists = {{"/歌曲/一.mp3"}};
  AddFiles(list, dialogs, dirTxt);
  EXPECT_EQ(dialogs.openFilesCalls[0].startFolder, "/音乐/");
  EXPECT_EQ(list.item(0).oldName(), Gb("一.mp3"));
  EXPECT_EQ(settings.Read("dir.txt"), Gb("/歌曲/\r\n"));
}

// Picks are not deduplicated: both rows point at the same path on disk.
TEST_F(AddFilesFixture, SameFilePickedTwiceIsListedTwice) {
  dialogs.fileLists = {{"/m/a.mp3"}, {"/m/a.mp3"}};
  AddFiles(list, dialogs, dirTxt);
  AddFiles(list, dialogs, dirTxt);
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(list.DiskPath(0), list.DiskPath(1));
}

// When the parent folder is missing, the picker starts empty and the pick still counts. The
// missing parent folder is not created.
TEST_F(AddFilesFixture, DirTxtThatCannotBeCreatedStillAddsThePickedFiles) {
  DiskPath unreachable = settings.disk("missing-folder/dir.txt");
  dialogs.fileLists = {{"/m/a.mp3"}};
  EXPECT_EQ(AddFiles(list, dialogs, unreachable), 1);
  EXPECT_EQ(dialogs.openFilesCalls[0].startFolder, "");
  EXPECT_FALSE(settings.Exists("missing-folder"));
}

// /a/ ends in a slash and yields no file, so three paths give two files, each keeping its own
// folder.
TEST(FilesOfPaths, EachFileKeepsItsOwnFolder) {
  auto files = FilesOfPaths(test::DiskPaths({"/a/x.txt", "/b/c/y.txt", "/a/"}));
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].folder, DiskPath("/a/"));
  EXPECT_EQ(files[0].name, DiskName("x.txt"));
  EXPECT_EQ(files[1].folder, DiskPath("/b/c/"));
  EXPECT_EQ(files[1].name, DiskName("y.txt"));
}

}  // namespace
}  // namespace velkaro
