/*
 * Drives TagWindow end to end: each test writes a file with the fixture's Open, finds widgets by
 * objectName, edits, clicks or presses keys, and then checks the bytes on disk through
 * folder.Read, the parsed tags through Reread, and what was shown through the ScriptedDialogs
 * record. BothTagsFile and Big5File build the inputs, and ReadOnlyLayer is passed to Open so that
 * every attempt to write fails. Open must come before Find, because widgets are looked up in the
 * current window. dialogs.messages builds up across every Open in a test, so loops and later steps
 * clear it before they count messages.
 */
#include "tags/window/tag_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/codepage.h"
#include "platform/window/qt_text.h"
#include "support/temp_folder.h"
#include "tags/file_tags.h"
#include "tags/genre_table.h"
#include "tags/id3_fixtures.h"
#include "tags/window/tag_window_fixture.h"
#include "tags/tag_fields.h"

namespace velkaro {
namespace {

using namespace test;

// Both tags carry different texts, so each group's boxes can be told apart: the ID3v2 tag mixes
// UTF-16 and Latin-1 frames, stores its genre as "(17)", adds a comment and the picture, and the
// ID3v1 block after 500 bytes of audio holds genre byte 17.
std::string BothTagsFile() {
  std::string frames = Frame23("TIT2", Utf16("晴天")) + Frame23("TPE1", Utf16("周杰伦")) +
                       Frame23("TALB", Latin1("Ye Hui Mei")) + Frame23("TRCK", Latin1("3/12")) +
                       Frame23("TYER", Latin1("2003")) + Frame23("TCON", Latin1("(17)")) +
                       Frame23("COMM", std::string("\0CHS\0", 5) + "a comment") + Frame23("TCOM", Latin1("Jay Chou")) +
                       Frame23("TCOP", Latin1("(c) 2003")) + kPicture;
  return Tag(3, frames, 200) + Audio(500) + V1Block("V1 Title", "V1 Artist", "V1 Album", "1999", "v1 note", 0, 5, 17);
}

// Refuses every opening for writing, as a read-only or locked file does.
class ReadOnlyLayer : public FileLayer {
 public:
  FileResult<std::unique_ptr<FileHandle>> Open(const std::string& path, OpenMode mode,
                                               uint32_t permissions) override {
    // Opening for reading still goes to the system layer, so Load succeeds; every other mode fails
    // with permission_denied, which the window reports as 权限不足.
    if (mode != OpenMode::Read) return std::make_error_code(std::errc::permission_denied);
    return SystemFileLayer().Open(path, mode, permissions);
  }
  // The remaining routes to the disk fail as well, so no write path is left open.
  std::unique_ptr<FileHandle> OpenUnnamed(const std::string&, uint32_t) override { return nullptr; }
  std::error_code Link(FileHandle&, const std::string&) override { return Refused(); }
  std::error_code Replace(const std::string&, const std::string&) override { return Refused(); }
  std::error_code Remove(const std::string&) override { return Refused(); }

 private:
  static std::error_code Refused() { return std::make_error_code(std::errc::permission_denied); }
};

class TagWindowTest : public TagWindowFixture {
 protected:
  QLineEdit* Edit(const char* name) { return Find<QLineEdit>(name); }
  QPlainTextEdit* Memo(const char* name) { return Find<QPlainTextEdit>(name); }
  QCheckBox* Check(const char* name) { return Find<QCheckBox>(name); }
  QComboBox* Combo(const char* name) { return Find<QComboBox>(name); }
  QPushButton* Button(const char* name) { return Find<QPushButton>(name); }
  void Update() { Button("更新按钮")->click(); }
  // Converts a box's text back to bytes so it can be compared with Gb literals.
  std::string Gbk(const QString& s) { return FromQString(s); }

