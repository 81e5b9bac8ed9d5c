/*
 * Checks the encoding rule, which gives names held in a legacy code page their UTF-8 form, first
 * as a preview and then as a run on disk. Each table row gives the disk bytes, a chosen code page
 * or Auto, and the expected name. Rows the code page cannot read get NoReading trouble and no new
 * name. The run test renames real files, checks which ones moved, and undoes the run from the
 * journal.
 */
#include "core/encoding_rule.h"

#include <gtest/gtest.h>

#include <map>

#include "core/name_trouble.h"
#include "core/rename_run.h"
#include "platform/disk_name_text.h"
#include "platform/file_system.h"
#include "platform/folder_contents.h"
#include "support/legacy_bytes.h"
#include "support/list_of.h"
#include "support/temp_folder.h"

namespace velkaro {
namespace {

using test::TempFolder;

struct Case {
  const char* what;
  std::string disk;
  CodePage from;
  std::string renamed;  // the name on disk after the run; "" when the code page cannot read it
};

const Case kCases[] = {
    {"GBK, guessed", "\xC4\xE3\xBA\xC3 world.txt", CodePage::Auto, "你好 world.txt"},
    {"GBK, chosen", "\xC4\xE3\xBA\xC3.txt", CodePage::Gbk, "你好.txt"},
    {"Big5, guessed", "\xC2\xC2\xC0\xC9 \xAC\x4F\xB3\x5C.txt", CodePage::Auto, "舊檔 是許.txt"},
    {"Latin-1, guessed", "na\xEFve doc.txt", CodePage::Auto, "naïve doc.txt"},
    {"Shift-JIS", "\x83\x65\x83\x58\x83\x67 1.txt", CodePage::ShiftJis, "テスト 1.txt"},
    {"EUC-KR", "\xC7\xD1\xB1\xB9.txt", CodePage::EucKr, "한국.txt"},
    {"Windows-1251", "\xCE\xF2\xF7\xB8\xF2.doc", CodePage::Cp1251, "Отчёт.doc"},
    {"UTF-8 stays as it is", "歌.mp3", CodePage::Gbk, "歌.mp3"},
    {"ASCII stays as it is", "plain.txt", CodePage::Big5, "plain.txt"},
    {"a byte Big5 does not read", "\x80.txt", CodePage::Big5, ""},
    {"a byte Shift-JIS does not read", "x\xFF.txt", CodePage::ShiftJis, ""},
    {"bytes no code page reads", "\x81\x30.txt", CodePage::Auto, ""},
};

TEST(EncodingRule, ConvertsLegacyNamesToUtf8AndLeavesTheRest) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    RenameList list(Identities::None);
    list.Append({test::FileAt("/m/", c.disk)});
    ApplyEncodingRule(list, 1, {c.from});
    const RenameItem& item = list.item(0);
    if (c.renamed.empty()) {
      EXPECT_EQ(item.newName, "");
      EXPECT_EQ(item.trouble, NameTrouble::NoReading);
      DiskName disk;
      // Asking TroubleOfNewName about the item again gives the same NoReading reason.
      EXPECT_EQ(TroubleOfNewName(item, disk, 255), NameTrouble::NoReading);
    } else {
      // The new name is compared as disk bytes after going back through DiskNameOfText.
      EXPECT_EQ(DiskNameOfText(Gb18030(item.newName)), DiskName(c.renamed));
      EXPECT_EQ(item.trouble, NameTrouble::None);
    }
  }
}

