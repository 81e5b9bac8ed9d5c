/*
 * Implements the Dialogs interface with Qt's modal widgets over parent_: message boxes, a folder
 * picker, a multi-file picker, and the font and colour dialogs. Each call maps the program's own
 * enums and types to Qt's and back, and a cancelled dialog becomes nullopt or an empty list. Both
 * file dialogs pass through FitDetailColumns before exec, which enlarges the window and sizes the
 * detail view's columns to their contents.
 */
#include "app/qt_dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QStringList>
#include <QTreeView>

#include "app/list_font.h"
#include "core/app_settings.h"
#include "platform/window/qt_text.h"

namespace velkaro {
namespace {

// Room for the Chinese type names and dates in the file dialogs' detail view.
const QSize kRoomyDialog(760, 460);

// Qt's own file dialog (not a desktop's native one) sized so that its
// columns show whole names, types and dates.
void FitDetailColumns(QFileDialog& dialog) {
  // expandedTo keeps the larger value in each dimension, so a size hint of 600×500 becomes
  // 760×500.
  dialog.resize(dialog.sizeHint().expandedTo(kRoomyDialog));
  // When no child of that name is found, only the size change applies.
  auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!details) return;
  // Every column as wide as its texts (the header may not have its columns
  // yet); the last one takes what is left.
  details->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  details->header()->setStretchLastSection(true);
}

}  // namespace

MessageAnswer QtDialogs::Message(const std::string& text, const std::string& title, MessageIcon icon,
                                 MessageButtons buttons) {
  QMessageBox box(parent_);
  box.setWindowTitle(ToQString(title));
  box.setText(ToQString(text));
  switch (icon) {
    case MessageIcon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case MessageIcon::Exclamation:
      box.setIcon(QMessageBox::Warning);
      break;
    case MessageIcon::Error:
      box.setIcon(QMessageBox::Critical);
      break;
    case MessageIcon::Question:
      box.setIcon(QMessageBox::Question);
      break;
    case MessageIcon::None:
      break;
  }
  switch (buttons) {
    case MessageButtons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case MessageButtons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case MessageButtons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case MessageButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      // With Cancel as the escape button, Esc and the window's close button both answer Cancel.
      box.setEscapeButton(QMessageBox::Cancel);
      break;
  }
  switch (box.exec()) {
    case QMessageBox::Yes:
      return MessageAnswer::Yes;
    case QMessageBox::No:
      return MessageAnswer::No;
    case QMessageBox::Cancel:
      return MessageAnswer::Cancel;
    // Ok also lands here, giving Ok for the Ok and OkCancel boxes. A YesNo box closed without an
    // answer counts as No.
    default:
      if (buttons == MessageButtons::YesNoCancel) return MessageAnswer::Cancel;  // closed without an answer
      return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
  }
}

std::optional<DiskPath> QtDialogs::ChooseFolder(const std::string& title, const DiskPath& startFolder) {
  // An empty start folder passes an empty QString, which leaves the starting directory to Qt.
  QFileDialog dialog(parent_, ToQString(title), startFolder.empty() ? QString() : PathToQString(startFolder));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  FitDetailColumns(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString folder = dialog.selectedFiles().front();
  if (folder.isEmpty()) return std::nullopt;
  std::string disk = PathFromQString(folder).bytes();
  // The returned folder always ends in '/', so "/music" becomes "/music/".
  if (disk.back() != '/') disk.push_back('/');
  return DiskPath(std::move(disk));
}

std::vector<DiskPath> QtDialogs::OpenFiles(const std::string& title, const DiskPath& startFolder,
                                              const std::vector<FileFilter>& filters) {
  QStringList nameFilters;
  for (const FileFilter& f : filters) {
    QStringList patterns;
    for (const std::string& p : f.patterns) patterns << ToQString(p);
    // Each filter becomes Qt's "label (patterns)" form. For example, label 图片 with *.jpg and *.png
    // gives "图片 (*.jpg *.png)", and the filters are joined by ";;".
    nameFilters << ToQString(f.label) + " (" + patterns.join(' ') + ")";
  }
  // A label already names its patterns ("文本文件(*.txt)"): show it as it stands.
  QFileDialog dialog(parent_, ToQString(title), PathToQString(startFolder), nameFilters.join(";;"));
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  FitDetailColumns(dialog);
  QStringList picked;
  // A cancelled dialog leaves picked empty, so the caller gets an empty vector.
  if (dialog.exec() == QDialog::Accepted) picked = dialog.selectedFiles();
  std::vector<DiskPath> paths;
  for (const QString& p : picked) paths.push_back(PathFromQString(p));
  return paths;
}

std::optional<FontChoice> QtDialogs::ChooseFont(const FontChoice& initial) {
  QFont start = ListFont(initial.name, initial.size);
  start.setBold(initial.bold);
  start.setItalic(initial.italic);
  bool ok = false;
  QFont font = QFontDialog::getFont(&ok, start, parent_);
  if (!ok) return std::nullopt;
  // pointSize is -1 for a font whose size is set in pixels, and that value is passed on unchanged.
  return FontChoice{FromQString(font.family()), font.pointSize(), font.bold(), font.italic()};
}

std::optional<uint32_t> QtDialogs::ChooseColour(uint32_t initial) {
  // The packed colour is split into red, green and blue for the dialog. A cancelled dialog returns
  // an invalid QColor, which becomes nullopt.
  QColor colour = QColorDialog::getColor(QColor(RedOf(initial), GreenOf(initial), BlueOf(initial)), parent_);
  if (!colour.isValid()) return std::nullopt;
  return ColourOf(colour.red(), colour.green(), colour.blue());
}

}  // namespace velkaro
