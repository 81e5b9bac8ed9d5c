#include "app/qt_chinese.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace velkaro {
namespace {

// Texts of Qt's file dialog that its own Chinese translation leaves in English.
class FileDialogGaps : public QTranslator {
 public:
  using QTranslator::QTranslator;
  QString translate(const char* context, const char* source, const char*, int) const override {
    if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return {};
    static const struct {
      const char* source;
      const char* chinese;
    } texts[] = {
        {"Folder", "文件夹"}, {"Drive", "驱动器"}, {"Shortcut", "快捷方式"}, {"Alias", "替身"}, {"Unknown", "未知"}};
    for (const auto& t : texts)
      if (qstrcmp(source, t.source) == 0) return QString::fromUtf8(t.chinese);
    return {};
  }
  bool isEmpty() const override { return false; }
};

}  // namespace

void LoadQtChineseTexts() {
  // File type names ("PNG 图像") come from the MIME database in the default locale's language.
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;
  }
  QCoreApplication::installTranslator(new FileDialogGaps(QCoreApplication::instance()));
}

}  // namespace velkaro