TEST(EncodingRule, ARunRenamesToUtf8AndUndoGivesTheOldBytesBack) {
  TempFolder dir;
  std::vector<FileOnDisk> files;
  std::map<std::string, std::string> before;
  for (const Case& c : kCases) {
    // Only the four Auto rows are written, plus one UTF-8 name, which gives the five rows the run
    // counts.
    if (c.from != CodePage::Auto) continue;
    dir.Write(c.disk, c.disk);
    files.push_back(test::FileAt(dir.path(), c.disk));
    before[c.disk] = c.disk;
  }
  dir.Write("歌.mp3", "歌.mp3");
  files.push_back(test::FileAt(dir.path(), "歌.mp3"));
  before["歌.mp3"] = "歌.mp3";

  RenameList list;
  list.Append(files);
  UndoJournal journal;
  const RunResult run = RunRename(list, EncodingRuleOptions{}, journal, {dir / "journal", true});
  EXPECT_EQ(run.count, 5);
  // Four of the five succeed: the unreadable name fails, while the UTF-8 name counts without
  // moving.
  EXPECT_EQ(run.successes, 4);
  EXPECT_EQ(test::FilesBesideJournal(dir), (std::map<std::string, std::string>{{"你好 world.txt", "\xC4\xE3\xBA\xC3 world.txt"},
                                                           {"舊檔 是許.txt", "\xC2\xC2\xC0\xC9 \xAC\x4F\xB3\x5C.txt"},
                                                           {"naïve doc.txt", "na\xEFve doc.txt"},
                                                           {"\x81\x30.txt", "\x81\x30.txt"},
                                                           {"歌.mp3", "歌.mp3"}}));
  // The name no code page reads stays where it is and says why; the UTF-8 one was not moved.
  EXPECT_EQ(list.item(3).status, RunStatus::RenameFailed);
  EXPECT_EQ(list.item(3).trouble, NameTrouble::NoReading);
  EXPECT_EQ(journal.items[4].fate, ItemFate::Stays);
  // After the run, row 0's old name is the renamed UTF-8 one.
  EXPECT_FALSE(HoldsLegacyBytes(list.item(0).oldName()));

  EXPECT_EQ(ReverseRun(list, journal).successes, 4);
  EXPECT_EQ(test::FilesBesideJournal(dir), before);
  // Undo also restores the list's own disk name for the row.
  EXPECT_EQ(list.item(0).diskName, "\xC4\xE3\xBA\xC3 world.txt");
}

TEST(EncodingRule, ItsReasonGoesWithItsNames) {
  // Another rule that empties the name reports an empty name, not the
  // encoding rule's reason.
  RenameList list(Identities::None);
  list.Append({test::FileAt("/m/", "\x80.txt")});
  DiskFolderContents disk;
  ApplyCurrentRule(list, 1, EncodingRuleOptions{CodePage::Big5});
  // MarkNameTrouble works out each row's trouble against the disk contents, and the NoReading
  // reason survives it.
  MarkNameTrouble(list, 1, disk);
  EXPECT_EQ(list.item(0).trouble, NameTrouble::NoReading);
  ReplaceRuleOptions emptying;
  // A regex .* in scope All replaces the whole name with nothing.
  emptying.find = ".*";
  emptying.regex = true;
  emptying.scope = ReplaceScope::All;
  ApplyCurrentRule(list, 1, emptying);
  EXPECT_EQ(list.item(0).newName, "");
  MarkNameTrouble(list, 1, disk);
  // Once the new name comes from the replace rule, the empty name is reported instead of
  // NoReading.
  EXPECT_EQ(list.item(0).trouble, NameTrouble::EmptyName);
}

TEST(EncodingRule, OffersEveryCodePageButUtf8) {
  const std::vector<CodePage> pages = EncodingRuleCodePages();
  // Auto heads the list and Utf8 never appears, while each of the six legacy pages appears exactly
  // once.
  EXPECT_EQ(pages.front(), CodePage::Auto);
  EXPECT_EQ(std::count(pages.begin(), pages.end(), CodePage::Utf8), 0);
  for (CodePage p :
       {CodePage::Gbk, CodePage::Big5, CodePage::Latin1, CodePage::ShiftJis, CodePage::EucKr, CodePage::Cp1251})
    EXPECT_EQ(std::count(pages.begin(), pages.end(), p), 1);
}

}  // namespace
}  // namespace velkaro
