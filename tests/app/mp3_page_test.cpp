/*
 * Tests the MP3 naming page: with automatic preview on and the MP3 tab current, edits to the
 * pattern, the priority radio buttons, presets and field buttons rewrite the new-name column at
 * once. AddMusic writes four files into a temporary folder and appends them to the list: two files
 * with both tag versions, one audio file without a tag and one text file. Every test that calls it
 * therefore sees tagged rows, an untagged row and a non-MP3 row side by side. Other tests cover
 * the pattern's byte limit, deleting untagged rows and opening the tag window.
 */
#include "app/mp3_page.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "tags/id3_fixtures.h"
#include "window_fixture.h"

namespace velkaro::test {
namespace {

class Mp3PageTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    AutoPreview(true);
    w().tabs()->setCurrentIndex(MainWindow::Mp3Tab);
  }

  // Files with both tags, one without, one that is not MP3.
  void AddMusic() {
    // Builds file content from a version 2.3 tag with artist and title frames in UTF-16, then
    // audio, then a version 1 block whose fields carry a "v1 " prefix, so a name shows which tag
    // it came from.
    auto both = [](const std::string& artist, const std::string& title) {
      return Tag(3, Frame23("TPE1", Utf16(artist)) + Frame23("TIT2", Utf16(title)), 20) + Audio(100) +
             V1Block(Gb("v1 " + title), Gb("v1 " + artist), "", "", "", 0, 0, 17);
    };
    music.Write("a.mp3", both("周杰伦", "晴天"));
    music.Write("b.MP3", both("Abc", "Song"));
    music.Write("c.mp3", Audio(100));
    music.Write("d.txt", "text");
    w().AppendItems({test::FileAt(music.path(), "a.mp3"), test::FileAt(music.path(), "b.MP3"),
                     test::FileAt(music.path(), "c.mp3"), test::FileAt(music.path(), "d.txt")});
  }

  QStringList NewNameCells() {
    QStringList out;
    for (int r = 0; r < w().app().list().count(); ++r) out << Cell(r, 1);
    return out;
  }
  // Column 4 holds each row's MP3 tag status mark.
  QStringList Marks() {
    QStringList out;
    for (int r = 0; r < w().app().list().count(); ++r) out << Cell(r, 4);
    return out;
  }
  QPushButton* FieldButton(const char* name) { return Find<QPushButton>(name); }
  void SelectRow(int row) {
    // ClearAndSelect leaves exactly one row selected, the row the tag commands act on.
    w().view()->selectionModel()->select(w().model()->index(row, 0),
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }

  TempFolder music;
};

TEST_F(Mp3PageTest, EveryChangeOfThePagePreviewsEveryItem) {
  w().app().settings().previewCount = 1;  // the MP3 page previews all items whatever the count
  AddMusic();
  QTest::keyClicks(Box("MP3命名规则编辑框"), "#1-#2");
  // With #1 for the artist and #2 for the title, the untagged and non-MP3 rows get no new name and
  // instead a mark in column 4.
  EXPECT_EQ(NewNameCells(), (QStringList{"周杰伦-晴天.mp3", "Abc-Song.mp3", "", ""}));
  EXPECT_EQ(Marks(), (QStringList{"", "", "无标签", "非MP3文件"}));
  EXPECT_EQ(Box("参照编辑框")->text(), "艺术家-歌曲名");

  Find<QRadioButton>("V1优先单选框")->click();
  EXPECT_EQ(NewNameCells(), (QStringList{"v1 周杰伦-v1 晴天.mp3", "v1 Abc-v1 Song.mp3", "", ""}));
  Find<QRadioButton>("V2优先单选框")->click();
  EXPECT_EQ(Cell(1, 1), "Abc-Song.mp3");
}

TEST_F(Mp3PageTest, PresetsAndFieldButtonsWriteThePattern) {
  AddMusic();
  QComboBox* presets = Find<QComboBox>("预定义方案组合框");
  ASSERT_EQ(presets->count(), 4);
  EXPECT_EQ(presets->itemText(3), "艺术家-专辑-年代-歌曲名-音轨");
  EXPECT_EQ(presets->currentIndex(), -1);
  presets->setCurrentIndex(1);
  // Setting the index alone does not emit activated, so the test emits it; the page then resets
  // the combo box to no selection.
  emit presets->activated(1);
  EXPECT_EQ(Box("MP3命名规则编辑框")->text(), "#1-#3-#2");
  EXPECT_EQ(presets->currentIndex(), -1);
  // Preset 1 is "#1-#3-#2"; the version 2 tag has no album, so the middle field is empty and the
  // name has two dashes.
  EXPECT_EQ(Cell(1, 1), "Abc--Song.mp3");

  Box("MP3命名规则编辑框")->clear();
  FieldButton("歌曲名超级按钮")->click();
  EXPECT_EQ(Box("MP3命名规则编辑框")->text(), "#2");
  FieldButton("艺术家超级按钮")->click();
  EXPECT_EQ(Box("MP3命名规则编辑框")->text(), "#2-#1");
  EXPECT_EQ(Box("参照编辑框")->text(), "歌曲名-艺术家");
  EXPECT_EQ(Cell(1, 1), "Song-Abc.mp3");

  Box("MP3命名规则编辑框")->setText("#12");
  EXPECT_EQ(Box("参照编辑框")->text(), "艺术家2");
  EXPECT_EQ(Cell(1, 1), "AbcSong.mp3");
}

TEST_F(Mp3PageTest, PatternHoldsAtMost50Bytes) {
  QLineEdit* pattern = Box("MP3命名规则编辑框");
  pattern->setText(QString(48, 'a'));
  // 48 letters plus "-#3" make 51 bytes; the first 49 and the last one are kept, dropping the "#",
  // so the text ends in "-3".
  FieldButton("专辑超级按钮")->click();  // 51 bytes: the first 49 and the last one stay
  EXPECT_EQ(pattern->text(), QString(48, 'a') + "-3");
  pattern->clear();
  // Key clicks past 50 bytes are refused, so sixty clicks leave fifty letters.
  QTest::keyClicks(pattern, QString(60, 'b'));
  EXPECT_EQ(pattern->text(), QString(50, 'b'));
  pattern->clear();
  // Thirty presses leave twenty-five characters, so each of these characters counts as two bytes
  // toward the 50-byte limit.
  for (int i = 0; i < 30; ++i) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, "歌");
    QApplication::sendEvent(pattern, &press);
  }
  EXPECT_EQ(pattern->text(), QString(25, QChar(u'歌')));
}

