/*
 * Connects an Application object to the Qt widgets: a toolbar, the menus, a tab control of eight
 * rule pages, a table view over the application's list, and a status bar. Commands go from slots
 * into Application calls. Afterwards, AfterItemsAdded, AfterItemsRemoved or ShowCommandStates
 * re-run the preview and refresh the buttons and the status bar. Typing in a page previews the
 * visible rows at once and leaves the rest to a single-shot 150 ms timer. Column widths are shared
 * out by ShareFreeWidth, and viewWidth_ tells it whether this is a first show, restored widths or
 * a later resize.
 */
#include "app/main_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "app/about_window.h"
#include "app/app_icon.h"
#include "app/case_page.h"
#include "app/chinese_page.h"
#include "app/encoding_page.h"
#include "app/pinyin_page.h"
#include "app/file_drop.h"
#include "app/general_page.h"
#include "app/insert_page.h"
#include "app/list_font.h"
#include "app/main_status_bar.h"
#include "app/main_toolbar.h"
#include "app/mp3_page.h"
#include "app/rename_list_model.h"
#include "app/replace_page.h"
#include "app/settings_window.h"
#include "app/toolbar_icons.h"
#include "collect/window/filter_window.h"
#include "core/row_status.h"
#include "core/undo_journal.h"
#include "platform/codepage.h"
#include "platform/run_directory.h"
#include "platform/window/qt_text.h"
#include "platform/window/wait_cursor.h"
#include "tags/window/tag_window.h"
#include "text/byte_text.h"

namespace velkaro {
namespace {

// Builds an opaque colour from the settings value through RedOf, GreenOf and BlueOf.
QColor ColourOfValue(uint32_t value) { return QColor(RedOf(value), GreenOf(value), BlueOf(value)); }

// A folder's end names it: long paths give up their middle.
class MiddleElideDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  // Every other style option is kept and only the elide mode changes, so a long folder shows as
  // "/data/…/music" instead of losing its end.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->textElideMode = Qt::ElideMiddle;
  }
};

// Black or white, whichever reads better on the background.
QColor TextFor(const QColor& background) {
  // Either test gives black text. Yellow (255,255,0) has a lightness of exactly 0.5, which fails
  // the first test, but its gray is 215, above 140, so it still gets black.
  return background.lightnessF() > 0.5 || qGray(background.rgb()) > 140 ? QColor(Qt::black) : QColor(Qt::white);
}

// Column defaults by index 0 to 4. FitColumns never sets a column below its default.
constexpr int kDefaultWidths[5] = {150, 150, 200, 100, 100};
// When ShareFreeWidth sees this sentinel, it records the measured width and shares nothing that
// time.
constexpr int kAdoptWidth = -1;  // take the list's next width as it comes

}  // namespace

// Derives the journal path from the settings folder and uses the list in window mode.
MainWindow::MainWindow(Dialogs& dialogs, const std::string& settingsFolder, QWidget* parent)
    : MainWindow(dialogs, ApplicationOptions{settingsFolder, JournalPathIn(settingsFolder), ListUse::Window}, parent) {}

// The order matters. ApplySettings needs view_, status_ and mp3_. RestorePlace clamps against the
// minimum size set just before it. ConnectCommands comes last, so the set-up steps above reach no
// slot, and until it runs previewRest_ is null, which is why the preview methods test it.
MainWindow::MainWindow(Dialogs& dialogs, ApplicationOptions options, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), app_(std::make_unique<Application>(std::move(options))) {
  setObjectName("MainWindow");
  setWindowIcon(AppIcon());
  toolbar_ = new MainToolbar(this);
  addToolBar(Qt::TopToolBarArea, toolbar_);
  menus_ = std::make_unique<MainMenus>(menuBar(), this);
  status_ = new MainStatusBar(this);
  setStatusBar(status_);

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  // The tab control and the list are the window's width less 8.
  layout->setContentsMargins(4, 1, 4, 1);
  layout->setSpacing(1);
  BuildTabs();
  BuildList();
  layout->addWidget(tabs_);
  layout->addWidget(view_, 1);
  setCentralWidget(central);

  // Starting at the minimum size; a saved place replaces this in RestorePlace.
  FitMinimumSize();
  resize(minimumSize());

  ApplySettings();
  RestorePlace();
  ShowCommandStates();
  general_->ApplyScope(GeneralScope::Name);
  ConnectCommands();
  // Dropped paths take the same route as paths given on the command line.
  new FileDrop(this, [this](const std::vector<DiskPath>& paths) { AddGivenPaths(paths); });
  setWindowTitle("Velkaro");
}

