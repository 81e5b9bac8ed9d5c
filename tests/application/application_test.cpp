/*
 * Drives Application without a window. Folder writes files into a scratch folder, keeps a separate
 * settings folder holding the journal, and adds the files to the list. Numbered builds a numbering
 * rule. The tests follow a rename and its undo, also from a fresh process through the journal, and
 * cover journal locking, the command states, sorting, the settings file round trip, the checks
 * before writing tags from names, and the rule that a run after tag texts in the cells only
 * previews first.
 */
#include "application/application.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/settings_file.h"
#include "platform/codepage.h"
#include "support/temp_folder.h"

namespace velkaro {
namespace {

using test::TempFolder;

// Files in a folder of their own, listed by an application as the window
// keeps one (journal beside them).
struct Folder {
  // dir and settings are declared before app, so both folders exist when app is built from their
  // paths and are removed only after app is gone.
  TempFolder dir;
  TempFolder settings;
  Application app;
  explicit Folder(const std::vector<std::string>& names, const std::vector<std::string>& outsiders = {},
                  ListUse use = ListUse::Window)
      : app({settings.path(), settings / "journal", use}) {
    for (const auto& n : names) dir.Write(n, n);
    // Outsiders are written to disk but never listed, so they can block a target name: an existing
    // "p2.txt" stops a file from being renamed to "p2.txt".
    for (const auto& n : outsiders) dir.Write(n, n);
    std::vector<DiskPath> paths;
    for (const auto& n : names) paths.push_back(DiskPath(dir / n));
    app.AddPaths(paths);
  }
};

// With start "1", files are numbered p1, p2, …, keeping their extensions; "a.txt" becomes
// "p1.txt".
GeneralRuleOptions Numbered(const char* prefix) {
  GeneralRuleOptions o;
  o.namePrefix = prefix;
  o.start = "1";
  return o;
}

TEST(Application, RenameReportsTheTotalsAndAWarningOnlyWhenSomeFailed) {
  const struct {
    std::vector<std::string> outsiders;
    std::string text;
    bool warning;
  } cases[] = {
      {{}, Gb("文件更名完毕！"), false},
      {{"p2.txt"}, RenameSummaryText(3, 2), true},
  };
  for (const auto& c : cases) {
    Folder f({"a.txt", "b.txt", "c.txt"}, c.outsiders);
    const RenameOutcome outcome = f.app.Rename(Numbered("p"));
    EXPECT_EQ(outcome.report.text, c.text);
    EXPECT_EQ(outcome.report.warning, c.warning);
    EXPECT_TRUE(f.app.commands().undo);
  }
}

TEST(Application, UndoBringsTheFilesAndTheRowsBack) {
  // "p3.txt" blocks the third file, so the undo counts 5 files, of which 4 move back and 1 fails;
  // all five old names still exist, since the third file never moved.
  Folder f({"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"}, {"p3.txt"});
  f.app.Rename(Numbered("p"));
  const UndoOutcome undo = f.app.Undo();
  EXPECT_EQ(undo.refusal, UndoRefusal::None);
  EXPECT_EQ(undo.report.text, Gb("文件总数：5 个文件\r\n\r\n4 个文件撤消成功！\r\n1 个文件撤消失败！"));
  EXPECT_TRUE(undo.report.warning);
  for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"}) EXPECT_TRUE(f.dir.Exists(name)) << name;
  EXPECT_EQ(f.app.list().item(0).oldName(), "a.txt");
  EXPECT_EQ(f.app.list().item(0).status, RunStatus::Undone);
  EXPECT_FALSE(f.app.commands().undo);
}

// velkaro-cli's undo runs in a process of its own: it finds the run in the
// journal file.
TEST(Application, AFreshApplicationUndoesTheRunItsJournalRecords) {
  Folder f({"a.txt", "b.txt"});
  f.app.Rename(Numbered("p"));
  ASSERT_TRUE(f.dir.Exists("p1.txt"));
  // A new Application with no settings folder shares only the journal path, as a separate run of
  // the command-line tool would.
  Application later({"", f.settings / "journal", ListUse::RunOnce});
  const UndoOutcome undo = later.Undo();
  EXPECT_EQ(undo.refusal, UndoRefusal::None);
  EXPECT_EQ(undo.result.successes, 2);
  EXPECT_TRUE(f.dir.Exists("a.txt") && f.dir.Exists("b.txt"));
  EXPECT_EQ(later.journal().Before(0), "a.txt");

  // A second fresh application finds the run marked undone; a journal path with no file is refused
  // as NoJournal.
  Application again({"", f.settings / "journal", ListUse::RunOnce});
  EXPECT_EQ(again.Undo().refusal, UndoRefusal::AlreadyUndone);
  Application none({"", f.settings / "no-journal", ListUse::RunOnce});
  EXPECT_EQ(none.Undo().refusal, UndoRefusal::NoJournal);
}

// A run or an undo that cannot start says why and leaves files, rows and
// journal as they were.
TEST(Application, ARunThatCannotStartSaysWhyAndChangesNothing) {
  TempFolder dir;
  dir.Write("a.txt", "a");
  const std::string held = dir / "held-journal";
  // A lock held by another holder makes the journal busy for each application that uses it.
  JournalLock other(held);
  ASSERT_TRUE(other.held());
  const struct {
    const char* what;
    std::string journal;
    std::string message;
  } cases[] = {
      {"busy", held, JournalBusyText()},
      {"not writable", dir / "no-such-folder/journal", JournalUnwritableText()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Application app({"", c.journal, ListUse::RunOnce});
    app.AddPaths({DiskPath(dir / "a.txt")});
    int feedbackCalls = 0;
    // Even when the run cannot start, the second and third callbacks each fire once (2 in all),
    // and the third is told it did not start.
    RunFeedback feedback{{},
                         [&] { ++feedbackCalls; },
                         [&](bool started) {
                           EXPECT_FALSE(started);
                           ++feedbackCalls;
                         }};
    const RenameOutcome r = app.Rename(Numbered("p"), feedback);
    EXPECT_FALSE(r.run.started);
    EXPECT_EQ(r.report.text, c.message);
    EXPECT_TRUE(r.report.warning);
    EXPECT_EQ(feedbackCalls, 2);
    EXPECT_TRUE(dir.Exists("a.txt"));
    EXPECT_EQ(app.list().item(0).status, RunStatus::None);
    EXPECT_FALSE(app.commands().undo);
  }
}

TEST(Application, AnUndoWhileARunHoldsTheJournalSaysSoAndMovesNothing) {
  Folder f({"a.txt"});
  f.app.Rename(Numbered("p"));
  ASSERT_TRUE(f.dir.Exists("p1.txt"));
  JournalLock other(f.settings / "journal");
  ASSERT_TRUE(other.held());
  bool begun = false;
  // The begin callback must not fire while the journal is held elsewhere, and the renamed file
  // stays renamed.
  const UndoOutcome undo = f.app.Undo({{}, [&] { begun = true; }, {}});
  EXPECT_EQ(undo.refusal, UndoRefusal::Busy);
  EXPECT_EQ(undo.report.text, JournalBusyText());
  EXPECT_FALSE(begun);
  EXPECT_TRUE(f.dir.Exists("p1.txt"));
  EXPECT_EQ(f.app.list().item(0).status, RunStatus::Renamed);
}

// The commands follow the list: any add enables preview and rename (even
// one that found nothing); emptying the list disables them with undo; a
// filter that empties it leaves undo, which follows files, not rows.
TEST(Application, CommandStatesFollowTheListAndTheJournal) {
  Folder f({"a.txt", "b.txt"});
  // The flags are preview, rename and undo, in that order.
  EXPECT_EQ(f.app.commands(), (CommandStates{true, true, false}));
  f.app.Rename(Numbered("p"));
  EXPECT_EQ(f.app.commands(), (CommandStates{true, true, true}));
  FilterSettings keepJpg;
  // Operation 1 with "jpg" keeps only jpg files; none are listed, so the list empties but the
  // journal's run keeps undo on.
  keepJpg.operation = 1;
  keepJpg.extension = "jpg";
  f.app.Filter(keepJpg);
  EXPECT_EQ(f.app.list().count(), 0);
  EXPECT_EQ(f.app.commands(), (CommandStates{false, false, true}));
  // Adding a folder that does not exist finds nothing, yet still enables preview and rename.
  f.app.AddFolder(DiskPath(f.dir / "no-such-folder/"));
  EXPECT_EQ(f.app.commands(), (CommandStates{true, true, true}));
  f.app.Clear();
  EXPECT_EQ(f.app.commands(), CommandStates{});
}

TEST(Application, SortingTwiceReversesAndMovingRowsForgetsTheSort) {
  Folder f({"b.txt", "c.txt", "a.txt"});
  f.app.SortBy(SortKey::OldName);
  EXPECT_EQ(f.app.list().item(0).oldName(), "a.txt");
  EXPECT_TRUE(f.app.sort().ascending);
  f.app.SortBy(SortKey::OldName);
  EXPECT_EQ(f.app.list().item(0).oldName(), "c.txt");
  EXPECT_FALSE(f.app.sort().ascending);
  f.app.SortBy(SortKey::Folder);
  EXPECT_TRUE(f.app.sort().ascending);
  // Moving row 1 up returns its new position, 0, and drops the sort key, since the rows no longer
  // follow it.
  EXPECT_EQ(f.app.MoveRows({1}, true), std::vector<int>{0});
  EXPECT_FALSE(f.app.sort().key.has_value());
}

TEST(Application, SettingsAreReadAtStartAndWrittenWithThePlaceInOneGo) {
  TempFolder settings;
  AppSettings changed = AppSettings::Defaults();
  changed.previewCount = 42;
  ASSERT_TRUE(SaveSettingsFile(ConfigPath(settings.path()), changed, std::nullopt));
  // A section the program does not write is appended, so that saving must keep it.
  settings.Write("config.ini", settings.Read("config.ini") + "[mine]\nkeep=1\n");
  {
    Application app({settings.path(), "", ListUse::Window});
    EXPECT_EQ(app.settings().previewCount, 42);
    EXPECT_FALSE(app.savedWindowPlace().known);
    app.settings().fontSize = 20;
    // The settings and the window place are saved in one call and read back by the next
    // application.
    ASSERT_TRUE(app.SaveSettings(WindowPlace{true, 1, 2, 300, 200, {150, 150}}));
  }
  Application later({settings.path(), "", ListUse::Window});
  EXPECT_EQ(later.settings().fontSize, 20);
  EXPECT_EQ(later.savedWindowPlace(), (WindowPlace{true, 1, 2, 300, 200, {150, 150}}));
  EXPECT_NE(settings.Read("config.ini").find("[mine]\nkeep=1\n"), std::string::npos);
}

TEST(Application, TagsFromNamesChecksThePatternAndTheVersionsFirst) {
  Folder f({"03 - a - b.mp3"});
  // An empty pattern is refused even when both tag versions are chosen.
  EXPECT_TRUE(f.app.TagsFromNamesProblem("", true, true).has_value());
  const std::optional<Report> none = f.app.TagsFromNamesProblem("#4 - #1 - #2", false, false);
  ASSERT_TRUE(none.has_value());
  EXPECT_EQ(none->text, Gb("请选择要写入的标签（ID3v1、ID3v2）。"));
  // With a usable pattern and at least one version chosen, no problem is reported.
  EXPECT_FALSE(f.app.TagsFromNamesProblem("#4 - #1 - #2", false, true).has_value());
  const std::vector<NameTagFields> fields = f.app.PreviewTagsFromNames("#4 - #1 - #2");
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_TRUE(fields[0].fits);
  EXPECT_EQ(Application::TagsFromNamesQuestion(fields, true, false),
            Gb("将从文件名读出的字段写入 1 个文件的 ID3v1 标签，跳过 0 个不符的文件。是否继续？"));
}

// After tags from names (previewed, or written) or a tag conversion's plan,
// the "新文件名" cells hold tag texts: a run first shows the rule's names and
// moves nothing; the next run gives exactly the names shown.
TEST(Application, ARunAfterTagCellsPreviewsTheNamesFirstThenGivesExactlyThose) {
  const struct {
    const char* what;
    std::function<void(Application&)> fillCells;
  } cases[] = {
      {"fields previewed", [](Application& app) { app.PreviewTagsFromNames("#4 - #1 - #2"); }},
      {"fields written",
       [](Application& app) { app.WriteTagsFromNames(app.PreviewTagsFromNames("#4 - #1 - #2"), false, true); }},
      {"conversion previewed", [](Application& app) { app.PreviewTagConversion(CodePage::Gbk); }},
      {"script conversion previewed",
       [](Application& app) { app.PreviewTagScriptConversion(ChineseScript::Traditional); }},
      {"sort frames previewed", [](Application& app) { app.PreviewPinyinSortTags(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Folder f({"03 - a - b.mp3", "other.mp3"});
    const RuleChoice rule = Numbered("n");
    // The preview fills the cells with the rule's names; each case then overwrites them with tag
    // texts.
    f.app.Preview(rule, true);
    c.fillCells(f.app);
    // The cells must differ from the rule's name here, or the case proves nothing.
    ASSERT_NE(f.app.list().newNameCell(0), "n1.mp3");

    const RenameOutcome first = f.app.Rename(rule);
    // The first run puts the rule's names back in the cells, moves no file and reports a warning.
    EXPECT_TRUE(first.previewedInstead);
    EXPECT_FALSE(first.run.started);
    EXPECT_TRUE(first.report.warning);
    EXPECT_TRUE(f.dir.Exists("03 - a - b.mp3"));
    EXPECT_TRUE(f.dir.Exists("other.mp3"));
    const std::vector<std::string> shown = {f.app.list().newNameCell(0), f.app.list().newNameCell(1)};
    EXPECT_EQ(shown, (std::vector<std::string>{"n1.mp3", "n2.mp3"}));

    // The second run gives exactly the names the first one showed.
    const RenameOutcome second = f.app.Rename(rule);
    EXPECT_FALSE(second.previewedInstead);
    EXPECT_EQ(second.run.successes, 2);
    for (const std::string& name : shown) EXPECT_TRUE(f.dir.Exists(name)) << name;
  }
}

// A settings folder listed with its journal: the program's files are not
// items at all, so the numbers go to the user's files without a gap, whether
// the folder is added whole or its files one by one.
TEST(Application, TheProgramsOwnFilesAreNeverListed) {
  for (const bool whole : {true, false}) {
    SCOPED_TRACE(whole ? "folder" : "files");
    TempFolder settings;
    settings.Write("config.ini", "");
    settings.Write("journal", "velkaro rename journal 2\n");
    settings.Write("journal.lock", "");
    settings.Write("a.txt", "a");
    settings.Write("b.txt", "b");
    Application app({settings.path(), settings / "journal", ListUse::Window});
    if (whole) {
      // The settings folder itself is added, so config.ini, journal and journal.lock are found
      // beside the user's files.
      app.AddFolder(DiskPath(settings.path()));
    } else {
      std::vector<DiskPath> paths;
      for (const char* n : {"a.txt", "config.ini", "journal", "journal.lock", "b.txt"}) paths.push_back(DiskPath(settings / n));
      app.AddPaths(paths);
    }
    ASSERT_EQ(app.list().count(), 2);
    app.Rename(Numbered("p"));
    // The two user files become p1 and p2, with no number taken by the program's own files.
    EXPECT_EQ(settings.Names(), (std::set<std::string>{"config.ini", "journal", "journal.lock", "p1.txt", "p2.txt"}));
  }
}

}  // namespace
}  // namespace velkaro
