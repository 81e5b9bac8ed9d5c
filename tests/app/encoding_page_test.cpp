// Legacy names in the list, and the page "文件名编码" that converts them to UTF-8.
#include <QComboBox>
#include <QTabWidget>

#include <map>

#include "app/main_toolbar.h"
#include "core/row_status.h"
#include "platform/file_system.h"
#include "window_fixture.h"

namespace velkaro::test {
namespace {

class EncodingPageTest : public WindowTest {
 protected:
  // Each file holds its own name as content, so Disk() can show after a rename which content ended
  // up under which name.
  void SetUp() override {
    WindowTest::SetUp();
    AutoPreview(true);
    std::vector<FileOnDisk> files;
    for (const std::string& n : kNames) {
      dir.Write(n, n);
      files.push_back(FileAt(dir.path(), n));
    }
    w().AppendItems(files);
  }
  QString Tip(int row, int column) { return w().model()->index(row, column).data(Qt::ToolTipRole).toString(); }
  QStringList Column(int column) {
    QStringList out;
    for (int r = 0; r < w().app().list().count(); ++r) out << Cell(r, column);
    return out;
  }
  // Maps each name in the folder to its content, read from disk.
  std::map<std::string, std::string> Disk() {
    std::map<std::string, std::string> files;
    const auto entries = ListFolder(dir.path());
    for (const DirEntry& e : *entries) files[e.name] = dir.Read(e.name);
    return files;
  }

  // 你好.txt in GBK, naïve doc.txt in Latin-1, a UTF-8 name, and a byte Big5 does not read.
  const std::vector<std::string> kNames = {"\xC4\xE3\xBA\xC3.txt", "na\xEFve doc.txt", "歌.mp3", "x\xFF.txt"};
  TempFolder dir;
};

TEST_F(EncodingPageTest, LegacyNamesShowDecodedAndMarked) {
  // Each name that is not UTF-8 shows decoded, with the code page it was read as in brackets; the
  // UTF-8 name shows plainly.
  EXPECT_EQ(Column(0), (QStringList{"你好.txt 〔GBK〕", "naïve doc.txt 〔Latin-1〕", "歌.mp3", "xÿ.txt 〔Latin-1〕"}));
  EXPECT_TRUE(Tip(0, 0).contains("GBK")) << Tip(0, 0).toStdString();
  EXPECT_TRUE(Tip(0, 0).contains("文件名编码"));
  // A UTF-8 name has no tooltip.
  EXPECT_EQ(Tip(2, 0), "");
}

TEST_F(EncodingPageTest, ThePagePreviewsAndRunsLikeEveryRule) {
  auto* tabs = Find<QTabWidget>("选择夹");
  EXPECT_EQ(tabs->tabText(MainWindow::EncodingTab), "文件名编码");
  auto* from = Find<QComboBox>("文件名编码组合框");
  QStringList choices;
  for (int i = 0; i < from->count(); ++i) choices << from->itemText(i);
  EXPECT_EQ(choices, (QStringList{"自动", "GBK", "Big5", "Latin-1", "Shift-JIS", "EUC-KR", "Windows-1251"}));

  tabs->setCurrentIndex(MainWindow::EncodingTab);
  // On this page the automatic choice previews every name as UTF-8.
  EXPECT_EQ(Column(1), (QStringList{"你好.txt", "naïve doc.txt", "歌.mp3", "xÿ.txt"}));

  // Another code page previews at once; a name it cannot read is marked with the reason.
  from->setCurrentIndex(from->findText("Big5"));
  // Big5 reads the first two names differently and cannot read the last one, which leaves its cell
  // empty.
  EXPECT_EQ(Column(1), (QStringList{"斕疑.txt", "na鴳e doc.txt", "歌.mp3", ""}));
  EXPECT_EQ(Tip(3, 1), ToQString(NameTroubleText(NameTrouble::NoReading)));

  from->setCurrentIndex(from->findText("自动"));
  w().OnToolbarButton(MainToolbar::Rename);
  // The run uses the automatic choice again, and all four rows succeed, the UTF-8 one included.
  EXPECT_EQ(Column(3), (QStringList{"更名成功", "更名成功", "更名成功", "更名成功"}));
  // Each name on disk is now UTF-8 and still holds its original content, so no two files were
  // swapped.
  EXPECT_EQ(Disk(),
            (std::map<std::string, std::string>{
                {"你好.txt", kNames[0]}, {"naïve doc.txt", kNames[1]}, {"歌.mp3", kNames[2]}, {"xÿ.txt", kNames[3]}}));
  // The old-name column now shows the converted names with no marks.
  EXPECT_EQ(Column(0), (QStringList{"你好.txt", "naïve doc.txt", "歌.mp3", "xÿ.txt"}));

  w().OnToolbarButton(MainToolbar::Undo);
  std::map<std::string, std::string> before;
  for (const std::string& n : kNames) before[n] = n;
  // Undo restores every legacy byte name on disk.
  EXPECT_EQ(Disk(), before);
  // The restored row is marked with its code page again.
  EXPECT_EQ(Cell(0, 0), "你好.txt 〔GBK〕");
}

}  // namespace
}  // namespace velkaro::test