MainWindow::~MainWindow() {
  // The model follows the application's list, which goes before the window's children.
  view_->setModel(nullptr);
  // Deleting the model here, after the view has let go of it, ensures it is gone while app_ still
  // exists.
  delete model_;
}

void MainWindow::BuildTabs() {
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("选择夹");
  // Seven rule pages: the tab bar scrolls rather than widen the window.
  tabs_->setUsesScrollButtons(true);
  general_ = new GeneralPage(tabs_);
  replace_ = new ReplacePage(tabs_);
  insert_ = new InsertPage(tabs_);
  case_ = new CasePage(tabs_);
  mp3_ = new Mp3Page(tabs_);
  encoding_ = new EncodingPage(tabs_);
  chinese_ = new ChinesePage(tabs_);
  pinyin_ = new PinyinPage(tabs_);
  // The order of pages_ must match the titles and tab indexes, because CurrentRule and
  // OnRenameCommand index pages_ by the current tab.
  pages_ = {general_, replace_, insert_, case_, mp3_, encoding_, chinese_, pinyin_};
  const char* const titles[] = {"常规", "替换/删除", "插入", "大小写", "MP3标签", "文件名编码", "简繁转换", "拼音"};
  for (size_t i = 0; i < pages_.size(); ++i) tabs_->addTab(pages_[i], QString::fromUtf8(titles[i]));
  // The height is fixed at 130, or more if the tab control needs it, so any extra window height
  // goes to the list.
  tabs_->setFixedHeight(std::max(130, tabs_->minimumSizeHint().height()));
}

void MainWindow::BuildList() {
  // The model works on the application's list itself; the window deletes the model in its
  // destructor.
  model_ = new RenameListModel(app_->mutableList(), this);
  view_ = new QTableView(this);
  view_->setObjectName("显示超级列表框");
  view_->setModel(model_);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setShowGrid(false);
  view_->setWordWrap(false);
  view_->setTextElideMode(Qt::ElideRight);
  view_->setContextMenuPolicy(Qt::CustomContextMenu);
  view_->verticalHeader()->hide();
  // Fixed row heights: the view never asks the model to measure 100,000 rows.
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  view_->horizontalHeader()->setHighlightSections(false);
  view_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  view_->setItemDelegateForColumn(RenameListModel::Folder, new MiddleElideDelegate(view_));
  // Tab leaves the list for the next control instead of walking its cells.
  view_->setTabKeyNavigation(false);
  view_->horizontalHeader()->setSectionsClickable(true);
  view_->horizontalHeader()->setSortIndicatorShown(false);
  // These are only defaults; FitColumns and RestorePlace may widen or replace them.
  for (int c = 0; c < 5; ++c) view_->setColumnWidth(c, kDefaultWidths[c]);
  // On the view the filter catches keys; on the viewport it catches resizes, shows and double
  // clicks (see eventFilter).
  view_->installEventFilter(this);
  view_->viewport()->installEventFilter(this);
}