TEST_F(Mp3PageTest, DeletingUntaggedRowsRemovesExactlyTheMarkedOnes) {
  AddMusic();
  // Setting a pattern marks the c.mp3 and d.txt rows, and the deletion removes exactly those two.
  Box("MP3命名规则编辑框")->setText("#2");
  w().DeleteUntagged();
  ASSERT_EQ(w().app().list().count(), 2);
  EXPECT_EQ(Cell(0, 0), "a.mp3");
  EXPECT_EQ(Cell(1, 0), "b.MP3");
  EXPECT_EQ(w().CurrentRow(), -1);
}

TEST_F(Mp3PageTest, TagInfoOnARowThatIsNotMp3SaysSo) {
  AddMusic();
  SelectRow(3);
  w().ShowTagInfo();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, Gb("抱歉，该文件不是MP3文件！"));
  EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Exclamation);
}

TEST_F(Mp3PageTest, DoubleClickOnAnMp3RowOpensItsTagWindow) {
  AddMusic();
  SelectRow(1);
  QString title, shownPath;
  // The tag window is modal, so the checks run from a zero-delay timer inside its event loop and
  // click its close button, which lets OnListDoubleClick return.
  QTimer::singleShot(0, [&] {
    QWidget* tagWindow = QApplication::activeModalWidget();
    ASSERT_NE(tagWindow, nullptr);
    EXPECT_EQ(tagWindow->objectName(), "TagWindow");
    EXPECT_EQ(tagWindow->windowTitle(), "MP3标签信息");
    title = tagWindow->findChild<QLineEdit*>("歌曲名2编辑框")->text();
    shownPath = tagWindow->findChild<QLineEdit*>("MP3文件名编辑框")->text();
    tagWindow->findChild<QPushButton*>("关闭按钮")->click();
  });
  w().OnListDoubleClick();
  EXPECT_EQ(title, "Song");
  // The title comes from the version 2 tag ("Song", not "v1 Song"), and the shown path is the
  // folder followed by the file name.
  EXPECT_EQ(shownPath, PathToQString(music.disk()) + "b.MP3");
}

}  // namespace
}  // namespace velkaro::test
