#pragma once
// The program's one window: toolbar, menus, rule tabs, file list, status bar.
#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/help.h"
#include "app/main_menus.h"
#include "application/application.h"
#include "core/rule_choice.h"
#include "platform/dialogs.h"

class QTabWidget;
class QTimer;
class QTableView;

namespace velkaro {

class CasePage;
class ChinesePage;
class EncodingPage;
class PinyinPage;
class GeneralPage;
class InsertPage;
class MainStatusBar;
class MainToolbar;
class Mp3Page;
class RenameListModel;
class ReplacePage;
class RulePage;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  // Page indexes of the rule tabs "选择夹".
  enum Page {
    GeneralTab = 0,
    ReplaceTab = 1,
    InsertTab = 2,
    CaseTab = 3,
    Mp3Tab = 4,
    EncodingTab = 5,
    ChineseTab = 6,
    PinyinTab = 7
  };

  // options.settingsFolder holds config.ini (ends with "/"); it is read once
  // here and written once when the window closes.
  MainWindow(Dialogs& dialogs, ApplicationOptions options, QWidget* parent = nullptr);
  // The same with the journal kept in the settings folder.
  MainWindow(Dialogs& dialogs, const std::string& settingsFolder, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The state and operations the window shows and drives.
  Application& app() { return *app_; }

  MainToolbar* toolbar() const { return toolbar_; }
  MainStatusBar* statusBarParts() const { return status_; }
  const MainMenus& menus() const { return *menus_; }
  QTabWidget* tabs() const { return tabs_; }
  QTableView* view() const { return view_; }
  RenameListModel* model() const { return model_; }
  GeneralPage* generalPage() const { return general_; }

  // The rule of the current page with its controls' options now.
  std::optional<RuleChoice> CurrentRule() const;
  // The first selected row in row order, or -1.
  int CurrentRow() const;
  std::vector<int> SelectedRows() const;

  // The preview driver with the current page's rule and the settings.
  void RunPreview(bool allItems);
  // The preview of a changed rule box: a long list gets the rows the view
  // shows at once and the rest once typing pauses, or sooner when a command
  // needs it (CompletePreview).
  void PreviewTyped();
  // Computes the rest of a preview that typing left owed; nothing when none is.
  void CompletePreview();
  bool PreviewOwed() const { return app_->previewOwed(); }
  // Colours and font into the list, then the preview and the status bar.
  void ApplySettings();
  void UpdateStatusBar();

  // The toolbar's "预览", "开始命名" and "撤消" as the application's states say.
  void ShowCommandStates();

  // Choose a folder with the folder browser and add its files.
  void AddFolder();
  // Add the files of a folder given by the caller (a drop).
  void AddFolder(const DiskPath& folder);
  // Choose a folder and add the files of it and of all its subfolders; the
  // status bar tells how many folders could not be read.
  void AddFolderTree();
  // The MP3 page's "从文件名写入标签": shows the fields read from every name,
  // asks, then writes the chosen tag versions row by row.
  void OnTagsFromNames();
  void OnConvertTagText();
  void OnConvertTagScript(ChineseScript to);  // "简繁转换" of the MP3 page
  void OnPinyinSortTags();                    // "写入拼音排序"
  void ChangeTags(const std::function<std::vector<TagConversion>()>& preview,
                  const std::function<std::string(const std::vector<TagConversion>&)>& question,
                  const std::function<TagConversionTotals(const std::vector<TagConversion>&)>& write,
                  Application::TagChange change);
  // Files and folders given on the command line or dropped on the window.
  void AddGivenPaths(const std::vector<DiskPath>& paths);
  // Appends files picked elsewhere (the add-files dialog), then previews,
  // enables "预览" and "开始命名" and updates the status bar, as every add does.
  void AppendItems(const std::vector<FileOnDisk>& files);

  void DeleteSelected();
  void ClearList();
  // Moves the selected rows one place up or down; they stay selected and the
  // preview follows the new order.
  void MoveSelected(bool up);
  // A click on a column header: "旧文件名" and "路径" sort the list by
  // themselves, a second click on the same column reverses the order.
  void OnHeaderClicked(int column);
  void ShowSortIndicator();  // the header shows the list's sort, or none
  void SelectAll();
  void DeleteUntagged();
  void ShowTagInfo();
  void OnListDoubleClick();
  // Sets the context menu's enabled states; shows it at globalPos when show is true.
  void ShowListMenu(const QPoint& globalPos, bool show = true);
  void OnToolbarButton(int index);
  void OnGeneralClear();
  // The add-files dialog; the last folder is kept in dir.txt of the settings folder.
  void AddFiles();
  // FilterWindow, modal; the status bar and toolbar follow each of its runs.
  void OpenFilter();

  void OnUndoCommand();    // undo of the last run
  void OnRenameCommand();  // the rename run
  void OpenHelp();         // the help page in the desktop's browser
  void OpenAbout();
  void OpenSettings();
  // How help and the About window's link open pages; tests put their own here.
  void setUrlOpener(UrlOpener open) { openUrl_ = std::move(open); }
  void OpenTagWindow();  // the MP3 tag window for the current row

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildList();
  // The status columns fit their texts at the list's font; the rest of the
  // width goes to "旧文件名", "新文件名" and "路径", the names getting the most.
  void FitColumns();
  void ShareFreeWidth();
  void FitMinimumSize();
  void RestorePlace();
  WindowPlace PlaceNow() const;
  void BuildTabs();
  void ConnectCommands();
  void AfterItemsAdded();
  void AfterItemsRemoved();
  void ShowReport(const Report& report);
  RunProgress ProgressShower();
  std::vector<int> SelectRows(const std::vector<int>& rows);

  Dialogs& dialogs_;
  std::unique_ptr<Application> app_;
  QTimer* previewRest_ = nullptr;  // computes the rest of a typed preview once typing pauses
  bool saved_ = false;
  int viewWidth_ = 0;  // the list's width at the last share of the free width
  UrlOpener openUrl_ = DesktopUrlOpener();

  MainToolbar* toolbar_ = nullptr;
  MainStatusBar* status_ = nullptr;
  std::unique_ptr<MainMenus> menus_;
  QTabWidget* tabs_ = nullptr;
  QTableView* view_ = nullptr;
  RenameListModel* model_ = nullptr;
  GeneralPage* general_ = nullptr;
  ReplacePage* replace_ = nullptr;
  InsertPage* insert_ = nullptr;
  CasePage* case_ = nullptr;
  Mp3Page* mp3_ = nullptr;
  EncodingPage* encoding_ = nullptr;
  ChinesePage* chinese_ = nullptr;
  PinyinPage* pinyin_ = nullptr;
  std::vector<RulePage*> pages_;
};

}  // namespace velkaro
