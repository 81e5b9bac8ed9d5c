/*
 * Declares QtDialogs, the Qt implementation of the Dialogs interface; each of its dialogs is modal
 * over the widget it holds. The parent is kept in a QPointer, so once that widget is deleted it
 * reads as null and later dialogs open with no parent.
 */
#pragma once
#include <QPointer>
#include <QWidget>

#include "platform/dialogs.h"

namespace velkaro {

// The real dialogs, modal over parent.
class QtDialogs : public Dialogs {
 public:
  explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void setParent(QWidget* parent) { parent_ = parent; }

  MessageAnswer Message(const std::string& text, const std::string& title, MessageIcon icon,
                        MessageButtons buttons) override;
  std::optional<DiskPath> ChooseFolder(const std::string& title, const DiskPath& startFolder) override;
  std::vector<DiskPath> OpenFiles(const std::string& title, const DiskPath& startFolder,
                                     const std::vector<FileFilter>& filters) override;
  std::optional<FontChoice> ChooseFont(const FontChoice& initial) override;
  std::optional<uint32_t> ChooseColour(uint32_t initial) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace velkaro
