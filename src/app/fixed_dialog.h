#pragma once
// A dialog whose layout fixes its size offers no maximise button: the window
// manager would show one that can do nothing.
#include <QDialog>

namespace velkaro {

inline void OfferNoMaximise(QDialog* dialog) {
  dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
}

}  // namespace velkaro
