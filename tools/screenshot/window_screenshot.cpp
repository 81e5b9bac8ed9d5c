// Pictures of the windows for the documentation, taken on a real display
// (xvfb-run). Renders the main window with a folder of photos numbered on
// the "常规" page, and the MP3 tag window of a file without tags, in the
// desktop's light palette or a dark Fusion palette, at the desktop font's
// size or the one given in points:
//   window_screenshot OUT.png [--dark] [--point-size N] [--tag-window TAG.png]
// Scale factors come from the environment (QT_SCALE_FACTOR=2).
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QLineEdit>
#include <QPalette>
#include <QStyleFactory>
#include <QThread>
#include <QTimer>
#include <fstream>
#include <iostream>

#include "app/main_window.h"
#include "app/qt_chinese.h"
#include "platform/codepage.h"
#include "support/scripted_dialogs.h"
#include "tags/window/tag_window.h"

namespace {

void UseDarkPalette() {
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(53, 53, 53));
  dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
  dark.setColor(QPalette::Base, QColor(35, 35, 35));
  dark.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
  dark.setColor(QPalette::ToolTipBase, QColor(25, 25, 25));
  dark.setColor(QPalette::ToolTipText, QColor(230, 230, 230));
  dark.setColor(QPalette::Text, QColor(230, 230, 230));
  dark.setColor(QPalette::Button, QColor(53, 53, 53));
  dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
  dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
  dark.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
  dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(127, 127, 127));
  dark.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
  dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(127, 127, 127));
  QApplication::setPalette(dark);
}

void Touch(const QString& path) { std::ofstream(path.toStdString(), std::ios::binary); }

// Lets the window settle on the display before it is grabbed.
void Settle() {
  for (int i = 0; i < 20; ++i) {
    QApplication::processEvents();
    QThread::msleep(25);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  if (args.isEmpty()) {
    std::cerr << "usage: window_screenshot OUT.png [--dark] [--point-size N] [--tag-window TAG.png]\n";
    return 2;
  }
  const QString out = args.takeFirst();
  QString tagOut;
  bool dark = false;
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == "--dark") dark = true;
    if (args[i] == "--tag-window" && i + 1 < args.size()) tagOut = args[++i];
    if (args[i] == "--point-size" && i + 1 < args.size()) {
      QFont font = QApplication::font();
      font.setPointSize(args[++i].toInt());
      QApplication::setFont(font);
    }
  }
  if (dark) UseDarkPalette();
  velkaro::LoadQtChineseTexts();

  // A fixed, readable folder: it shows in the list's 路径 column.
  QDir root(QDir::temp().filePath(QString::fromUtf8("velkaro-示例")));
  root.removeRecursively();
  root.mkpath(".");
  root.mkpath(QString::fromUtf8("照片"));
  root.mkpath("settings");
  const QString photos = root.filePath(QString::fromUtf8("照片"));
  for (int i = 1; i <= 9; ++i) Touch(photos + QString("/IMG_%1.JPG").arg(4000 + i * 7));
  for (const char* name : {"阿明.jpg", "北京.jpg", "李四.jpg", "张三.jpg", "Éclair.jpg"})
    Touch(photos + "/" + QString::fromUtf8(name));
  {
    std::ofstream config((root.filePath("settings") + "/config.ini").toStdString(), std::ios::binary);
    // GB18030 of "[预览选项]\n自动预览=开\n全部预览=开\n"
    config << "[\xd4\xa4\xc0\xc0\xd1\xa1\xcf\xee]\n\xd7\xd4\xb6\xaf\xd4\xa4\xc0\xc0=\xbf\xaa\n"
              "\xc8\xab\xb2\xbf\xd4\xa4\xc0\xc0=\xbf\xaa\n";
  }

  velkaro::ScriptedDialogs dialogs;
  velkaro::MainWindow window(dialogs, (root.filePath("settings") + "/").toStdString());
  window.AddGivenPaths({velkaro::DiskPath((photos + "/").toStdString())});
  // Wide enough for the five columns; never below what the font needs.
  window.resize(window.minimumSize().expandedTo(QSize(900, 520)));
  window.show();
  Settle();
  auto type = [&](const char* box, const char* text) {
    window.findChild<QLineEdit*>(QString::fromUtf8(box))->setText(QString::fromUtf8(text));
  };
  type("文件名编辑框", "假期_");
  type("文件名位数调节编辑框", "3");
  type("起始量编辑框", "1");
  Settle();
  if (!window.grab().save(out)) return 1;
  std::cout << "wrote " << out.toStdString() << "\n";

  if (!tagOut.isEmpty()) {
    const QString song = photos + "/song.mp3";
    Touch(song);
    velkaro::TagWindow tags(velkaro::DiskPath(song.toStdString()),
                            velkaro::Utf8ToGb18030(velkaro::Utf8(song.toStdString())).value_or(velkaro::Gb18030()),
                            dialogs, &window);
    if (!tags.Load()) return 1;
    tags.show();
    Settle();
    if (!tags.grab().save(tagOut)) return 1;
    std::cout << "wrote " << tagOut.toStdString() << " (" << tags.width() << " x " << tags.height() << " at scale "
              << tags.devicePixelRatioF() << ")\n";
  }
  window.close();
  root.removeRecursively();
  return 0;
}
