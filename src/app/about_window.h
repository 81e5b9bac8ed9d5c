#pragma once
#include <QDialog>

#include "app/help.h"

class QMouseEvent;

namespace velkaro {

// "关于Velkaro": name, version, maker, web address and terms. A left click
// anywhere on the window closes it; the link opens the project's page.
class AboutWindow : public QDialog {
 public:
  // Without a page the window names no web address.
  explicit AboutWindow(UrlOpener open = DesktopUrlOpener(), QWidget* parent = nullptr, QUrl page = ProjectPage());

  // The address the build was given (VELKARO_PROJECT_PAGE); empty when none.
  static QUrl ProjectPage();

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  UrlOpener open_;
  QWidget* link_ = nullptr;
};

}  // namespace velkaro
