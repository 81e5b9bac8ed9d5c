/*
 * Checks that LoadQtChineseTexts installs Qt's own Simplified Chinese strings and sets the default
 * locale to Chinese.
 */
#include "app/qt_chinese.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>

#include <gtest/gtest.h>

namespace velkaro {
namespace {

TEST(QtChineseTexts, StandardButtonsSpeakChinese) {
  QString file = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_zh_CN.qm";
  // Without Qt's catalogue no loader could produce these strings, so the test is skipped rather
  // than failed.
  if (!QFileInfo::exists(file)) GTEST_SKIP() << "no Qt translations installed (qt6-translations-l10n)";
  LoadQtChineseTexts();
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
  // What the file dialog shows of folders and file types.
  EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"), QStringLiteral("文件夹"));
  EXPECT_EQ(QLocale().language(), QLocale::Chinese);
}

}  // namespace
}  // namespace velkaro
