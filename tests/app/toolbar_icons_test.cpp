/*
 * Checks that ToolbarIcon takes each toolbar picture from the desktop's icon theme by its theme
 * name, and falls back to a drawn picture where the theme lacks that name. IconTheme builds a
 * throwaway theme in a temporary folder and points QIcon at it for its own lifetime. Its
 * destructor puts back the previous search paths and theme name, so each test must keep its
 * IconTheme alive while it asks for icons.
 */
#include "app/toolbar_icons.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QPixmap>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace velkaro {
namespace {

// Each toolbar picture with the theme name it is looked up by; both tests walk this one table.
const std::vector<std::pair<ToolbarImage, const char*>> kThemeNames = {
    {ToolbarImage::ChooseFolder, "folder-open"}, {ToolbarImage::AddFiles, "list-add"},
    {ToolbarImage::Undo, "edit-undo"},           {ToolbarImage::Preview, "document-preview"},
    {ToolbarImage::Rename, "edit-rename"},       {ToolbarImage::Help, "help-contents"},
};

// An icon theme in a scratch folder holding the given action icons; the
// desktop's own theme is put back afterwards.
class IconTheme {
 public:
  explicit IconTheme(const std::vector<const char*>& icons)
      : oldPaths_(QIcon::themeSearchPaths()), oldName_(QIcon::themeName()) {
    QDir root(dir_.path());
    root.mkpath("fixture/24x24/actions");
    QFile index(root.filePath("fixture/index.theme"));
    // The index declares one fixed 24-pixel directory, so that Qt's theme lookup finds the PNG
    // files saved below it.
    index.open(QIODevice::WriteOnly);
    index.write("[Icon Theme]\nName=Fixture\nDirectories=24x24/actions\n\n"
                "[24x24/actions]\nSize=24\nType=Fixed\n");
    index.close();
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::red);
    for (const char* icon : icons)
      pixmap.save(root.filePath(QString("fixture/24x24/actions/%1.png").arg(icon)));
    // The scratch folder becomes the only search path, so no icon installed on the machine can
    // answer a lookup.
    QIcon::setThemeSearchPaths({dir_.path()});
    QIcon::setThemeName("fixture");
  }
  // Restoring the path and the name keeps later tests in the same process on the desktop's own
  // theme.
  ~IconTheme() {
    QIcon::setThemeSearchPaths(oldPaths_);
    QIcon::setThemeName(oldName_);
  }

 private:
  QTemporaryDir dir_;
  QStringList oldPaths_;
  QString oldName_;
};

TEST(ToolbarIcons, ComeFromTheDesktopsIconTheme) {
  std::vector<const char*> all;
  for (const auto& [image, name] : kThemeNames) all.push_back(name);
  IconTheme theme(all);
  for (const auto& [image, name] : kThemeNames) {
    QIcon icon = ToolbarIcon(image);
    EXPECT_EQ(icon.name(), QString(name)) << name;
    EXPECT_FALSE(icon.pixmap(24).isNull()) << name;
  }
}

TEST(ToolbarIcons, AreDrawnWhereTheThemeHasNone) {
  // Only "edit-undo" is in this theme, so Undo is the one picture the theme itself can supply.
  IconTheme theme({"edit-undo"});
  for (const auto& [image, name] : kThemeNames) {
    QIcon icon = ToolbarIcon(image);
    EXPECT_FALSE(icon.pixmap(24).isNull()) << name;
    if (image == ToolbarImage::Undo) {
      EXPECT_EQ(icon.name(), QString("edit-undo"));
    } else {
      // The drawn picture, in every size the toolbar may ask for.
      EXPECT_TRUE(icon.name().isEmpty()) << name << " came from " << icon.name().toStdString();
      // The drawn fallback carries four sizes, where a themed icon reports an empty name check
      // instead.
      EXPECT_EQ(icon.availableSizes().size(), 4) << name;
    }
  }
}

}  // namespace
}  // namespace velkaro
