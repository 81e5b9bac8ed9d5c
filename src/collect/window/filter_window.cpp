/*
 * A dialog that collects one filter run's settings: the operation, filtering by extension or by
 * contained text, and whether to close afterwards. OK reads the controls into FilterSettings and
 * checks them. A failed check shows a message through dialogs_ and leaves the dialog open. A
 * passing one calls run_ under a wait cursor and then accepts if the close box was ticked.
 */
#include "collect/window/filter_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/window/qt_text.h"
#include "platform/window/wait_cursor.h"

namespace velkaro {
namespace {

// Suggestions only: the box is editable, so any other extension can be typed.
const char* const kExtensions[] = {"txt", "mp3", "jpg", "bmp", "gif", "jpeg", "wav", "wma",
                                   "fla", "swf", "rm",  "avi", "htm", "html", "doc", "ppt"};

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Returns the same pointer so that each widget is created and named in one expression.
template <typename W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(U(name));
  return widget;
}

// Typing in the editable box keeps no item chosen unless the text is one of them.
int ChosenItem(const QComboBox* box) { return box->findText(box->currentText()); }

}  // namespace

FilterWindow::FilterWindow(FilterRun run, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), run_(std::move(run)), dialogs_(dialogs) {
  setObjectName("FilterWindow");
  setWindowTitle(U("过滤设置"));

  auto* operationLabel = Named(new QLabel(U("操作方式："), this), "标签1");
  operation_ = Named(new QComboBox(this), "操作方式组合框");
  // NoInsert keeps typed text out of the items, so ChosenItem gives -1 for text that matches no
  // item.
  operation_->setEditable(true);
  operation_->setInsertPolicy(QComboBox::NoInsert);
  operation_->addItems({U("删除"), U("保留")});
  operation_->setCurrentIndex(0);

  byExtension_ = Named(new QRadioButton(U("扩展名"), this), "扩展名单选框");
  byExtension_->setChecked(true);
  extension_ = Named(new QComboBox(this), "扩展名组合框");
  extension_->setEditable(true);
  extension_->setInsertPolicy(QComboBox::NoInsert);
  for (const char* ext : kExtensions) extension_->addItem(U(ext));
  // The extension box starts with no item chosen and an empty edit text.
  extension_->setCurrentIndex(-1);
  extension_->setEditText(QString());

  byText_ = Named(new QRadioButton(U("包含内容"), this), "包含内容单选框");
  text_ = Named(new QLineEdit(this), "包含内容编辑框");
  // Screen readers name the boxes after the choice beside them.
  operationLabel->setBuddy(operation_);
  extension_->setAccessibleName(U("扩展名"));
  text_->setAccessibleName(U("包含内容"));

  closeAfter_ = Named(new QCheckBox(U("过滤完成后关闭对话框"), this), "过滤完成后关闭对话框选择框");
  closeAfter_->setChecked(true);

  auto* ok = Named(new QPushButton(U("确定"), this), "确定按钮");
  // Enter in the dialog triggers OK.
  ok->setDefault(true);
  auto* cancel = Named(new QPushButton(U("取消"), this), "取消按钮");

  auto* grid = new QGridLayout;
  grid->addWidget(operationLabel, 0, 0);
  grid->addWidget(operation_, 0, 1);
  grid->addWidget(byExtension_, 1, 0);
  grid->addWidget(extension_, 1, 1);
  grid->addWidget(byText_, 2, 0);
  // The text field spans columns 1 and 2, and only column 2 stretches, so extra width goes to the
  // text field while the extension box keeps at least 90 pixels.
  grid->addWidget(text_, 2, 1, 1, 2);
  grid->addWidget(closeAfter_, 3, 0, 1, 3);
  grid->setColumnStretch(2, 1);
  grid->setColumnMinimumWidth(1, 90);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addStretch();
  layout->addLayout(buttons);
  resize(348, 189);

  // Both boxes start enabled; a click on either mode greys the other one's box.
  connect(byExtension_, &QRadioButton::clicked, this, [this] {
    text_->setEnabled(false);
    extension_->setEnabled(true);
  });
  connect(byText_, &QRadioButton::clicked, this, [this] {
    extension_->setEnabled(false);
    text_->setEnabled(true);
  });
  connect(ok, &QPushButton::clicked, this, &FilterWindow::OnFilterOk);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Both texts are read whatever the mode; only the checked radio button decides which one the mode
// names.
FilterSettings FilterWindow::ReadSettings() const {
  FilterSettings s;
  // An item index: 0 or 1, or -1 when the typed text is neither item.
  s.operation = ChosenItem(operation_);
  s.mode = byText_->isChecked() ? FilterMode::ContainedText : FilterMode::Extension;
  // currentText includes text typed into the box, not only a chosen item.
  s.extension = FromQString(extension_->currentText());
  s.containedText = FromQString(text_->text());
  s.closeAfter = closeAfter_->isChecked();
  return s;
}

void FilterWindow::OnFilterOk() {
  FilterSettings settings = ReadSettings();
  FilterCheck check = CheckFilterSettings(settings);
  if (check != FilterCheck::Ok) {
    // Returns without running, so the user can correct the inputs in the still-open dialog.
    dialogs_.Message(FilterCheckMessage(check), FilterMessageTitle(), MessageIcon::Exclamation, MessageButtons::Ok);
    return;
  }
  {
    // The cursor is restored when this block ends, before accept closes the dialog.
    WaitCursor wait;
    run_(settings);
  }
  if (settings.closeAfter) accept();
}

}  // namespace velkaro