  // The text of every message shown so far, in the order shown.
  std::vector<std::string> MessageTexts() {
    std::vector<std::string> out;
    for (const auto& m : dialogs.messages) out.push_back(m.text);
    return out;
  }
};

// Each group has one box for each field its tag kind holds, named, labelled
// and of the kind the field table gives, in the table's order of places.
TEST_F(TagWindowTest, EachGroupHasOneBoxPerFieldOfTheTable) {
  Open(BothTagsFile());
  for (int version : {1, 2}) {
    SCOPED_TRACE(version);
    auto* group = Find<QGroupBox>(version == 1 ? "分组框1" : "分组框2");
    ASSERT_NE(group, nullptr);
    std::vector<QWidget*> expected;
    for (const TagFieldSpec& field : TagFields()) {
      // The ID3v1 group has boxes only for fields the table marks as held by ID3v1.
      if (version == 1 && !field.InId3v1()) continue;
      const QString name = ToQString(FieldBoxName(field, version));
      SCOPED_TRACE(name.toStdString());
      auto* box = group->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
      ASSERT_NE(box, nullptr);
      // The name must be unique across the whole window, not just within this group.
      EXPECT_EQ(window->findChildren<QWidget*>(name).size(), 1);
      // The widget kind comes from the field's value kind: Genre takes a combo box, Lines takes a
      // plain-text edit, and every other kind takes a line edit.
      const bool rightKind = field.value == FieldValue::Genre   ? qobject_cast<QComboBox*>(box) != nullptr
                             : field.value == FieldValue::Lines ? qobject_cast<QPlainTextEdit*>(box) != nullptr
                                                                : qobject_cast<QLineEdit*>(box) != nullptr;
      EXPECT_TRUE(rightKind);
      int labels = 0;
      for (QLabel* label : group->findChildren<QLabel*>())
        if (label->buddy() == box) {
          EXPECT_EQ(label->text(), ToQString(field.label));
          ++labels;
        }
      EXPECT_EQ(labels, 1);
      // The vector grows so that each boxPlace is a valid index. Places may have gaps; for
      // example, places 0 and 2 give a size of 3 with a null at index 1, which the erase below
      // removes.
      expected.resize(std::max<size_t>(expected.size(), static_cast<size_t>(field.boxPlace) + 1));
      expected[static_cast<size_t>(field.boxPlace)] = box;
    }
    std::erase(expected, nullptr);
    // No other box in the group, and the boxes in the order of their places (the tab order).
    std::vector<QWidget*> boxes;
    // Only direct children that are edit boxes or combo boxes count, in the order the group holds
    // them.
    for (QObject* child : group->children())
      if (qobject_cast<QLineEdit*>(child) || qobject_cast<QPlainTextEdit*>(child) || qobject_cast<QComboBox*>(child))
        boxes.push_back(static_cast<QWidget*>(child));
    EXPECT_EQ(boxes, expected);
  }
}

TEST_F(TagWindowTest, FileWithBothTagsShowsBothWithoutAnyChange) {
  Open(BothTagsFile());
  EXPECT_EQ(window->windowTitle(), U("MP3标签信息"));
  EXPECT_EQ(Find<QLabel>("标签1")->text(), U("文件："));
  EXPECT_EQ(Edit("MP3文件名编辑框")->text(), U("/音乐/song.mp3"));
  EXPECT_TRUE(Edit("MP3文件名编辑框")->isReadOnly());
  EXPECT_EQ(Find<QGroupBox>("分组框1")->title(), U("ID3v1"));
  EXPECT_EQ(Find<QGroupBox>("分组框2")->title(), U("ID3v2"));
  EXPECT_EQ(Check("ID3v1选择框")->text(), U("ID3v1 标签"));
  EXPECT_EQ(Button("v1复制到v2按钮")->text(), U("ID3v1 复制到 ID3v2"));
  EXPECT_EQ(Button("v2复制到v1按钮")->text(), U("ID3v2 复制到 ID3v1"));
  EXPECT_EQ(Button("关闭按钮")->text(), U("关闭"));

  EXPECT_TRUE(Check("ID3v1选择框")->isChecked());
  EXPECT_EQ(Edit("歌曲名1编辑框")->text(), U("V1 Title"));
  EXPECT_EQ(Edit("艺术家1编辑框")->text(), U("V1 Artist"));
  EXPECT_EQ(Edit("专辑1编辑框")->text(), U("V1 Album"));
  EXPECT_EQ(Edit("年代1编辑框")->text(), U("1999"));
  EXPECT_EQ(Edit("音轨1编辑框")->text(), U("5"));
  EXPECT_EQ(Memo("注释1编辑框")->toPlainText(), U("v1 note"));
  // The combo box lists the whole genre table, and ID3v1 byte 17 is selected by its data, shown as
  // "Rock".
  EXPECT_EQ(Combo("流派1组合框")->count(), kGenreCount);
  EXPECT_EQ(Combo("流派1组合框")->currentText(), U("Rock"));
  EXPECT_EQ(Combo("流派1组合框")->currentData().toInt(), 17);

  EXPECT_TRUE(Check("ID3v2选择框")->isChecked());
  EXPECT_EQ(Edit("歌曲名2编辑框")->text(), U("晴天"));
  EXPECT_EQ(Edit("艺术家2编辑框")->text(), U("周杰伦"));
  EXPECT_EQ(Edit("音轨2编辑框")->text(), U("3/12"));
  EXPECT_EQ(Combo("流派2组合框")->currentText(), U("Rock"));
  // The ID3v2 genre "(17)" is shown as edit text with no list item selected, so it is written back
  // only if edited.
  EXPECT_EQ(Combo("流派2组合框")->currentIndex(), -1);
  EXPECT_EQ(Memo("注释2编辑框")->toPlainText(), U("a comment"));
  EXPECT_EQ(Edit("作曲家编辑框")->text(), U("Jay Chou"));
  EXPECT_EQ(Edit("版权编辑框")->text(), U("(c) 2003"));

  // A freshly loaded window has no changes, so Update starts disabled and neither change flag is
  // set.
  EXPECT_FALSE(Button("更新按钮")->isEnabled());
  EXPECT_FALSE(window->v1Changed());
  EXPECT_FALSE(window->v2Changed());
  EXPECT_TRUE(Button("v1复制到v2按钮")->isEnabled());
  EXPECT_TRUE(Edit("歌曲名2编辑框")->isEnabled());
}

TEST_F(TagWindowTest, FileWithNeitherTagGreysBothGroups) {
  Open(Audio(400));
  for (const char* check : {"ID3v1选择框", "ID3v2选择框"}) EXPECT_FALSE(Check(check)->isChecked()) << check;
  for (const char* box : {"歌曲名1编辑框", "音轨1编辑框", "歌曲名2编辑框", "编码者编辑框", "URL编辑框"}) {
    EXPECT_FALSE(Edit(box)->isEnabled()) << box;
    // A disabled box is painted silver (192, 192, 192); ticking the group turns it white.
    EXPECT_EQ(Edit(box)->palette().color(QPalette::Base), QColor(192, 192, 192)) << box;
  }
  EXPECT_FALSE(Memo("注释1编辑框")->isEnabled());
  EXPECT_FALSE(Combo("流派1组合框")->isEnabled());
  EXPECT_FALSE(Combo("流派2组合框")->isEnabled());
  EXPECT_FALSE(Button("v1复制到v2按钮")->isEnabled());
  EXPECT_FALSE(Button("v2复制到v1按钮")->isEnabled());
  EXPECT_FALSE(Button("更新按钮")->isEnabled());

  // Ticking ID3v1, typing a title and "更新" appends a 128-byte tag.
  Check("ID3v1选择框")->click();
  EXPECT_TRUE(Edit("歌曲名1编辑框")->isEnabled());
  EXPECT_EQ(Edit("歌曲名1编辑框")->palette().color(QPalette::Base), QColor(255, 255, 255));
  EXPECT_TRUE(Button("更新按钮")->isEnabled());
  QTest::keyClicks(Edit("歌曲名1编辑框"), "New");
  Update();
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{Gb("ID3v1标签更新成功！")});
  EXPECT_EQ(dialogs.messages[0].title, "Velkaro");
  EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::None);
  // The 400 bytes of audio are kept, and exactly one 128-byte ID3v1 block is appended after them.
  EXPECT_EQ(folder.Read("song.mp3").size(), 400u + 128u);
  FileTags tags = Reread();
  EXPECT_TRUE(tags.hasId3v1);
  EXPECT_FALSE(tags.hasId3v2);
  EXPECT_EQ(tags.id3v1.title, "New");
}