void MainWindow::ConnectCommands() {
  connect(toolbar_, &MainToolbar::buttonClicked, this, &MainWindow::OnToolbarButton);
  const MainMenus& m = *menus_;
  connect(m.chooseFolder, &QAction::triggered, this, [this] { AddFolder(); });
  connect(m.chooseFolderTree, &QAction::triggered, this, &MainWindow::AddFolderTree);
  connect(m.addFiles, &QAction::triggered, this, &MainWindow::AddFiles);
  connect(m.clearList, &QAction::triggered, this, &MainWindow::ClearList);
  // The run menu's items are the toolbar's buttons by another way: the same
  // command, the same enabled state.
  const std::pair<QAction*, int> twins[] = {
      {m.preview, MainToolbar::Preview}, {m.rename, MainToolbar::Rename}, {m.undo, MainToolbar::Undo}};
  // Each run-menu item copies its button's current state and then follows enabledChanged.
  // Triggering the item triggers the button only while the button is enabled, so the menu shortcut
  // never runs a disabled command.
  for (auto [item, index] : twins) {
    QAction* button = toolbar_->button(index);
    item->setEnabled(button->isEnabled());
    connect(button, &QAction::enabledChanged, item, &QAction::setEnabled);
    connect(item, &QAction::triggered, button, [button] {
      if (button->isEnabled()) button->trigger();
    });
  }
  connect(m.exit, &QAction::triggered, this, &MainWindow::close);
  connect(m.settings, &QAction::triggered, this, &MainWindow::OpenSettings);
  connect(m.helpContents, &QAction::triggered, this, &MainWindow::OpenHelp);
  connect(m.about, &QAction::triggered, this, &MainWindow::OpenAbout);

  // The context menu's preview covers every item, as the toolbar's does; a tab change runs the
  // automatic preview.
  connect(m.listPreview, &QAction::triggered, this, [this] { RunPreview(true); });
  connect(m.listAddFolder, &QAction::triggered, this, [this] { AddFolder(); });
  connect(m.listAddFiles, &QAction::triggered, this, &MainWindow::AddFiles);
  connect(m.listFilter, &QAction::triggered, this, &MainWindow::OpenFilter);
  connect(m.listDeleteSelected, &QAction::triggered, this, &MainWindow::DeleteSelected);
  connect(m.listClear, &QAction::triggered, this, &MainWindow::ClearList);
  connect(m.listTagInfo, &QAction::triggered, this, &MainWindow::ShowTagInfo);
  connect(m.listDeleteUntagged, &QAction::triggered, this, &MainWindow::DeleteUntagged);
  connect(m.listSelectAll, &QAction::triggered, this, &MainWindow::SelectAll);
  connect(m.listMoveUp, &QAction::triggered, this, [this] { MoveSelected(true); });
  connect(m.listMoveDown, &QAction::triggered, this, [this] { MoveSelected(false); });
  // Their keys work while the list has the focus; the menu alone would not carry them.
  for (QAction* move : {m.listMoveUp, m.listMoveDown}) {
    // With WidgetShortcut the keys act only while the view itself has the focus, so Ctrl+Up in a
    // rule box leaves the rows alone.
    move->setShortcutContext(Qt::WidgetShortcut);
    view_->addAction(move);
  }
  connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, this, &MainWindow::OnHeaderClicked);

  connect(view_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { ShowListMenu(view_->viewport()->mapToGlobal(pos)); });
  connect(tabs_, &QTabWidget::currentChanged, this, [this] { RunPreview(false); });
  for (RulePage* page : pages_) connect(page, &RulePage::changed, this, &MainWindow::PreviewTyped);
  // The timer restarts on every keystroke while a preview is owed, so the rest of the list is done
  // only once typing pauses.
  previewRest_ = new QTimer(this);
  previewRest_->setSingleShot(true);
  // Long enough to fall between two keys of quick typing.
  previewRest_->setInterval(150);
  connect(previewRest_, &QTimer::timeout, this, &MainWindow::CompletePreview);
  connect(general_, &GeneralPage::clearClicked, this, &MainWindow::OnGeneralClear);
  connect(mp3_, &Mp3Page::tagsFromNamesClicked, this, &MainWindow::OnTagsFromNames);
  connect(mp3_, &Mp3Page::convertTagTextClicked, this, &MainWindow::OnConvertTagText);
  connect(mp3_, &Mp3Page::convertTagScriptChosen, this, &MainWindow::OnConvertTagScript);
  connect(mp3_, &Mp3Page::pinyinSortTagsClicked, this, &MainWindow::OnPinyinSortTags);
}

// Returns nullopt when no tab is current (index -1) or the index falls outside pages_.
std::optional<RuleChoice> MainWindow::CurrentRule() const {
  const int index = tabs_->currentIndex();
  if (index < 0 || index >= static_cast<int>(pages_.size())) return std::nullopt;
  return pages_[index]->Rule();
}

int MainWindow::CurrentRow() const {
  // Gives the smallest top row over all selection ranges, or -1 when nothing is selected. For
  // example, ranges 5–7 and 2–3 give 2; the view's current index plays no part.
  int row = -1;
  for (const QItemSelectionRange& range : view_->selectionModel()->selection())
    if (row == -1 || range.top() < row) row = range.top();
  return row;
}

