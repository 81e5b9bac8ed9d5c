// The command "选择目录（含子目录）" and the MP3 page's "从文件名写入标签" and "转换标签编码".
#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <set>

#include "app/main_status_bar.h"
#include "app/main_toolbar.h"
#include "tags/file_tags.h"
#include "tags/id3_fixtures.h"
#include "window_fixture.h"

namespace velkaro::test {
namespace {

using SubfoldersWindowTest = WindowTest;

TEST_F(SubfoldersWindowTest, TheCommandListsEveryFileUnderItsOwnFolder) {
  TempFolder dir;
  std::filesystem::create_directories(dir / "cd2");
  std::filesystem::create_directories(dir / "cd10");
  for (const char* f : {"cd10/a.mp3", "cd2/b.mp3", "cover.jpg"}) dir.Write(f, "");
  std::filesystem::create_directory_symlink(dir / "cd2", dir / "cd10/link");
  auto* command = Find<QAction>("选择目录（含子目录）(&S)...");
  ASSERT_NE(command, nullptr);
  dialogs.folders.push_back(dir.path());
  command->trigger();
  ASSERT_EQ(w().app().list().count(), 3);
  EXPECT_EQ(Cell(0, 0), "cover.jpg");
  EXPECT_EQ(Cell(1, 0), "b.mp3");
  EXPECT_EQ(FullFolder(1), QString::fromStdString(dir / "cd2/"));
  EXPECT_EQ(FullFolder(2), QString::fromStdString(dir / "cd10/"));
  EXPECT_EQ(w().statusBarParts()->text(0), "3个文件");
  EXPECT_EQ(w().statusBarParts()->text(1), "");
  EXPECT_TRUE(w().toolbar()->button(MainToolbar::Rename)->isEnabled());

  // The plain command still stays in the one folder.
  dialogs.folders.push_back(dir.path());
  w().menus().chooseFolder->trigger();
  EXPECT_EQ(w().app().list().count(), 4);
}

TEST_F(SubfoldersWindowTest, AFolderThatCannotBeReadIsCountedInTheStatusBar) {
  TempFolder dir;
  dialogs.folders.push_back(dir / "gone");
  Find<QAction>("选择目录（含子目录）(&S)...")->trigger();
  EXPECT_EQ(w().app().list().count(), 0);
  EXPECT_EQ(w().statusBarParts()->text(1), "跳过无法读取的目录 1 个");
  // Cancelling the folder browser changes nothing.
  Find<QAction>("选择目录（含子目录）(&S)...")->trigger();
  EXPECT_EQ(w().statusBarParts()->text(1), "跳过无法读取的目录 1 个");
}

class NameTagsWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    AutoPreview(true);
    for (const char* n : {"03 - 周杰伦 - 晴天.mp3", "晴天.mp3"}) dir.Write(n, Audio(300));
    w().AppendItems({test::FileAt(dir.path(), "03 - 周杰伦 - 晴天.mp3"), test::FileAt(dir.path(), "晴天.mp3")});
    w().tabs()->setCurrentIndex(4);
    w().show();
    QTest::keyClicks(Box("MP3命名规则编辑框"), "#4 - #1 - #2");
  }
  void Press() { QTest::mouseClick(Find<QPushButton>("从文件名写入标签"), Qt::LeftButton); }
  FileTags Tags() { return ReadFileTags(DiskPath(dir / "03 - 周杰伦 - 晴天.mp3")); }
  TempFolder dir;
};

TEST_F(NameTagsWindowTest, PreviewsTheFieldsAndWritesNothingWhenTheAnswerIsNo) {
  dialogs.answers.push_back(MessageAnswer::No);
  Press();
  EXPECT_EQ(Cell(0, 1), QString::fromUtf8("艺术家=周杰伦; 歌曲名=晴天; 音轨=03"));
  EXPECT_EQ(Cell(1, 1), QString::fromUtf8("跳过：文件名与命名规则不符"));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::YesNo);
  EXPECT_NE(dialogs.messages[0].text.find(Gb("写入 1 个文件的 ID3v2 标签，跳过 1 个")), std::string::npos);
  EXPECT_FALSE(Tags().hasId3v2);
  EXPECT_EQ(Cell(0, 4), QString::fromUtf8("无标签"));  // as the MP3 rule found it
}

TEST_F(NameTagsWindowTest, WritesTheTickedVersionsWithAnOutcomePerRow) {
  QTest::mouseClick(Find<QCheckBox>("写入ID3v1选择框"), Qt::LeftButton, {}, QPoint(8, 8));
  Press();  // answered Yes
  EXPECT_EQ(Cell(0, 4), QString::fromUtf8("标签已写入"));
  EXPECT_EQ(Cell(1, 4), QString::fromUtf8("文件名不符，未写入"));
  const FileTags t = Tags();
  EXPECT_EQ(t.id3v2.artist, Gb("周杰伦"));
  EXPECT_EQ(t.id3v1.title, Gb("晴天"));
  EXPECT_EQ(t.id3v1.track, "3");
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[1].text, Gb("标签写入完成：成功 1 个，失败 0 个，跳过 1 个。"));
  // The MP3 rule then names the file from the tag just written.
  QTest::keyClick(Box("MP3命名规则编辑框"), Qt::Key_End);
  QTest::keyClicks(Box("MP3命名规则编辑框"), "!");
  EXPECT_EQ(Cell(0, 1), QString::fromUtf8("03 - 周杰伦 - 晴天!.mp3"));
}