TEST_F(TagWindowTest, GenreByteWithoutANameIsShownAsNoneAndKept) {
  // Neither byte has a name in the genre table; each must show no selection, and each must survive
  // a write that changes only the title.
  for (int genre : {255, 140}) {
    SCOPED_TRACE(genre);
    dialogs.messages.clear();
    Open(Audio(300) + V1Block("Title", "", "", "", "", 0, 0, genre));
    EXPECT_EQ(Combo("流派1组合框")->currentIndex(), -1);
    Edit("歌曲名1编辑框")->setText("Other");
    Update();
    std::string bytes = folder.Read("song.mp3");
    // The genre is the last byte of the ID3v1 block, which is also the last byte of the file.
    EXPECT_EQ(static_cast<uint8_t>(bytes.back()), genre);
    EXPECT_EQ(Reread().id3v1.title, "Other");
  }
  // Choosing a genre from the list stores its number.
  Combo("流派1组合框")->setCurrentIndex(GenreDisplayIndex(17));
  Update();
  EXPECT_EQ(static_cast<uint8_t>(folder.Read("song.mp3").back()), 17);
}

TEST_F(TagWindowTest, UntickingId3v2AndUpdatingRemovesItSilently) {
  Open(BothTagsFile());
  // The last 128 bytes, saved so the test can show the ID3v1 block is not rewritten.
  const std::string v1Block = folder.Read("song.mp3").substr(folder.Read("song.mp3").size() - 128);
  Check("ID3v2选择框")->click();
  EXPECT_FALSE(Edit("歌曲名2编辑框")->isEnabled());
  EXPECT_EQ(Edit("歌曲名2编辑框")->text(), U("晴天"));  // the boxes keep their texts
  EXPECT_FALSE(Button("v2复制到v1按钮")->isEnabled());
  EXPECT_TRUE(Button("更新按钮")->isEnabled());
  Update();
  // Removing a tag shows no message at all.
  EXPECT_TRUE(dialogs.messages.empty());
  const std::string bytes = folder.Read("song.mp3");
  // What remains is exactly the audio plus the original ID3v1 bytes.
  EXPECT_EQ(bytes, Audio(500) + v1Block);  // the ID3v1 tag was not rewritten
  EXPECT_FALSE(Reread().hasId3v2);
}

