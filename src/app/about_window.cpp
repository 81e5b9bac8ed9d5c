/*
 * Builds the modal about dialog: the program's picture beside a grid of caption and value labels,
 * with a website row only when a page address is given. The constructor keeps the link label in
 * link_ so that mousePressEvent can tell a press on the link from a press anywhere else, which
 * closes the window. Link activation goes through the stored opener rather than opening the
 * address directly. The name and version labels are made empty and filled at the end of the
 * constructor by finding them through their object names.
 */
#include "app/about_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

#include "app/app_icon.h"
#include "app/fixed_dialog.h"

namespace velkaro {
namespace {

// Every label gets an object name so that it can be found again with findChild, as the name and
// version labels are at the end of the constructor.
QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromUtf8(name));
  return label;
}

}  // namespace

// Built from a string literal the build defines; when that literal is empty the QUrl is empty and
// the constructor leaves out the whole website row.
QUrl AboutWindow::ProjectPage() { return QUrl(QStringLiteral(VELKARO_HOMEPAGE_URL)); }

AboutWindow::AboutWindow(UrlOpener open, QWidget* parent, QUrl page) : QDialog(parent), open_(std::move(open)) {
  setObjectName("AboutWindow");
  setWindowTitle(QStringLiteral("关于Velkaro"));
  setModal(true);

  QLabel* picture = NamedLabel("图片框1", QString(), this);
  picture->setPixmap(AppPicture(80));
  picture->setFixedSize(80, 80);

  auto* fields = new QGridLayout;
  fields->setHorizontalSpacing(8);
  fields->setVerticalSpacing(3);
  fields->addWidget(NamedLabel("标签1", QStringLiteral("软件名称："), this), 0, 0);
  fields->addWidget(NamedLabel("软件名标签", QString(), this), 0, 1);
  fields->addWidget(NamedLabel("标签2", QStringLiteral("版本："), this), 1, 0);
  fields->addWidget(NamedLabel("版本标签", QString(), this), 1, 1);
  fields->addWidget(NamedLabel("标签3", QStringLiteral("作者："), this), 2, 0);
  fields->addWidget(NamedLabel("标签8", QStringLiteral("Velkaro 开发组"), this), 2, 1);
  if (!page.isEmpty()) {
    QString shown = page.toString(QUrl::RemoveScheme | QUrl::StripTrailingSlash);
    if (shown.startsWith("//")) shown.remove(0, 2);
    // The href keeps the full address while the visible text is HTML-escaped, because the label
    // renders rich text.
    QLabel* link =
        NamedLabel("超级链接框1", QString("<a href=\"%1\">%2</a>").arg(page.toString(), shown.toHtmlEscaped()), this);
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    link->setToolTip(page.toString());
    link->setCursor(Qt::PointingHandCursor);
    // Kept so that a left press on the link is not taken as a click that closes the window.
    link_ = link;
    // An empty opener makes a link click do nothing.
    connect(link, &QLabel::linkActivated, this, [this](const QString& url) {
      if (open_) open_(QUrl(url));
    });
    fields->addWidget(NamedLabel("标签5", QStringLiteral("网站："), this), 3, 0);
    fields->addWidget(link, 3, 1);
  }
  fields->addWidget(NamedLabel("标签4", QStringLiteral("软件授权："), this), 4, 0);
  fields->addWidget(NamedLabel("授权标签", QStringLiteral("自由软件，GNU GPL 3.0 或更高版本"), this), 4, 1);
  fields->setColumnStretch(1, 1);

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(picture, 0, Qt::AlignTop);
  layout->addSpacing(6);
  layout->addLayout(fields);
  // The dialog takes exactly its layout's size, which is why OfferNoMaximise is applied next.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  OfferNoMaximise(this);

  // Set at opening, as the window's own texts.
  findChild<QLabel*>(QStringLiteral("软件名标签"))->setText(QStringLiteral("Velkaro"));
  findChild<QLabel*>(QStringLiteral("版本标签"))->setText(QStringLiteral(VELKARO_VERSION_TEXT));
}

// Presses on the labels come here too (labels do not take them); the link's
// own press is left to the link, which opens the page on release.
void AboutWindow::mousePressEvent(QMouseEvent* event) {
  // Without a page, link_ is null and every left press closes the window. Otherwise childAt gives
  // the widget under the point, and only a press on the link itself is passed to QDialog. Presses
  // with other buttons are passed to QDialog as well.
  if (event->button() == Qt::LeftButton && (!link_ || childAt(event->position().toPoint()) != link_)) {
    close();
    return;
  }
  QDialog::mousePressEvent(event);
}

}  // namespace velkaro
