/*
 * Checks FileDrop, which is attached to a window and reports dropped local files through a
 * callback as a list of DiskPath. Each test builds a window that holds an edit box and a plain
 * widget. It sends a drag-enter and then a drop through the Drop helper, and reads the paths the
 * callback collected in drops, turned into byte strings by test::BytesOf. The cases cover the
 * order of the paths, names whose bytes are not UTF-8, a drop onto an edit box, and drops that
 * carry no local file.
 */
#include "app/file_drop.h"

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "support/list_of.h"

namespace velkaro {
namespace {

struct FileDropTest : ::testing::Test {
  QWidget window;
  QLineEdit* edit = new QLineEdit(&window);
  QWidget* plain = new QWidget(&window);
  // One entry per drop the callback received, holding that drop's paths as byte strings in the
  // order given.
  std::vector<std::vector<std::string>> drops;

  void SetUp() override {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(edit);
    layout->addWidget(plain);
    // Installed once, on the window only; the edit-box test still expects the callback to fire
    // when the drop lands on that child.
    new FileDrop(&window, [this](const std::vector<DiskPath>& paths) { drops.push_back(test::BytesOf(paths)); });
  }

  // Sends a drag-enter and, when it was accepted, the drop; true when the drop was taken.
  static bool Drop(QWidget* target, const QMimeData& data) {
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // A refused drag-enter ends the exchange as a real drag would: no drop event is sent and false
    // is returned.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
  }
};

TEST_F(FileDropTest, FileUrlsArriveAsPathsInDropOrder) {
  QMimeData data;
  // The web URL sits between the two file URLs, so the two-path result shows it is skipped while
  // the others keep their order.
  data.setUrls({QUrl::fromLocalFile("/b/二.mp3"), QUrl("https://example.com/x.mp3"), QUrl::fromLocalFile("/a/folder")});
  EXPECT_TRUE(Drop(&window, data));
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0], (std::vector<std::string>{"/b/二.mp3", "/a/folder"}));
}

TEST_F(FileDropTest, NamesThatAreNotUtf8ArriveAsTheirBytes) {
  // As a file manager sends them: the bytes of the name percent-encoded.
  QMimeData data;
  // Set as raw text/uri-list data rather than through setUrls, so the percent escapes reach
  // FileDrop exactly as written here.
  data.setData("text/uri-list", "file:///tmp/x/gbk%C4%E3%BA%C3.txt\r\nfile:///tmp/%E4%BA%8C%20%FF.mp3\r\n");
  EXPECT_TRUE(Drop(&window, data));
  ASSERT_EQ(drops.size(), 1u);
  // Escapes that do not form UTF-8 come back as the same raw bytes, and %20 becomes a space.
  EXPECT_EQ(drops[0], (std::vector<std::string>{"/tmp/x/gbk\xC4\xE3\xBA\xC3.txt", "/tmp/二 \xFF.mp3"}));
}

TEST_F(FileDropTest, FilesDroppedOnAnEditBoxGoToTheListNotIntoTheBox) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile("/m/a.txt")});
  // Text is carried as well, so the empty box afterwards shows that the path was not pasted into
  // it.
  data.setText("/m/a.txt");
  EXPECT_TRUE(Drop(edit, data));
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(edit->text(), "");
}

TEST_F(FileDropTest, DropsWithoutLocalFilesAreNotTaken) {
  QMimeData text;
  text.setText("words");
  // Plain text gives no local path, so the drag-enter is refused; the web URL below is refused the
  // same way, and drops stays empty.
  EXPECT_FALSE(Drop(&window, text));
  QMimeData web;
  web.setUrls({QUrl("https://example.com/a.mp3")});
  EXPECT_FALSE(Drop(&window, web));
  EXPECT_TRUE(drops.empty());
}

}  // namespace
}  // namespace velkaro