TEST_F(TagWindowTest, CopyV2ToV1CutsTextsAt30BytesOnACharacterBoundary) {
  const std::string title40 = "0123456789012345678901234567890123456789";
  // 29 ASCII bytes and then a two-byte character: the character does not fit.
  const std::string artist = std::string(29, 'a') + "歌手";
  Open(Tag(3,
           Frame23("TIT2", Latin1(title40)) + Frame23("TPE1", Utf16(artist)) + Frame23("TRCK", Latin1("3/12")) +
               Frame23("TCON", Latin1("Rock")) + Frame23("TYER", Latin1("20031")),
           50) +
       Audio(300));
  Button("v2复制到v1按钮")->click();
  EXPECT_TRUE(Check("ID3v1选择框")->isChecked());
  EXPECT_TRUE(Edit("歌曲名1编辑框")->isEnabled());
  EXPECT_EQ(Edit("歌曲名1编辑框")->text(), QString::fromStdString(title40.substr(0, 30)));
  EXPECT_EQ(Edit("艺术家1编辑框")->text(), QString::fromStdString(std::string(29, 'a')));
  // The boxes copy the text unchanged; trimming "3/12" to "3" and "20031" to "2003" happens only
  // on write, as the reread below shows.
  EXPECT_EQ(Edit("音轨1编辑框")->text(), U("3/12"));  // copied as it stands
  EXPECT_EQ(Edit("年代1编辑框")->text(), U("20031"));
  // The ID3v2 genre text "Rock" is matched to table entry 17.
  EXPECT_EQ(Combo("流派1组合框")->currentData().toInt(), 17);  // the genre the ID3v2 box names
  EXPECT_TRUE(window->v1Changed());
  EXPECT_FALSE(window->v2Changed());
  Update();
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{Gb("ID3v1标签更新成功！")});
  FileTags tags = Reread();
  EXPECT_EQ(tags.id3v1.title, title40.substr(0, 30));
  EXPECT_EQ(tags.id3v1.track, "3");
  EXPECT_EQ(tags.id3v1.year, "2003");
  EXPECT_EQ(tags.id3v1.genre, "17");
}

TEST_F(TagWindowTest, CopyV1ToV2FillsTheId3v2BoxesAndKeepsTheOthers) {
  Open(BothTagsFile());
  Button("v1复制到v2按钮")->click();
  EXPECT_EQ(Edit("歌曲名2编辑框")->text(), U("V1 Title"));
  EXPECT_EQ(Edit("音轨2编辑框")->text(), U("5"));
  EXPECT_EQ(Combo("流派2组合框")->currentText(), U("Rock"));
  EXPECT_EQ(Memo("注释2编辑框")->toPlainText(), U("v1 note"));
  // The composer has no ID3v1 counterpart, so copying leaves that box untouched.
  EXPECT_EQ(Edit("作曲家编辑框")->text(), U("Jay Chou"));
  EXPECT_TRUE(window->v2Changed());
  EXPECT_FALSE(window->v1Changed());
}

