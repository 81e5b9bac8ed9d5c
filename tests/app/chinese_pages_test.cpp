// The pages "简繁转换" and "拼音": each choice previews at once, and a run
// renames and undoes like every rule.
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "app/main_toolbar.h"
#include "window_fixture.h"

namespace velkaro::test {
namespace {

class ChinesePagesTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // With automatic preview on, a change to any control refreshes the new-name column without a
    // Preview press, which every check below relies on.
    AutoPreview(true);
    std::vector<FileOnDisk> files;
    for (const char* n : {"周杰伦 - 晴天.mp3", "头发.mp3", "Live.flac"}) {
      // Each file holds its own name as content.
      dir.Write(n, n);
      files.push_back(FileAt(dir.path(), n));
    }
    w().AppendItems(files);
  }
  QStringList NewNames() {
    QStringList out;
    // Column 1 holds each row's previewed new name.
    for (int r = 0; r < w().app().list().count(); ++r) out << Cell(r, 1);
    return out;
  }
  TempFolder dir;
};

TEST_F(ChinesePagesTest, ScriptChoicesPreviewAtOnce) {
  auto* tabs = Find<QTabWidget>("选择夹");
  EXPECT_EQ(tabs->tabText(MainWindow::ChineseTab), "简繁转换");
  auto* to = Find<QComboBox>("简繁转换组合框");
  QStringList choices;
  for (int i = 0; i < to->count(); ++i) choices << to->itemText(i);
  EXPECT_EQ(choices, (QStringList{"简体", "繁體", "繁體（台灣）", "繁體（香港）"}));

  tabs->setCurrentIndex(MainWindow::ChineseTab);
  // The page's first choice leaves names that are already simplified as they were.
  EXPECT_EQ(NewNames(), (QStringList{"周杰伦 - 晴天.mp3", "头发.mp3", "Live.flac"}));
  to->setCurrentIndex(to->findText("繁體（台灣）"));
  // Only the characters that differ between scripts change, and the Latin name stays as it is.
  EXPECT_EQ(NewNames(), (QStringList{"周杰倫 - 晴天.mp3", "頭髮.mp3", "Live.flac"}));

  w().OnToolbarButton(MainToolbar::Rename);
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(dir.path() + "頭髮.mp3")));
  w().OnToolbarButton(MainToolbar::Undo);
  // Undo brings back the simplified name and removes the converted one.
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(dir.path() + "头发.mp3")));
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(dir.path() + "頭髮.mp3")));
}

TEST_F(ChinesePagesTest, PinyinStylesAndSeparatorPreviewAtOnce) {
  auto* tabs = Find<QTabWidget>("选择夹");
  EXPECT_EQ(tabs->tabText(MainWindow::PinyinTab), "拼音");
  tabs->setCurrentIndex(MainWindow::PinyinTab);
  EXPECT_TRUE(Find<QRadioButton>("全拼单选框")->isChecked());
  // Full pinyin capitalises each syllable and joins them without a separator, while " - " and the
  // extension pass through.
  EXPECT_EQ(NewNames(), (QStringList{"ZhouJieLun - QingTian.mp3", "TouFa.mp3", "Live.flac"}));
  Find<QRadioButton>("拼音首字母单选框")->click();
  EXPECT_EQ(NewNames(), (QStringList{"ZJL - QT.mp3", "TF.mp3", "Live.flac"}));
  QTest::keyClicks(Box("拼音分隔符编辑框"), "_");
  // The separator goes only between syllables of one word, never around the existing " - ".
  EXPECT_EQ(NewNames(), (QStringList{"Z_J_L - Q_T.mp3", "T_F.mp3", "Live.flac"}));
  Find<QRadioButton>("全拼单选框")->click();
  EXPECT_EQ(NewNames(), (QStringList{"Zhou_Jie_Lun - Qing_Tian.mp3", "Tou_Fa.mp3", "Live.flac"}));
}

}  // namespace
}  // namespace velkaro::test
