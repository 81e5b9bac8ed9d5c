#include "app/file_drop.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace velkaro {

FileDrop::FileDrop(QWidget* window, Handler onDropped) : QObject(window), onDropped_(std::move(onDropped)) {
  setObjectName(QString::fromUtf8("拖放对象"));
  window->setAcceptDrops(true);
  window->installEventFilter(this);
  // Edit boxes take drops of their own (text); files dropped on them still
  // belong to the list. Widgets that take no drops pass them up to the window.
  for (QWidget* child : window->findChildren<QWidget*>())
    if (child->acceptDrops()) child->installEventFilter(this);
}

std::vector<DiskPath> FileDrop::DroppedPaths(const QMimeData* data) {
  std::vector<DiskPath> paths;
  if (!data || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) continue;
    // The path's bytes as the file manager encoded them: a name that is not
    // UTF-8 (an old GBK name) would not survive a QString.
    const QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    if (!bytes.isEmpty()) paths.emplace_back(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  }
  return paths;
}

bool FileDrop::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (DroppedPaths(drag->mimeData()).empty()) break;
      drag->setDropAction(Qt::CopyAction);
      drag->accept();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      std::vector<DiskPath> paths = DroppedPaths(drop->mimeData());
      if (paths.empty()) break;
      drop->setDropAction(Qt::CopyAction);
      drop->accept();
      if (onDropped_) onDropped_(paths);
      return true;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace velkaro