TEST_F(TagWindowTest, EditingOnlyTheTitleKeepsEveryOtherFieldAndFrame) {
  Open(BothTagsFile());
  const FileTags before = Reread();
  const std::string v1Block = folder.Read("song.mp3").substr(folder.Read("song.mp3").size() - 128);
  Edit("歌曲名2编辑框")->setText(U("雨天"));
  EXPECT_TRUE(window->v2Changed());
  EXPECT_FALSE(window->v1Changed());
  Update();
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{Gb("ID3v2标签更新成功！")});
  const FileTags after = Reread();
  // Comparing the whole struct proves that the title is the only field that changed.
  Id3v2Tag expected = before.id3v2;
  expected.title = Gb("雨天");
  EXPECT_EQ(after.id3v2, expected);
  EXPECT_EQ(after.id3v2.genre, "Rock");
  EXPECT_EQ(after.id3v1, before.id3v1);
  const std::string bytes = folder.Read("song.mp3");
  EXPECT_NE(bytes.find(kPicture), std::string::npos);
  EXPECT_EQ(bytes.substr(bytes.size() - 128 - 500), Audio(500) + v1Block);
  // The genre left alone keeps its frame as stored, not "(17)Rock".
  EXPECT_NE(bytes.find(Frame23("TCON", Latin1("(17)"))), std::string::npos);
  EXPECT_EQ(bytes.find("(17)Rock"), std::string::npos);

  // "更新" again writes the same again.
  dialogs.messages.clear();
  Update();
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{Gb("ID3v2标签更新成功！")});
  // A second write of the same boxes produces byte-identical output.
  EXPECT_EQ(folder.Read("song.mp3"), bytes);
}

TEST_F(TagWindowTest, TypedGenreIsWrittenAsItStandsOrAsATableGenre) {
  struct Case {
    const char* typed;
    std::string stored;
  } cases[] = {
      {"Chinese Pop", "Chinese Pop"},
      {"rock", "(17)Rock"},
  };
  for (const auto& c : cases) {
    // The file is rewritten for each case so that no case sees an earlier case's write.
    Open(BothTagsFile());
    Combo("流派2组合框")->setEditText(U(c.typed));
    EXPECT_TRUE(window->v2Changed());
    Update();
    std::string bytes = folder.Read("song.mp3");
    EXPECT_NE(bytes.find(c.stored), std::string::npos) << c.typed;
  }
  // Choosing an item of the list writes "(n)Name".
  Open(BothTagsFile());
  Combo("流派2组合框")->setCurrentIndex(GenreDisplayIndex(13));
  Update();
  EXPECT_NE(folder.Read("song.mp3").find("(13)Pop"), std::string::npos);
}

TEST_F(TagWindowTest, TypingStopsAtTheBoxLimitsInBytes) {
  // An empty ID3v1 block with genre 255, so every box starts empty and enabled.
  Open(Audio(100) + V1Block("", "", "", "", "", 0, 0, 255));
  QTest::keyClicks(Edit("歌曲名1编辑框"), QString(40, 'x'));
  EXPECT_EQ(Edit("歌曲名1编辑框")->text().size(), 30);
  QTest::keyClicks(Edit("年代1编辑框"), "200345");
  EXPECT_EQ(Edit("年代1编辑框")->text(), U("2003"));
  // Only digits are accepted, and only two of them: for "a1b23", '1' and '2' are kept and the
  // letters and '3' are refused.
  QTest::keyClicks(Edit("音轨1编辑框"), "a1b23");
  EXPECT_EQ(Edit("音轨1编辑框")->text(), U("12"));
  // Chinese characters count two bytes each.
  for (int i = 0; i < 20; ++i) {
    // Each key event carries one Chinese character: 20 characters at 2 bytes each would be 40
    // bytes, but only 15 fit within the 30-byte limit.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, U("歌"));
    QApplication::sendEvent(Edit("艺术家1编辑框"), &press);
  }
  EXPECT_EQ(Edit("艺术家1编辑框")->text().size(), 15);
  // The comment memo has the same 30-byte limit as the line boxes.
  QTest::keyClicks(Memo("注释1编辑框"), QString(35, 'c'));
  EXPECT_EQ(Memo("注释1编辑框")->toPlainText().size(), 30);
}