std::vector<int> MainWindow::SelectedRows() const {
  // Ranges 4–5 and 2–4 become 2, 4, 5: the rows are sorted and each appears once.
  std::vector<int> rows;
  for (const QItemSelectionRange& range : view_->selectionModel()->selection())
    for (int r = range.top(); r <= range.bottom(); ++r) rows.push_back(r);
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

void MainWindow::RunPreview(bool allItems) {
  // A full preview pays whatever typing left owed.
  if (previewRest_) previewRest_->stop();
  // allItems is true for the explicit preview commands and false for automatic ones. Without a
  // current rule nothing happens.
  if (auto rule = CurrentRule()) app_->Preview(*rule, allItems);
}

void MainWindow::PreviewTyped() {
  auto rule = CurrentRule();
  if (!rule) return;
  // The last row touched by the viewport's bottom pixel decides the count: with rows 0 to 19
  // visible, shown is 20. rowAt gives -1 when that pixel lies below the last row, and then every
  // row counts as shown.
  const int bottom = view_->rowAt(view_->viewport()->height() - 1);
  const int shown = bottom < 0 ? app_->list().rowCount() : bottom + 1;
  if (app_->PreviewTyped(*rule, shown))
    previewRest_->start();
  else
    previewRest_->stop();
}

void MainWindow::CompletePreview() {
  // When the timer fires, it does nothing unless Application still owes part of a preview.
  if (!app_->previewOwed()) return;
  if (previewRest_) previewRest_->stop();
  if (auto rule = CurrentRule()) app_->CompletePreview(*rule);
}

void MainWindow::ApplySettings() {
  QPalette palette = view_->palette();
  const AppSettings& settings = app_->settings();
  const QColor background = ColourOfValue(settings.backgroundColour);
  const QColor text = ColourOfValue(settings.textColour);
  // Both the Active and the Inactive groups are set, so the list keeps its colours when the window
  // loses focus.
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::Base, background);
    palette.setColor(group, QPalette::AlternateBase, background);
    palette.setColor(group, QPalette::Text, text);
  }
  view_->setPalette(palette);
  // Bold and italic are carried in the settings but not shown in the list.
  QFont font = ListFont(settings.fontName, settings.fontSize);
  view_->setFont(font);
  // The row height is the font height plus 4, kept fixed by the header's Fixed mode.
  view_->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 4);
  // The menu bar takes the list's background; its text is chosen to read on it.
  menuBar()->setStyleSheet(
      QString("QMenuBar { background-color: %1; color: %2; }").arg(background.name(), TextFor(background).name()));
  // The widths and the count part are refitted to the new font before the preview fills the names.
  FitColumns();
  status_->FitCountPart(font);
  mp3_->SetTagTextCodePage(settings.tagTextCodePage);
  RunPreview(false);
  UpdateStatusBar();
}

void MainWindow::UpdateStatusBar() {
  // Only parts 0 and 2 are set here; the add and run commands write part 1.
  status_->setText(0, ToQString(app_->FileCountText()));
  status_->setText(2, ToQString(app_->AutoPreviewText()));
}

void MainWindow::ShowCommandStates() {
  const CommandStates states = app_->commands();
  toolbar_->button(MainToolbar::Preview)->setEnabled(states.preview);
  toolbar_->button(MainToolbar::Rename)->setEnabled(states.rename);
  toolbar_->button(MainToolbar::Undo)->setEnabled(states.undo);
}

void MainWindow::ShowReport(const Report& report) {
  dialogs_.Message(report.text, "Velkaro", report.warning ? MessageIcon::Exclamation : MessageIcon::Information,
                   MessageButtons::Ok);
}

void MainWindow::AddFolder() {
  std::optional<DiskPath> folder = dialogs_.ChooseFolder(Gb("请选择一个目录"), app_->FolderToStartIn());
  // A cancelled dialog or an empty path does nothing. Otherwise the folder is recorded first, so
  // the next dialog starts there.
  if (!folder || folder->empty()) return;
  app_->NoteChosenFolder(*folder);
  AddFolder(*folder);
}

void MainWindow::AddFolder(const DiskPath& folder) {
  WaitCursor wait;
  app_->AddFolder(folder);
  AfterItemsAdded();
}

void MainWindow::AddFolderTree() {
  std::optional<DiskPath> folder = dialogs_.ChooseFolder(Gb("请选择一个目录（含子目录）"), app_->FolderToStartIn());
  if (!folder || folder->empty()) return;
  app_->NoteChosenFolder(*folder);
  AddOutcome added;
  {
    // The wait cursor covers only the adding and the refresh. The note about what was added goes
    // into the progress part after the cursor is back.
    WaitCursor wait;
    added = app_->AddFolderTree(*folder);
    AfterItemsAdded();
  }
  status_->setText(1, ToQString(added.note));
}

void MainWindow::OnTagsFromNames() {
  const std::string pattern = FromQString(mp3_->pattern->text());
  const bool v1 = mp3_->writeV1->isChecked(), v2 = mp3_->writeV2->isChecked();
  // The pattern and tag-version check runs first, so a problem is reported even when the list is
  // empty. After that, an empty list returns silently.
  if (std::optional<Report> problem = app_->TagsFromNamesProblem(pattern, v1, v2)) {
    ShowReport(*problem);
    return;
  }
  if (app_->list().count() == 0) return;
  std::vector<NameTagFields> fields;
  {
    WaitCursor wait;
    fields = app_->PreviewTagsFromNames(pattern);
  }
  if (dialogs_.Message(Application::TagsFromNamesQuestion(fields, v1, v2), QuestionTitle(), MessageIcon::Question,
                       MessageButtons::YesNo) != MessageAnswer::Yes)
    return;
  TagsFromNamesTotals totals;
  {
    WaitCursor wait;
    // Tags are written only after a Yes, using the settings' tag code page.
    totals = app_->WriteTagsFromNames(fields, v1, v2, app_->settings().tagTextCodePage);
  }
  ShowReport(Application::TagsFromNamesReport(totals));
}

