// Typing in a rule box over a list too long to preview at every key: the rows
// in view change at once, the rest follows, and a run never meets a part.
#include <QTest>
#include <string>

#include "app/rule_page.h"
#include "window_fixture.h"

namespace velkaro::test {
namespace {

// More rows past the view than the window computes while a key is pressed.
constexpr int kRows = 12000;

class LongListTypingTest : public WindowTest {
 protected:
  void Show() {
    w().app().settings().previewAll = 1;
    w().resize(900, 600);
    w().show();
    QApplication::setActiveWindow(&w());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
  }
  int LastRowInView() { return w().view()->rowAt(w().view()->viewport()->height() - 1); }
  QStringList NewNames() {
    QStringList out;
    for (int r = 0; r < w().model()->rowCount(); ++r) out << Cell(r, 1);
    return out;
  }
};

TEST_F(LongListTypingTest, RowsInViewShowTheNewNamesRightAfterTheKeyAndTheRestFollows) {
  Show();
  AutoPreview(true);
  Fill(kRows);
  const int lastInView = LastRowInView();
  ASSERT_GT(lastInView, 0);
  ASSERT_LT(lastInView, kRows / 2);

  QLineEdit* prefix = Box("文件名前缀编辑框");
  prefix->setFocus();
  QTest::keyClick(prefix, Qt::Key_X);
  for (int r : {0, lastInView}) EXPECT_EQ(Cell(r, 1), QString("x%1.jpg").arg(r)) << r;
  EXPECT_TRUE(w().PreviewOwed());

  // Once typing pauses, every row has what a whole preview gives.
  QTRY_VERIFY(!w().PreviewOwed());
  const QStringList completed = NewNames();
  EXPECT_EQ(completed.back(), QString("x%1.jpg").arg(kRows - 1));
  w().RunPreview(false);
  EXPECT_EQ(NewNames(), completed);
}

TEST_F(LongListTypingTest, ARunRightAfterAKeyGivesTheNamesOfTheWholePreview) {
  TempFolder dir;
  for (int i = 0; i < kRows; ++i) dir.Write("f" + std::to_string(i) + ".jpg", std::to_string(i));
  Show();
  AutoPreview(true);
  dialogs.folders.push_back(dir.path());
  w().AddFolder();
  ASSERT_EQ(w().model()->rowCount(), kRows);

  QLineEdit* prefix = Box("文件名前缀编辑框");
  prefix->setFocus();
  QTest::keyClick(prefix, Qt::Key_X);
  ASSERT_TRUE(w().PreviewOwed());
  QTest::keyClick(prefix, Qt::Key_R, Qt::ControlModifier);

  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, Gb("文件更名完毕！"));
  EXPECT_FALSE(w().PreviewOwed());
  for (int i : {0, 1, kRows / 2, kRows - 1}) {
    const std::string name = "x" + std::to_string(i) + ".jpg";
    EXPECT_TRUE(dir.Exists(name)) << name;
    EXPECT_EQ(dir.Read(name), std::to_string(i)) << name;
    EXPECT_EQ(Cell(i, 0), ToQString(name));
    EXPECT_EQ(Cell(i, 3), "更名成功") << i;
  }
  EXPECT_FALSE(dir.Exists("f0.jpg"));
}

}  // namespace
}  // namespace velkaro::test