// "开始命名" after the fields were written renames nothing at first: it shows
// the rule's new names (here from the tags just written, by a rule changed
// without a preview); the next press gives the files exactly those names.
TEST_F(NameTagsWindowTest, StartRenamingAfterTheFieldsShowsTheNamesBeforeAnyMove) {
  Press();  // answered Yes: row 0's tags are written
  ASSERT_EQ(Cell(1, 1), QString::fromUtf8("跳过：文件名与命名规则不符"));
  AutoPreview(false);
  QTest::keyClick(Box("MP3命名规则编辑框"), Qt::Key_End);
  QTest::keyClicks(Box("MP3命名规则编辑框"), "!");
  ASSERT_EQ(Cell(0, 1), QString::fromUtf8("艺术家=周杰伦; 歌曲名=晴天; 音轨=03"));
  const size_t before = dialogs.messages.size();
  w().OnRenameCommand();
  ASSERT_EQ(dialogs.messages.size(), before + 1);
  EXPECT_NE(dialogs.messages.back().text.find(Gb("请核对后再点")), std::string::npos);
  EXPECT_TRUE(dir.Exists("03 - 周杰伦 - 晴天.mp3"));
  EXPECT_TRUE(dir.Exists("晴天.mp3"));
  EXPECT_EQ(Cell(0, 1), QString::fromUtf8("03 - 周杰伦 - 晴天!.mp3"));
  EXPECT_FALSE(Cell(1, 1).contains(QString::fromUtf8("跳过")));
  // An empty cell: the rule gives that file no new name.
  std::set<std::string> expected;
  for (int row = 0; row < 2; ++row)
    expected.insert((Cell(row, 1).isEmpty() ? Cell(row, 0) : Cell(row, 1)).toStdString());
  w().OnRenameCommand();
  std::set<std::string> onDisk;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) onDisk.insert(e.path().filename().string());
  EXPECT_EQ(onDisk, expected);
}

TEST_F(NameTagsWindowTest, APatternThatCannotBeReadBackOrNoVersionIsRefused) {
  Box("MP3命名规则编辑框")->setText("#1#2");
  Press();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].text.find(Gb("两个字段紧挨着")), std::string::npos);
  Box("MP3命名规则编辑框")->setText("#1 - #2");
  Find<QCheckBox>("写入ID3v2选择框")->setChecked(false);
  Press();
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[1].text, Gb("请选择要写入的标签（ID3v1、ID3v2）。"));
  EXPECT_FALSE(Tags().hasId3v2);
}

// "转换标签编码" on the MP3 page: each file's texts shown in the "新文件名"
// column under the setting's code page, then written with an outcome per row.
class ConvertTagTextWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    AutoPreview(true);
    // 晴天 and 周杰倫 in Big5, under encoding 0.
    dir.Write("big5.mp3", test::Tag(3, test::Frame23("TIT2", test::Latin1("\xB4\xB8\xA4\xD1")) +
                                           test::Frame23("TPE1", test::Latin1("\xA9\x50\xAA\x4E\xAD\xDB"))) +
                              Audio(300));
    dir.Write("cover.jpg", "x");
    w().AppendItems({test::FileAt(dir.path(), "big5.mp3"), test::FileAt(dir.path(), "cover.jpg")});
    w().tabs()->setCurrentIndex(4);
    w().show();
  }
  void Press() { QTest::mouseClick(Find<QPushButton>("转换标签编码"), Qt::LeftButton); }
  TempFolder dir;
};

TEST_F(ConvertTagTextWindowTest, PreviewsEachFileAndWritesNothingWhenTheAnswerIsNo) {
  dialogs.answers.push_back(MessageAnswer::No);
  const std::string before = dir.Read("big5.mp3");
  Press();
  EXPECT_EQ(Cell(0, 1), QString::fromUtf8("歌曲名=晴天; 艺术家=周杰倫"));
  EXPECT_EQ(Cell(1, 1), QString::fromUtf8("跳过：非MP3文件"));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].text.find(Gb("按 自动 读取")), std::string::npos);
  EXPECT_NE(dialogs.messages[0].text.find(Gb("转换 1 个文件，跳过 1 个")), std::string::npos);
  EXPECT_EQ(dir.Read("big5.mp3"), before);
}

TEST_F(ConvertTagTextWindowTest, ConvertsUnderTheSettingsCodePageWithAnOutcomePerRow) {
  w().app().settings().tagTextCodePage = CodePage::Big5;
  Press();  // answered Yes
  EXPECT_EQ(Cell(0, 4), QString::fromUtf8("标签编码已转换"));
  EXPECT_EQ(Cell(1, 4), QString::fromUtf8("非MP3文件"));
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_NE(dialogs.messages[0].text.find(Gb("按 Big5 读取")), std::string::npos);
  EXPECT_EQ(dialogs.messages[1].text, Gb("标签编码转换完成：转换 1 个，失败 0 个，跳过 1 个。"));
  const FileTags t = ReadFileTags(DiskPath(dir / "big5.mp3"));
  EXPECT_EQ(t.id3v2.artist, Gb("周杰倫"));
  EXPECT_TRUE(ReadingsUsed(t).empty());
  // The MP3 rule then names the file from the converted tag.
  QTest::keyClicks(Box("MP3命名规则编辑框"), "#1-#2");
  EXPECT_EQ(Cell(0, 1), QString::fromUtf8("周杰倫-晴天.mp3"));
}

}  // namespace
}  // namespace velkaro::test