// A tag change over the list: its plans shown in the "新文件名" cells, a
// question, the writing, one summary.
void MainWindow::ChangeTags(const std::function<std::vector<TagConversion>()>& preview,
                            const std::function<std::string(const std::vector<TagConversion>&)>& question,
                            const std::function<TagConversionTotals(const std::vector<TagConversion>&)>& write,
                            Application::TagChange change) {
  // An empty list returns with no question. Then the three callables run in order: preview,
  // question, and write only after a Yes.
  if (app_->list().count() == 0) return;
  std::vector<TagConversion> plans;
  {
    WaitCursor wait;
    plans = preview();
  }
  if (dialogs_.Message(question(plans), QuestionTitle(), MessageIcon::Question, MessageButtons::YesNo) !=
      MessageAnswer::Yes)
    return;
  TagConversionTotals totals;
  {
    WaitCursor wait;
    totals = write(plans);
  }
  ShowReport(Application::TagChangeReport(change, totals));
}

void MainWindow::OnConvertTagText() {
  const CodePage page = app_->settings().tagTextCodePage;
  // The lambdas capture page by reference, and ChangeTags calls all three of them before this
  // function returns.
  ChangeTags([&] { return app_->PreviewTagConversion(page); },
             [&](const auto& plans) { return Application::TagConversionQuestion(plans, page); },
             [&](const auto& plans) { return app_->ConvertTagTexts(plans); }, Application::TagChange::Encoding);
}

void MainWindow::OnConvertTagScript(ChineseScript to) {
  if (app_->list().count() == 0) return;
  // The dictionary is checked before any preview. The reason is converted from UTF-8 to GB18030,
  // or shown as it stands if the conversion fails.
  if (std::string why; !ChineseConverterReady(to, &why)) {
    ShowReport({true, Gb("无法打开简繁转换的词典：") + Utf8ToGb18030(why).value_or(why)});
    return;
  }
  ChangeTags([&] { return app_->PreviewTagScriptConversion(to); },
             [&](const auto& plans) { return Application::TagScriptQuestion(plans, to); },
             [&](const auto& plans) { return app_->ConvertTagScripts(plans); }, Application::TagChange::Script);
}

void MainWindow::OnPinyinSortTags() {
  // PinyinSortQuestion is passed directly as the question, since it already takes the plans and
  // returns the text.
  ChangeTags([&] { return app_->PreviewPinyinSortTags(); }, &Application::PinyinSortQuestion,
             [&](const auto& plans) { return app_->WritePinyinSortTags(plans); }, Application::TagChange::PinyinSort);
}

void MainWindow::AddGivenPaths(const std::vector<DiskPath>& paths) {
  WaitCursor wait;
  // The same path serves command-line arguments and dropped files.
  app_->AddPaths(paths);
  AfterItemsAdded();
}

void MainWindow::AppendItems(const std::vector<FileOnDisk>& files) {
  app_->Append(files);
  AfterItemsAdded();
}

void MainWindow::AddFiles() {
  // Application runs the file chooser itself. When nothing is added, for example after a cancel,
  // there is no refresh.
  const AddOutcome added = app_->AddFiles(dialogs_);
  if (added.added > 0) AfterItemsAdded();
}

void MainWindow::AfterItemsAdded() {
  RunPreview(false);
  ShowCommandStates();
  UpdateStatusBar();
}

void MainWindow::DeleteSelected() {
  WaitCursor wait;
  // DeleteRows receives sorted, de-duplicated rows. The selection is cleared because the remaining
  // rows shift up.
  app_->DeleteRows(SelectedRows());
  view_->clearSelection();
  AfterItemsRemoved();
}

void MainWindow::ClearList() {
  app_->Clear();
  AfterItemsRemoved();
}

void MainWindow::AfterItemsRemoved() {
  // The new names follow the rows that are left.
  RunPreview(false);
  // An empty list would keep its header scrolled aside.
  if (app_->list().count() == 0) view_->horizontalScrollBar()->setValue(0);
  UpdateStatusBar();
  ShowCommandStates();
}

// Selects exactly rows; returns them.
std::vector<int> MainWindow::SelectRows(const std::vector<int>& rows) {
  QItemSelection selection;
  // Each row is selected across columns 0 to 4. ClearAndSelect replaces any previous selection, so
  // an empty vector just clears it.
  for (int r : rows) selection.select(model_->index(r, 0), model_->index(r, 4));
  view_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  return rows;
}

