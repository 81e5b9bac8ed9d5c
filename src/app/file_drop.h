#pragma once
// 拖放对象: takes the files and folders dropped anywhere on a window, child
// widgets included, and hands their paths on in drop order.
#include <QObject>
#include <functional>
#include <string>
#include <vector>

#include "text/text_types.h"

class QMimeData;
class QWidget;

namespace velkaro {

class FileDrop : public QObject {
 public:
  using Handler = std::function<void(const std::vector<DiskPath>&)>;

  // Watches window and every widget inside it at this moment.
  FileDrop(QWidget* window, Handler onDropped);

  // The local paths (bytes on disk) of the file URLs the data carries, in order.
  static std::vector<DiskPath> DroppedPaths(const QMimeData* data);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Handler onDropped_;
};

}  // namespace velkaro
