// The tag window's "简繁转换" (the ticked groups' text boxes converted, written
// by "更新" as an edit is) and "写入拼音排序" (the sort frames shown old and
// new, written once the user agrees).
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "tags/file_tags.h"
#include "tags/id3_fixtures.h"
#include "tags/id3v2_reader.h"
#include "tags/window/tag_window_fixture.h"

namespace velkaro {
namespace {

using namespace test;

// Builds a file whose ID3v2 version-3 tag holds simplified-script title, artist and album as
// UTF-16 frames plus kPicture, followed by audio and an ID3v1 block with romanised texts that give
// the script conversion nothing to change.
std::string SimplifiedFile() {
  return Tag(3,
             Frame23("TIT2", Utf16("头发乱了")) + Frame23("TPE1", Utf16("周杰伦")) +
                 Frame23("TALB", Utf16("叶惠美")) + kPicture,
             100) +
         Audio(500) + V1Block("Tou Fa", "Jay", "", "2003", "", 0, 5, 13);
}

class TagWindowChineseTest : public TagWindowFixture {
 protected:
  QString Text(const char* box) { return Find<QLineEdit>(box)->text(); }
  void Press(const char* button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }
};

TEST_F(TagWindowChineseTest, ConvertScriptFillsTheBoxesAndUpdateWritesThem) {
  Open(SimplifiedFile());
  const auto scripts = Find<QPushButton>("简繁转换按钮")->menu()->actions();
  // The menu must offer exactly four scripts, but only the action whose objectName is "繁體（台灣）" is
  // triggered below.
  ASSERT_EQ(scripts.size(), 4);
  Find<QAction>("繁體（台灣）")->trigger();
  EXPECT_EQ(Text("歌曲名2编辑框"), U("頭髮亂了"));
  EXPECT_EQ(Text("艺术家2编辑框"), U("周杰倫"));
  EXPECT_EQ(Text("专辑2编辑框"), U("葉惠美"));
  EXPECT_EQ(Text("歌曲名1编辑框"), U("Tou Fa"));
  EXPECT_TRUE(window->unsaved());
  // Comparing the whole file with its builder's bytes shows that triggering the action only
  // changed the boxes and did not write to disk.
  EXPECT_EQ(folder.Read("song.mp3"), SimplifiedFile());  // nothing written before "更新"
  EXPECT_TRUE(dialogs.messages.empty());

  Press("更新按钮");
  // The tags are read straight from disk and compared with Gb texts, so the reader returns
  // GB-encoded strings.
  const FileTags tags = ReadFileTags(DiskPath(path));
  EXPECT_EQ(tags.id3v2.title, Gb("頭髮亂了"));
  EXPECT_EQ(tags.id3v2.artist, Gb("周杰倫"));
  EXPECT_EQ(tags.id3v1.title, "Tou Fa");
  EXPECT_NE(folder.Read("song.mp3").find(kPicture), std::string::npos);

  // Converted already: nothing left to convert is said, and nothing marked.
  dialogs.messages.clear();
  // The tags are now traditional script, so a second trigger finds nothing to change; it shows one
  // message and does not mark the window unsaved.
  Find<QAction>("繁體（台灣）")->trigger();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, Gb("标签中没有需要转换为繁體（台灣）的文字。"));
  EXPECT_FALSE(window->unsaved());
}

TEST_F(TagWindowChineseTest, PinyinSortShowsOldAndNewAndWritesOnYes) {
  Open(SimplifiedFile());
  // The queued No answers the confirmation that the first press shows.
  dialogs.answers.push_back(MessageAnswer::No);
  Press("写入拼音排序按钮");
  ASSERT_EQ(dialogs.messages.size(), 1u);
  // The confirmation lists artist, album and title sort in that order, each with its old value
  // (（无） when the frame is absent) and the romanised value to be written.
  EXPECT_EQ(dialogs.messages[0].text, Gb("将写入 ID3v2 排序字段：\n艺术家排序=（无） → Zhou Jie Lun\n"
                                         "专辑排序=（无） → Ye Hui Mei\n歌曲名排序=（无） → Tou Fa Luan Le\n是否继续？"));
  EXPECT_EQ(folder.Read("song.mp3"), SimplifiedFile());

  Press("写入拼音排序按钮");  // answered Yes
  // Three messages: the refused confirmation, the second confirmation, then the success notice at
  // index 2.
  ASSERT_EQ(dialogs.messages.size(), 3u);
  EXPECT_EQ(dialogs.messages[2].text, Gb("ID3v2标签更新成功！"));
  const std::string after = folder.Read("song.mp3");
  EXPECT_EQ(ReadId3v2Frame(after, "TSOP"), "Zhou Jie Lun");
  EXPECT_EQ(ReadId3v2Frame(after, "TSOT"), "Tou Fa Luan Le");
  EXPECT_NE(after.find(kPicture), std::string::npos);
  // The last 128 bytes are the ID3v1 block, which writing the sort frames leaves byte for byte as
  // built.
  EXPECT_EQ(after.substr(after.size() - 128), SimplifiedFile().substr(SimplifiedFile().size() - 128));
}

TEST_F(TagWindowChineseTest, PinyinSortWaitsForUnsavedEditsAndNeedsAnId3v2Tag) {
  Open(SimplifiedFile());
  // setText alone makes the window unsaved, so the sort button refuses before it asks and writes
  // nothing.
  Find<QLineEdit>("艺术家2编辑框")->setText(U("蔡依林"));
  Press("写入拼音排序按钮");
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, Gb("请先按“更新”保存修改，再写入拼音排序。"));
  EXPECT_EQ(folder.Read("song.mp3"), SimplifiedFile());

  // A file with only an ID3v1 block, opened again under the same name in the same folder, which
  // has no ID3v2 tag to take sort frames.
  const std::string v1Only = Audio(400) + V1Block("Qing Tian", "Jay", "", "2003", "", 0, 1, 13);
  Open(v1Only);
  dialogs.messages.clear();
  Press("写入拼音排序按钮");
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].text.find(Gb("排序字段只能写入 ID3v2 标签")), std::string::npos);
  EXPECT_EQ(folder.Read("song.mp3"), v1Only);
}

}  // namespace
}  // namespace velkaro
