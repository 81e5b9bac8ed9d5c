/*
 * Tests the two commands a user triggers, RenameCommand and UndoCommand, through a ScriptedDialogs
 * double that records every message box and plays back scripted answers. Each test builds a
 * Folder: a temporary directory whose listed files hold their own names, the same files in a
 * RenameList, and an UndoJournal, with optional unlisted outsiders that block target names. The
 * tests check the text, title, icon and buttons of each box, then the disk and the row statuses.
 * Undo tests first rename with the same list and journal, since undo reverses what that journal
 * recorded.
 */
#include "core/rename_commands.h"

#include <gtest/gtest.h>

#include "support/gb.h"
#include "support/list_of.h"
#include "support/temp_folder.h"

namespace velkaro {
namespace {

using test::TempFolder;

// A disk folder, its list and the journal and dialogs that one command run shares with a following
// undo.
struct Folder {
  TempFolder dir;
  RenameList list;
  UndoJournal journal;
  ScriptedDialogs dialogs;
  // Each listed file is written holding its own name, so a check can tell which original ended at
  // which name; outsiders exist on disk but are never appended.
  explicit Folder(std::vector<std::string> names, std::vector<std::string> outsiders = {}) {
    std::vector<FileOnDisk> files;
    for (const auto& n : names) {
      dir.Write(n, n);
      files.push_back(test::FileAt(dir.path(), n));
    }
    for (const auto& n : outsiders) dir.Write(n, n);
    // All listed files go into the list in one call, after every file is on disk.
    list.Append(files);
  }
};

// A rule naming files by prefix and a counter from 1: with "p", a.txt and b.txt become p1.txt and
// p2.txt.
GeneralRuleOptions Numbered(const char* prefix) {
  GeneralRuleOptions o;
  o.namePrefix = prefix;
  o.start = "1";
  return o;
}

TEST(RenameCommand, AllRenamedSaysSoWithTheInformationIcon) {
  Folder f({"a.txt", "b.txt"});
  RenameCommand(f.list, Numbered("p"), f.journal, {}, f.dialogs);
  ASSERT_EQ(f.dialogs.messages.size(), 1u);
  EXPECT_EQ(f.dialogs.messages[0].text, Gb("文件更名完毕！"));
  EXPECT_EQ(f.dialogs.messages[0].title, "Velkaro");
  EXPECT_EQ(f.dialogs.messages[0].icon, MessageIcon::Information);
}

TEST(RenameCommand, FailuresGiveTheTotalsWithTheExclamationIcon) {
  // The outsider p2.txt holds the name b.txt is given, so only a.txt and c.txt move: 3 files, 2
  // successes.
  Folder f({"a.txt", "b.txt", "c.txt"}, {"p2.txt"});
  RenameCommand(f.list, Numbered("p"), f.journal, {}, f.dialogs);
  ASSERT_EQ(f.dialogs.messages.size(), 1u);
  EXPECT_EQ(f.dialogs.messages[0].text, RenameSummaryText(3, 2));
  EXPECT_EQ(f.dialogs.messages[0].icon, MessageIcon::Exclamation);
}

TEST(UndoCommand, AsksFirstAndDecliningChangesNothing) {
  Folder f({"a.txt", "b.txt"});
  RenameCommand(f.list, Numbered("p"), f.journal, {}, f.dialogs);
  f.dialogs.messages.clear();
  // The first answer declines, so this undo must leave p1.txt and the Renamed mark in place.
  f.dialogs.answers = {MessageAnswer::No};
  UndoOutcome declined = UndoCommand(f.list, f.journal, f.dialogs);
  EXPECT_FALSE(declined.confirmed);
  ASSERT_EQ(f.dialogs.messages.size(), 1u);
  EXPECT_EQ(f.dialogs.messages[0].text, Gb("是否真的撤消上一次操作？"));
  EXPECT_EQ(f.dialogs.messages[0].title, Gb("询问："));
  EXPECT_EQ(f.dialogs.messages[0].buttons, MessageButtons::YesNo);
  EXPECT_TRUE(f.dir.Exists("p1.txt"));
  EXPECT_EQ(f.list.item(0).status, RunStatus::Renamed);

  f.dialogs.messages.clear();
  UndoOutcome done = UndoCommand(f.list, f.journal, f.dialogs);
  EXPECT_TRUE(done.confirmed);
  // Two boxes: the confirmation question comes first and the result box second.
  ASSERT_EQ(f.dialogs.messages.size(), 2u);
  EXPECT_EQ(f.dialogs.messages[1].text, Gb("上一次的操作已经成功撤消！"));
  EXPECT_EQ(f.dialogs.messages[1].icon, MessageIcon::Information);
  EXPECT_TRUE(f.dir.Exists("a.txt"));
  EXPECT_TRUE(f.dir.Exists("b.txt"));
  EXPECT_EQ(f.list.item(0).oldName(), "a.txt");
  EXPECT_EQ(f.list.item(0).status, RunStatus::Undone);
}

TEST(UndoCommand, PartialUndoGivesTheTotals) {
  // The outsider p3.txt blocks c.txt, so 4 of 5 rows rename; that failed row also counts as a
  // failed undo, giving the 5 and 4 in the totals.
  Folder f({"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"}, {"p3.txt"});
  RenameCommand(f.list, Numbered("p"), f.journal, {}, f.dialogs);
  UndoCommand(f.list, f.journal, f.dialogs);
  EXPECT_EQ(f.dialogs.messages.back().text, Gb("文件总数：5 个文件\r\n\r\n4 个文件撤消成功！\r\n1 个文件撤消失败！"));
  EXPECT_EQ(f.dialogs.messages.back().icon, MessageIcon::Exclamation);
}

// A run or an undo that cannot start says why and leaves files, rows and
// journal as they were.
TEST(RenameCommand, ARunThatCannotStartSaysWhyAndChangesNothing) {
  Folder f({"a.txt"});
  const std::string held = f.dir.path() + "held-journal";
  // A second lock on the same path makes that journal busy for the run below.
  JournalLock other(held);
  ASSERT_TRUE(other.held());
  const struct {
    const char* what;
    std::string journal;
    std::string message;
  } cases[] = {
      {"busy", held, JournalBusyText()},
      {"not writable", f.dir.path() + "no-such-folder/journal", JournalUnwritableText()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    f.dialogs.messages.clear();
    int feedbackCalls = 0;
    // The first slot is left empty; the other two must each be called once even though the run
    // never starts, the last with started false.
    RunFeedback feedback{{},
                         [&] { ++feedbackCalls; },
                         [&](bool started) {
                           EXPECT_FALSE(started);
                           ++feedbackCalls;
                         }};
    // The true marks the journal as required, so a journal that cannot be locked or written stops
    // the run before any file moves.
    RunResult r = RenameCommand(f.list, Numbered("p"), f.journal, {c.journal, true}, f.dialogs, feedback);
    EXPECT_FALSE(r.started);
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    EXPECT_EQ(f.dialogs.messages[0].text, c.message);
    EXPECT_EQ(f.dialogs.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(feedbackCalls, 2);
    EXPECT_TRUE(f.dir.Exists("a.txt"));
    EXPECT_EQ(f.list.item(0).status, RunStatus::None);
  }
}

TEST(UndoCommand, AnUndoWhileARunHoldsTheJournalSaysSoAndMovesNothing) {
  Folder f({"a.txt"});
  const std::string journal = f.dir.path() + "journal";
  // A successful run with a journal file, so there is something to undo.
  RenameCommand(f.list, Numbered("p"), f.journal, {journal, true}, f.dialogs);
  ASSERT_TRUE(f.dir.Exists("p1.txt"));
  JournalLock other(journal);
  ASSERT_TRUE(other.held());
  f.dialogs.messages.clear();
  bool begun = false;
  // Only the second feedback slot is set; begun stays false because the busy journal stops the
  // undo before it begins.
  UndoOutcome undo = UndoCommand(f.list, f.journal, f.dialogs, {{}, [&] { begun = true; }, {}});
  EXPECT_TRUE(undo.journalBusy);
  EXPECT_FALSE(begun);
  // The busy notice is the second box, after the one asked first.
  ASSERT_EQ(f.dialogs.messages.size(), 2u);
  EXPECT_EQ(f.dialogs.messages[1].text, JournalBusyText());
  EXPECT_TRUE(f.dir.Exists("p1.txt"));
  EXPECT_EQ(f.list.item(0).status, RunStatus::Renamed);
}

}  // namespace
}  // namespace velkaro