TEST_F(TagWindowTest, UnwritableFileIsReportedOnceAndNothingIsWritten) {
  ReadOnlyLayer readOnly;
  Open(BothTagsFile(), readOnly);
  const std::string bytes = folder.Read("song.mp3");
  // Unticking ID3v2 and editing ID3v1 means both a removal and a rewrite are due, but only one
  // error may be shown.
  Check("ID3v2选择框")->click();
  Edit("歌曲名1编辑框")->setText("Changed");
  Update();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
  EXPECT_NE(dialogs.messages[0].text.find(Gb("无法写入文件：/音乐/song.mp3（权限不足）")), std::string::npos)
      << FromQString(QString());
  // The failed write leaves the file exactly as it was.
  EXPECT_EQ(folder.Read("song.mp3"), bytes);
}

// A tag whose size field claims far more than the file holds: 更新 keeps the
// audio and the ID3v1 tag behind it.
TEST_F(TagWindowTest, UpdateKeepsWhatLiesPastATagWithALyingSize) {
  const std::string v1 = V1Block("V1 Title", "", "", "", "", 0, 5, 17);
  const std::string rest = Audio(3000) + v1;
  // A raw version-3 header whose size field claims more than the frame and the 3000 bytes of audio
  // behind it, followed by one TIT2 frame.
  Open(std::string("ID3\3\0\0\x7F\x7F\x7F\x7F", 10) + Frame23("TIT2", Latin1("Old")) + rest);
  Edit("歌曲名2编辑框")->setText("New");
  Update();
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{Gb("ID3v2标签更新成功！")});
  const std::string now = folder.Read("song.mp3");
  ASSERT_GE(now.size(), rest.size());
  // The audio and the ID3v1 block must still end the file after the tag is rewritten.
  EXPECT_EQ(now.substr(now.size() - rest.size()), rest);
  EXPECT_EQ(Reread().id3v2.title, "New");
  EXPECT_EQ(Reread().id3v1.title, "V1 Title");
}

TEST_F(TagWindowTest, FileThatCannotBeOpenedShowsNothing) {
  // The window is built directly, without Open, for a file that was never written, using the
  // constructor's default layer.
  TagWindow w(folder.disk("missing.mp3"), Gb18030(Gb("/音乐/missing.mp3")), dialogs);
  // Load fails and shows one error naming the path as it was shown to the user.
  EXPECT_FALSE(w.Load());
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, Gb("打开文件：/音乐/missing.mp3失败！"));
  EXPECT_EQ(dialogs.messages[0].title, Gb("错误"));
  EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
}

}  // namespace
}  // namespace velkaro

