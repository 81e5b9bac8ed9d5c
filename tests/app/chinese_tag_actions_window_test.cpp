// The MP3 page's "简繁转换" and "写入拼音排序": each file's texts old and new
// shown in the "新文件名" column, a question, then the writing with an
// outcome per row and one summary.
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "tags/file_tags.h"
#include "tags/id3_fixtures.h"
#include "tags/id3v2_reader.h"
#include "window_fixture.h"

namespace velkaro::test {
namespace {

// A version-3 ID3v2 tag with title, artist and album in UTF-16 frames, followed by audio; it has
// no sort frames, so each sort shows as none.
const std::string kSimplified =
    Tag(3, Frame23("TIT2", Utf16("晴天")) + Frame23("TPE1", Utf16("周杰伦")) + Frame23("TALB", Utf16("叶惠美")), 64) +
    Audio(300);
// Audio with only an ID3v1 block, which both actions skip because they work on ID3v2 tags.
const std::string kV1Only = Audio(300) + V1Block("Sunny Day", "Jay Chou", "", "2003", "", 0, 1, 13);

class ChineseTagActionsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    dir.Write("jay.mp3", kSimplified);
    dir.Write("v1.mp3", kV1Only);
    dir.Write("cover.jpg", "x");
    w().AppendItems({FileAt(dir.path(), "jay.mp3"), FileAt(dir.path(), "v1.mp3"), FileAt(dir.path(), "cover.jpg")});
    // Switches to tab 4, where the buttons for the tag actions are.
    w().tabs()->setCurrentIndex(4);
    w().show();
  }
  TempFolder dir;
};

TEST_F(ChineseTagActionsTest, PinyinSortPreviewsOldAndNewThenWritesOnYes) {
  // The queued No turns down the question, so this click only previews, and the file must stay
  // byte for byte as written.
  dialogs.answers.push_back(MessageAnswer::No);
  QTest::mouseClick(Find<QPushButton>("写入拼音排序"), Qt::LeftButton);
  EXPECT_EQ(Cell(0, 1), QString::fromUtf8("艺术家排序=（无） → Zhou Jie Lun; 专辑排序=（无） → Ye Hui Mei; "
                                          "歌曲名排序=（无） → Qing Tian"));
  // Every skipped row states its reason: no ID3v2 tag, or not an MP3.
  EXPECT_EQ(Cell(1, 1), QString::fromUtf8("跳过：无ID3v2标签"));
  EXPECT_EQ(Cell(2, 1), QString::fromUtf8("跳过：非MP3文件"));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].text.find(Gb("写入 1 个文件，跳过 2 个")), std::string::npos);
  EXPECT_EQ(dir.Read("jay.mp3"), kSimplified);

  QTest::mouseClick(Find<QPushButton>("写入拼音排序"), Qt::LeftButton);  // answered Yes
  // Column 4 receives the outcome of the write for each row.
  EXPECT_EQ(Cell(0, 4), QString::fromUtf8("拼音排序已写入"));
  EXPECT_EQ(Cell(1, 4), QString::fromUtf8("无ID3v2标签，未写入"));
  EXPECT_EQ(Cell(2, 4), QString::fromUtf8("非MP3文件"));
  // Three messages by now: the first question, the second question and the summary.
  ASSERT_EQ(dialogs.messages.size(), 3u);
  EXPECT_EQ(dialogs.messages[2].text, Gb("拼音排序写入完成：写入 1 个，失败 0 个，跳过 2 个。"));
  EXPECT_EQ(ReadId3v2Frame(dir.Read("jay.mp3"), "TSOP"), "Zhou Jie Lun");
  // The skipped file is left byte for byte as it was.
  EXPECT_EQ(dir.Read("v1.mp3"), kV1Only);

  // Written already: a second preview finds nothing to write.
  dialogs.answers.push_back(MessageAnswer::No);
  QTest::mouseClick(Find<QPushButton>("写入拼音排序"), Qt::LeftButton);
  EXPECT_EQ(Cell(0, 1), QString::fromUtf8("无需写入"));
}

TEST_F(ChineseTagActionsTest, ConvertScriptOffersFourScriptsPreviewsAndWrites) {
  const QList<QAction*> scripts = Find<QPushButton>("标签简繁转换按钮")->menu()->actions();
  // The menu offers four scripts, from simplified to the Hong Kong form.
  ASSERT_EQ(scripts.size(), 4);
  EXPECT_EQ(scripts[0]->text(), QString::fromUtf8("简体"));
  EXPECT_EQ(scripts[3]->text(), QString::fromUtf8("繁體（香港）"));
  dialogs.answers.push_back(MessageAnswer::No);
  Find<QAction>("繁體")->trigger();
  // The title reads the same in both scripts, so only the artist and the album are listed.
  EXPECT_EQ(Cell(0, 1), QString::fromUtf8("艺术家=周杰伦 → 周杰倫; 专辑=叶惠美 → 葉惠美"));
  // The ID3v1-only file has nothing to convert.
  EXPECT_EQ(Cell(1, 1), QString::fromUtf8("无需转换"));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].text.find(Gb("转换为繁體：转换 1 个文件，跳过 2 个")), std::string::npos);
  EXPECT_EQ(dir.Read("jay.mp3"), kSimplified);

  Find<QAction>("繁體")->trigger();  // answered Yes
  EXPECT_EQ(Cell(0, 4), QString::fromUtf8("标签已简繁转换"));
  ASSERT_EQ(dialogs.messages.size(), 3u);
  EXPECT_EQ(dialogs.messages[2].text, Gb("标签简繁转换完成：转换 1 个，失败 0 个，跳过 2 个。"));
  const FileTags tags = ReadFileTags(dir.disk("jay.mp3"));
  // Read back through the tag reader: the artist is now traditional, and the title is unchanged.
  EXPECT_EQ(tags.id3v2.artist, Gb("周杰倫"));
  EXPECT_EQ(tags.id3v2.title, Gb("晴天"));
}

}  // namespace
}  // namespace velkaro::test