void MainWindow::MoveSelected(bool up) {
  const std::vector<int> now = app_->MoveRows(SelectedRows(), up);
  // MoveRows returns the rows' new positions; an empty result, such as moving the top row up,
  // leaves everything as it was.
  if (now.empty()) return;
  ShowSortIndicator();
  SelectRows(now);
  // The leading row becomes current and is scrolled into view: the first when moving up, the last
  // when moving down.
  view_->selectionModel()->setCurrentIndex(model_->index(up ? now.front() : now.back(), 0),
                                           QItemSelectionModel::NoUpdate);
  view_->scrollTo(model_->index(up ? now.front() : now.back(), 0));
  RunPreview(false);
}

void MainWindow::OnHeaderClicked(int column) {
  // Status, new name and MP3 do not sort, so their clicks only redraw the indicator from the
  // application's state.
  if (column != RenameListModel::OldName && column != RenameListModel::Folder) {
    // The header flips its indicator on any click; only two columns sort.
    ShowSortIndicator();
    return;
  }
  {
    WaitCursor wait;
    app_->SortBy(column == RenameListModel::OldName ? SortKey::OldName : SortKey::Folder);
  }
  ShowSortIndicator();
  RunPreview(false);
}

void MainWindow::ShowSortIndicator() {
  QHeaderView* header = view_->horizontalHeader();
  const SortState& sort = app_->sort();
  // The indicator shows only while a sort key is set, on the column of that key.
  header->setSortIndicatorShown(sort.key.has_value());
  if (sort.key)
    header->setSortIndicator(*sort.key == SortKey::OldName ? RenameListModel::OldName : RenameListModel::Folder,
                             sort.ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void MainWindow::FitColumns() {
  // The status columns fit their header and their words (the icon beside
  // them); the names and the folder share what is left.
  const QFontMetrics header(view_->horizontalHeader()->font());
  const QFontMetrics cells(view_->font());
  // Two 'M' widths plus 16 pixels are added to each header text.
  const int room = header.horizontalAdvance(QLatin1Char('M')) * 2 + 16;  // margins and the sort arrow
  for (int c = 0; c < 5; ++c) {
    int fit = header.horizontalAdvance(model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) + room;
    if (c == RenameListModel::Status)
      fit = std::max(fit, cells.horizontalAdvance(ToQString(RunStatusText(RunStatus::RenameFailed))) +
                              view_->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view_) + 24);
    if (c == RenameListModel::Mp3)
      fit = std::max(fit, cells.horizontalAdvance(ToQString(Mp3StatusText(Mp3Status::TagsWriteFailed))) + 16);
    const bool status = c == RenameListModel::Status || c == RenameListModel::Mp3;
    // Status columns take the larger of their default and their fit, for example 100 and 130 give
    // 130. The name and folder columns also never shrink below their current width.
    view_->setColumnWidth(c, std::max({kDefaultWidths[c], fit, status ? 0 : view_->columnWidth(c)}));
  }
  // Resetting viewWidth_ to 0 makes ShareFreeWidth share the whole width again, unless restored
  // widths are still waiting to be adopted.
  if (viewWidth_ != kAdoptWidth) viewWidth_ = 0;
  ShareFreeWidth();
}

void MainWindow::ShareFreeWidth() {
  // Sizes before the window shows are the layout's first guesses.
  if (!view_->isVisible()) return;
  // Sharing is based on the viewport width, which leaves out the scroll bar.
  const int width = view_->viewport()->width();
  if (viewWidth_ == kAdoptWidth) {
    viewWidth_ = width;
    return;
  }
  QHeaderView* header = view_->horizontalHeader();
  const int shared[3] = {RenameListModel::OldName, RenameListModel::NewName, RenameListModel::Folder};
  // Parts of the width: old and new names get the most.
  const int parts[3] = {3, 3, 2}, allParts = 8;
  const int minimum = header->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 4;
  // The last of the three takes what rounding leaves, so that they fill the width exactly.
  auto shareOut = [&](int total, auto setWidth) {
    int given = 0;
    for (int i = 0; i < 3; ++i) {
      // With a total of 800 the parts are 300, 300 and 200; with 801 they are 300, 300 and 201. A
      // shrink of 9 gives -3, -3, -3, because the division truncates toward zero.
      const int part = i < 2 ? total * parts[i] / allParts : total - given;
      given += part;
      setWidth(shared[i], part);
    }
  };
  if (viewWidth_ == 0) {
    // First show: the list's width less the status columns, shared out.
    const int rest = width - header->sectionSize(RenameListModel::Status) - header->sectionSize(RenameListModel::Mp3);
    shareOut(rest, [&](int c, int part) { view_->setColumnWidth(c, std::max(minimum, part)); });
  } else if (width != viewWidth_) {
    // A wider or narrower window changes the three alike, each by its part.
    shareOut(width - viewWidth_, [&](int c, int part) {
      // Each column moves by its part of the change but never drops below four 'M' widths, so a
      // deep shrink can leave the columns wider than the view.
      view_->setColumnWidth(c, std::max(minimum, header->sectionSize(c) + part));
    });
  }
  // The width is recorded so the next resize measures its change from here.
  viewWidth_ = width;
}

void MainWindow::FitMinimumSize() {
  // 598 x 378 where the controls fit in it; a larger font or another style
  // needs more, and the controls must never be squeezed below their texts.
  const QSize least = QMainWindow::minimumSizeHint();
  setMinimumSize(std::max(598, least.width()), std::max(378, least.height()));
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // A new font or style can need more room, so the minimum size is worked out again.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) FitMinimumSize();
}

void MainWindow::RestorePlace() {
  const WindowPlace& place = app_->savedWindowPlace();
  // An unknown place changes nothing. Otherwise the size is clamped to the minimum, at most five
  // saved widths are used, and each is at least 20.
  if (!place.known) return;
  // The minimum size stays the window's own.
  resize(std::max(place.width, minimumWidth()), std::max(place.height, minimumHeight()));
  move(place.x, place.y);
  for (int c = 0; c < 5 && c < static_cast<int>(place.columnWidths.size()); ++c)
    view_->setColumnWidth(c, std::max(place.columnWidths[c], 20));
  // The saved widths stand as they are when the window shows.
  viewWidth_ = kAdoptWidth;
}

WindowPlace MainWindow::PlaceNow() const {
  WindowPlace place;
  place.known = true;
  // A maximized or full-screen window saves its normal geometry, so the next start opens at the
  // unmaximized size.
  const QRect frame = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
  place.x = frame.x();
  place.y = frame.y();
  place.width = frame.width();
  place.height = frame.height();
  for (int c = 0; c < 5; ++c) place.columnWidths.push_back(view_->columnWidth(c));
  return place;
}

void MainWindow::OpenFilter() {
  // The dialog is modal. Its callback runs the filter, refreshes as after any removal and hands
  // the result back to the dialog.
  FilterWindow filter(
      [this](const FilterSettings& settings) {
        const FilterResult r = app_->Filter(settings);
        AfterItemsRemoved();
        return r;
      },
      dialogs_, this);
  filter.exec();
}

void MainWindow::SelectAll() { view_->selectAll(); }

void MainWindow::DeleteUntagged() {
  // The application's untagged rows are selected and then deleted by the ordinary delete path.
  SelectRows(app_->UntaggedRows());
  DeleteSelected();
}

void MainWindow::ShowTagInfo() {
  // Uses the topmost selected row and accepts only names with the "MP3" extension.
  const int row = CurrentRow();
  if (row == -1) return;
  if (HasExtension(app_->list().item(row).oldName(), "MP3")) {
    OpenTagWindow();
    return;
  }
  dialogs_.Message(Gb("抱歉，该文件不是MP3文件！"), "Velkaro", MessageIcon::Exclamation, MessageButtons::Ok);
}

void MainWindow::OpenTagWindow() {
  const int row = CurrentRow();
  if (row == -1) return;
  TagWindow::Open(app_->DiskPathOf(row), app_->ShownPathOf(row), dialogs_, this, app_->settings().tagTextCodePage);
  // TagsSaved is called for the same row once Open returns.
  app_->TagsSaved(row);
}

void MainWindow::OnListDoubleClick() {
  // A double click with nothing selected opens the add-files dialog; on a row that is not MP3 it
  // does nothing.
  const int row = CurrentRow();
  if (row == -1) {
    AddFiles();
    return;
  }
  if (HasExtension(app_->list().item(row).oldName(), "MP3")) OpenTagWindow();
}

void MainWindow::ShowListMenu(const QPoint& globalPos, bool show) {
  // The enabled states come from the topmost selected row, the row count and the current tab. With
  // show false the states are only refreshed.
  const ListMenuState s = ListMenuStates(CurrentRow(), model_->rowCount(), tabs_->currentIndex());
  const MainMenus& m = *menus_;
  m.listDeleteSelected->setEnabled(s.deleteSelected);
  m.listTagInfo->setEnabled(s.tagInfo);
  m.listClear->setEnabled(s.clear);
  m.listSelectAll->setEnabled(s.selectAll);
  m.listFilter->setEnabled(s.filter);
  m.listPreview->setEnabled(s.preview);
  m.listDeleteUntagged->setEnabled(s.deleteUntagged);
  if (show) m.listMenu->popup(globalPos);
}

void MainWindow::OnToolbarButton(int index) {
  switch (index) {
    case MainToolbar::ChooseFolder:
      AddFolder();
      break;
    case MainToolbar::AddFiles:
      AddFiles();
      break;
    case MainToolbar::Undo:
      OnUndoCommand();
      break;
    case MainToolbar::Preview:
      RunPreview(true);
      break;
    case MainToolbar::Rename:
      OnRenameCommand();
      break;
    case MainToolbar::Help:
      OpenHelp();
      break;
    default:
      break;
  }
  // Every toolbar click clears the progress part once its command has returned.
  status_->setText(1, QString());
}

void MainWindow::OnGeneralClear() {
  // Each emptied box raises its own change; one preview at the end is enough.
  {
    // The blocker silences every signal general_ emits while the boxes are emptied, and the
    // preview then runs once.
    const QSignalBlocker quiet(general_);
    general_->ClearBoxes();
  }
  RunPreview(false);
}

// The status bar's progress squares, shown at once: the window is not
// repainted while a run is going.
RunProgress MainWindow::ProgressShower() {
  return [this](int done, int count) {
    status_->setText(1, ToQString(ProgressText(done, count)));
    // repaint draws the squares at once instead of waiting for the event loop.
    status_->part(1)->repaint();
  };
}

void MainWindow::OnRenameCommand() {
  // A pending typed preview is dropped before the run.
  if (previewRest_) previewRest_->stop();
  std::optional<RuleChoice> rule = CurrentRule();
  if (!rule) return;
  // A non-empty problem text from the current page is shown, and nothing is renamed.
  if (const std::string problem = pages_[tabs_->currentIndex()]->Problem(); !problem.empty()) {
    dialogs_.Message(problem, "Velkaro", MessageIcon::Exclamation, MessageButtons::Ok);
    return;
  }
  // Preview waits while the files move; the progress squares stay until the box is closed.
  std::optional<WaitCursor> wait;
  const RunFeedback feedback{ProgressShower(),
                             [&] {
                               toolbar_->button(MainToolbar::Preview)->setEnabled(false);
                               wait.emplace();
                             },
                             [&](bool) {
                               wait.reset();
                               toolbar_->button(MainToolbar::Preview)->setEnabled(true);
                             }};
  const RenameOutcome outcome = app_->Rename(*rule, feedback);
  // After the run the button states are refreshed, since undo may now be available.
  ShowCommandStates();
  ShowReport(outcome.report);
  // There Ctrl+Z undoes the run; in a rule box it would undo the typing.
  view_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::OnUndoCommand() {
  // The question comes first; the wait cursor only once the work starts, and
  // the squares go before the summary box.
  if (dialogs_.Message(UndoQuestionText(), QuestionTitle(), MessageIcon::Information, MessageButtons::YesNo) !=
      MessageAnswer::Yes)
    return;
  std::optional<WaitCursor> wait;
  const RunFeedback feedback{ProgressShower(), [&] { wait.emplace(); },
                             [&](bool) {
                               wait.reset();
                               // The progress squares are cleared in the finish callback, so they
                               // are gone before the summary box appears.
                               status_->setText(1, QString());
                             }};
  const UndoOutcome outcome = app_->Undo(feedback);
  ShowCommandStates();
  ShowReport(outcome.report);
  view_->setFocus(Qt::OtherFocusReason);
}

// Help and About share openUrl_, so one opener serves both.
void MainWindow::OpenHelp() { ShowHelp(RunDirectory(), dialogs_, openUrl_); }
void MainWindow::OpenAbout() { AboutWindow(openUrl_, this).exec(); }
void MainWindow::OpenSettings() {
  SettingsWindow(
      app_->settings(), dialogs_, [this] { ApplySettings(); }, this)
      .exec();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // A settings file that cannot be written is no reason to keep the window
  // open, but the user is told the settings are lost.
  if (!saved_ && !app_->SaveSettings(PlaceNow()))
    dialogs_.Message(app_->SettingsUnsavedText(), "Velkaro", MessageIcon::Exclamation, MessageButtons::Ok);
  saved_ = true;
  event->accept();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // Delete removes the selected rows, and Ctrl+A alone selects all. Any other Ctrl+A combination
  // is consumed and does nothing.
  if (watched == view_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Delete) {
      DeleteSelected();
      return true;
    }
    // Only Ctrl, Shift and Alt count; other modifier bits, such as the keypad flag, are ignored.
    const auto mods = key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (key->key() == Qt::Key_A && mods == Qt::ControlModifier) {
      SelectAll();
      return true;
    }
    if (key->key() == Qt::Key_A && (mods & Qt::ControlModifier)) return true;  // Ctrl+Shift+A: nothing
  }
  // Resizes and shows only share out the width; the event still goes on to the base class.
  if (watched == view_->viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
    ShareFreeWidth();
  if (watched == view_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    // The double click is consumed here, so the view does not handle it.
    OnListDoubleClick();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace velkaro