namespace velkaro {
namespace {

double Luminance(const QColor& c) {
  // Each sRGB channel is made linear, and then the three channels are weighted into a relative
  // luminance between 0 for black and 1 for white.
  auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

TEST_F(TagWindowTest, LaidOutToShrinkWithLabelsBesideTheirBoxesAndGreyTextThatReads) {
  Open(Audio(400));
  // Resizable, and small enough for a 1280 x 900 screen at scale factor 2.
  EXPECT_NE(window->minimumSize(), window->maximumSize());
  const QSize least = window->minimumSizeHint();
  EXPECT_LE(least.width(), 620);
  EXPECT_LE(least.height(), 430);
  // After the resize, events are processed so that the layouts place the widgets before their
  // geometry is read.
  window->resize(least);
  QApplication::processEvents();
  int labels = 0;
  for (QLabel* label : window->findChildren<QLabel*>()) {
    QWidget* box = label->buddy();
    if (!box) continue;
    ++labels;
    // Rectangles are mapped into window coordinates so that a label and a box with different
    // parents can be compared.
    const QRect l(label->mapTo(window.get(), QPoint(0, 0)), label->size());
    const QRect b(box->mapTo(window.get(), QPoint(0, 0)), box->size());
    EXPECT_FALSE(l.intersects(b)) << label->text().toStdString();
    // The text itself fits its label.
    EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()))
        << label->text().toStdString();
  }
  EXPECT_GE(labels, 20);
  // Disabled boxes of an unticked group: silver, with text dark enough to read on it.
  QLineEdit* title = Edit("歌曲名1编辑框");
  ASSERT_FALSE(title->isEnabled());
  const double text = Luminance(title->palette().color(QPalette::Disabled, QPalette::Text));
  const double silver = Luminance(title->palette().color(QPalette::Disabled, QPalette::Base));
  // Contrast ratio (lighter + 0.05) / (darker + 0.05) must be at least 4.5. For example, silver
  // (192, 192, 192) has a luminance of about 0.527, so text on it needs a luminance at or below
  // about 0.078.
  EXPECT_GE((std::max(text, silver) + 0.05) / (std::min(text, silver) + 0.05), 4.5);
}

// Tags an old Taiwanese player wrote: Big5 under encoding 0 and in ID3v1.
std::string Big5File() {
  const std::string title = "\xB4\xB8\xA4\xD1", artist = "\xA9\x50\xAA\x4E\xAD\xDB";  // 晴天, 周杰倫
  // The Big5 bytes are stored under Latin-1 text frames and in the ID3v1 block, so nothing in the
  // file says how to read them.
  return Tag(3, Frame23("TIT2", Latin1(title)) + Frame23("TPE1", Latin1(artist)) + kPicture, 100) + Audio(500) +
         V1Block(title, artist, "", "2003", "", 0, 0, 255);
}

TEST_F(TagWindowTest, ShowsWhichReadingItUsed) {
  Open(Big5File());
  // The automatic reading detects Big5 for both tags and names it in the label, and Update stays
  // disabled.
  EXPECT_EQ(Gbk(Edit("歌曲名2编辑框")->text()), Gb("晴天"));
  EXPECT_EQ(Gbk(Edit("艺术家1编辑框")->text()), Gb("周杰倫"));
  EXPECT_EQ(Gbk(Find<QLabel>("读取编码标签")->text()), Gb("读取为：Big5"));
  // The combo box's index is the CodePage value itself.
  EXPECT_EQ(Combo("转换编码组合框")->currentIndex(), static_cast<int>(CodePage::Auto));
  EXPECT_FALSE(Button("更新按钮")->isEnabled());
  // The setting's code page reads every field, and the choice of conversion starts at it.
  Open(Big5File(), SystemFileLayer(), CodePage::Gbk);
  // Forcing GBK shows different characters and a label noting that some bytes could not be read.
  EXPECT_EQ(Gbk(Edit("歌曲名2编辑框")->text()), Gb("锤ぱ"));
  EXPECT_EQ(Gbk(Find<QLabel>("读取编码标签")->text()), Gb("读取为：GBK（部分字节无法读取）"));
  EXPECT_EQ(Combo("转换编码组合框")->currentIndex(), static_cast<int>(CodePage::Gbk));
  // Text that carries its encoding needs no word about a reading.
  Open(BothTagsFile());
  // UTF-16 text carries its own encoding, so the label is empty.
  EXPECT_EQ(Find<QLabel>("读取编码标签")->text(), QString());
}

TEST_F(TagWindowTest, ConvertShowsTheChosenReadingAndUpdateWritesUnicode) {
  Open(Big5File(), SystemFileLayer(), CodePage::Gbk);
  Combo("转换编码组合框")->setCurrentIndex(static_cast<int>(CodePage::Big5));
  // Conversion reads the stored bytes again under Big5 and fills both groups' boxes, but writes
  // nothing.
  Button("转换编码按钮")->click();
  EXPECT_EQ(Gbk(Edit("歌曲名2编辑框")->text()), Gb("晴天"));
  EXPECT_EQ(Gbk(Edit("艺术家2编辑框")->text()), Gb("周杰倫"));
  EXPECT_EQ(Gbk(Edit("艺术家1编辑框")->text()), Gb("周杰倫"));
  EXPECT_EQ(Gbk(Find<QLabel>("读取编码标签")->text()), Gb("读取为：Big5"));
  EXPECT_TRUE(Button("更新按钮")->isEnabled());
  EXPECT_EQ(folder.Read("song.mp3"), Big5File()) << "shown, not yet saved";
  Update();
  // Writing both tags shows one box with both success lines.
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{Gb("ID3v1标签更新成功！\nID3v2标签更新成功！")}));  // one box
  const std::string now = folder.Read("song.mp3");
  // The ID3v2 frames are written back as UTF-16, and the picture frame is kept.
  EXPECT_NE(now.find(Frame23("TIT2", Utf16("晴天"))), std::string::npos);
  EXPECT_NE(now.find(Frame23("TPE1", Utf16("周杰倫"))), std::string::npos);
  EXPECT_NE(now.find(kPicture), std::string::npos);
  const FileTags back = Reread();
  EXPECT_EQ(back.id3v1.artist, Gb("周杰倫"));
  EXPECT_EQ(back.id3v1.year, "2003");
  // ID3v1 has no encoding field, so its text is stored as GBK and is read back as GBK.
  EXPECT_EQ(ReadingText(back), Gb("读取为：GBK"));  // ID3v1 holds GBK's two-byte forms now
}

TEST_F(TagWindowTest, ConvertUnderACodePageThatCannotReadSaysSo) {
  Open(Big5File());
  // The Big5 bytes cannot be read as UTF-8, so the conversion is refused with a message and the
  // window keeps both its text and its unchanged state.
  Combo("转换编码组合框")->setCurrentIndex(static_cast<int>(CodePage::Utf8));
  Button("转换编码按钮")->click();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].text.find(Gb("无法按 UTF-8 读取")), std::string::npos);
  EXPECT_EQ(Gbk(Edit("歌曲名2编辑框")->text()), Gb("晴天")) << "the boxes keep what they showed";
  EXPECT_FALSE(Button("更新按钮")->isEnabled());
}

TEST_F(TagWindowTest, Id3v1CharactersItCannotKeepAreTold) {
  Open(Audio(400));
  Check("ID3v1选择框")->click();
  // "ö" cannot be kept in ID3v1: it is dropped on write and named in the message, which gets the
  // Exclamation icon.
  Edit("歌曲名1编辑框")->setText(U("Björk 比约克"));
  Update();
  // One box: the outcome, then what the tag could not keep.
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text.rfind(Gb("ID3v1标签更新成功！\n"), 0), 0u) << dialogs.messages[0].text;
  EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Exclamation);
  EXPECT_NE(dialogs.messages[0].text.find(Gb("ö")), std::string::npos);
  EXPECT_EQ(Reread().id3v1.title, Gb("Bjrk 比约克"));
}

TEST_F(TagWindowTest, UpdatingBothTagsShowsOneSummary) {
  Open(BothTagsFile());
  Edit("歌曲名1编辑框")->setText(U("Rain"));
  Edit("歌曲名2编辑框")->setText(U("雨天"));
  Update();
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{Gb("ID3v1标签更新成功！\nID3v2标签更新成功！")});
  // With every character kept, the summary has no icon.
  EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::None);
  EXPECT_EQ(Reread().id3v2.title, Gb("雨天"));
}

// Escape with edits not yet written asks, as an editor does for an unsaved
// document: 是 writes and closes, 否 closes without writing, 取消 stays.
TEST_F(TagWindowTest, EscapeAsksBeforeDroppingEdits) {
  // Each answer to the Escape prompt: whether the window stays open, and which title is on disk
  // afterwards.
  const struct {
    MessageAnswer answer;
    bool stillOpen;
    const char* titleOnDisk;
  } cases[] = {
      {MessageAnswer::Cancel, true, "晴天"},
      {MessageAnswer::No, false, "晴天"},
      {MessageAnswer::Yes, false, "雨天"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    dialogs.messages.clear();
    Open(BothTagsFile());
    Edit("歌曲名2编辑框")->setText(U("雨天"));
    // The prompt takes exactly this one scripted answer.
    dialogs.answers = {c.answer};
    QTest::keyClick(Edit("歌曲名2编辑框"), Qt::Key_Escape);
    ASSERT_GE(dialogs.messages.size(), 1u);
    // The prompt offers Yes, No and Cancel.
    EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(window->isVisible(), c.stillOpen);
    EXPECT_EQ(Reread().id3v2.title, Gb(c.titleOnDisk));
    if (c.stillOpen) { EXPECT_EQ(Edit("歌曲名2编辑框")->text(), U("雨天")); }
  }

  // Nothing edited, or everything written: Escape closes without a word.
  for (bool edit : {false, true}) {
    dialogs.messages.clear();
    Open(BothTagsFile());
    if (edit) {
      Edit("歌曲名2编辑框")->setText(U("阴天"));
      Update();
      dialogs.messages.clear();
    }
    QTest::keyClick(Edit("歌曲名2编辑框"), Qt::Key_Escape);
    EXPECT_TRUE(dialogs.messages.empty()) << edit;
    EXPECT_FALSE(window->isVisible()) << edit;
  }
}

}  // namespace
}  // namespace velkaro
