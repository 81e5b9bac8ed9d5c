// Names whose bytes are not UTF-8 (GBK, Big5, Latin-1, Shift-JIS from old
// systems) keep every byte a rule leaves alone, on the disk and through undo.
#include <gtest/gtest.h>

#include <algorithm>

#include <map>

#include "core/name_trouble.h"
#include "core/rename_run.h"
#include "platform/file_system.h"
#include "platform/folder_contents.h"
#include "support/legacy_bytes.h"
#include "support/list_of.h"
#include "support/temp_folder.h"

namespace velkaro {
namespace {

using test::TempFolder;

// 你好 world.txt in GBK.
const std::string kGbk = "\xC4\xE3\xBA\xC3 world.txt";
// 舊檔 是許.txt in Big5: 是 (AC 4F) and 許 (B3 5C) end in the bytes of "O" and "\".
const std::string kBig5 = "\xC2\xC2\xC0\xC9 \xAC\x4F\xB3\x5C.txt";
// naïve doc.txt in Latin-1.
const std::string kLatin1 = "na\xEFve doc.txt";
// テスト 1.txt in Shift-JIS: its second bytes are "e", "X" and "g".
const std::string kShiftJis = "\x83\x65\x83\x58\x83\x67 1.txt";

RuleChoice Replace(const std::string& find, const std::string& with, bool caseSensitive = false) {
  ReplaceRuleOptions o;
  o.find = find;
  o.replacement = with;
  o.caseSensitive = caseSensitive;
  return o;
}

RuleChoice Insert(const std::string& text, InsertPlace place) {
  InsertRuleOptions o;
  o.nameText = text;
  o.namePlace = place;
  return o;
}

RuleChoice ExtensionText(const std::string& text) {
  GeneralRuleOptions o;
  o.scope = GeneralScope::Extension;
  o.extText = text;
  return o;
}

struct RuleCase {
  const char* what;
  RuleChoice rule;
  // The new name of each of kGbk, kBig5, kLatin1, kShiftJis, in bytes.
  std::string gbk, big5, latin1, shiftJis;
};

TEST(LegacyNames, EachRuleChangesOnlyTheBytesItChanges) {
  const std::vector<RuleCase> cases = {
      {"replace of a text that is not there", Replace("zzz", "y"), kGbk, kBig5, kLatin1, kShiftJis},
      {"replace of the space", Replace(" ", "_"), "\xC4\xE3\xBA\xC3_world.txt", "\xC2\xC2\xC0\xC9_\xAC\x4F\xB3\x5C.txt",
       "na\xEFve_doc.txt", "\x83\x65\x83\x58\x83\x67_1.txt"},
      {"replace of a letter that is the second byte of a Big5 character", Replace("O", "0", true), kGbk, kBig5, kLatin1,
       kShiftJis},
      {"replace of a letter that is the second byte of a Shift-JIS character", Replace("X", "x", true), kGbk, kBig5,
       kLatin1, kShiftJis},
      {"insert at the front", Insert("01 ", InsertPlace::Position), "01 " + kGbk, "01 " + kBig5, "01 " + kLatin1,
       "01 " + kShiftJis},
      {"insert at the end of the main name", Insert("_v2", InsertPlace::End), "\xC4\xE3\xBA\xC3 world_v2.txt",
       "\xC2\xC2\xC0\xC9 \xAC\x4F\xB3\x5C_v2.txt", "na\xEFve doc_v2.txt", "\x83\x65\x83\x58\x83\x67 1_v2.txt"},
      {"upper case", CaseRuleOptions{CaseMode::Upper, CaseMode::Upper}, "\xC4\xE3\xBA\xC3 WORLD.TXT",
       "\xC2\xC2\xC0\xC9 \xAC\x4F\xB3\x5C.TXT", "NA\xEFVE DOC.TXT", "\x83\x65\x83\x58\x83\x67 1.TXT"},
      {"lower case", CaseRuleOptions{CaseMode::Lower, CaseMode::Lower}, kGbk, kBig5, kLatin1, kShiftJis},
      {"first letter upper", CaseRuleOptions{CaseMode::FirstUpper, CaseMode::FirstUpper}, "\xC4\xE3\xBA\xC3 World.Txt",
       "\xC2\xC2\xC0\xC9 \xAC\x4F\xB3\x5C.Txt", "Na\xEFve doc.Txt", "\x83\x65\x83\x58\x83\x67 1.Txt"},
      {"numbering of the extension", ExtensionText("bak"), "\xC4\xE3\xBA\xC3 world.bak",
       "\xC2\xC2\xC0\xC9 \xAC\x4F\xB3\x5C.bak", "na\xEFve doc.bak", "\x83\x65\x83\x58\x83\x67 1.bak"},
  };
  const std::vector<std::string> names = {kGbk, kBig5, kLatin1, kShiftJis};
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    std::map<std::string, std::string> before, after;
    std::vector<FileOnDisk> files;
    const std::string expected[] = {c.gbk, c.big5, c.latin1, c.shiftJis};
    for (size_t i = 0; i < names.size(); ++i) {
      dir.Write(names[i], names[i]);
      files.push_back(test::FileAt(dir.path(), names[i]));
      before[names[i]] = names[i];
      after[expected[i]] = names[i];
    }
    RenameList list;
    list.Append(files);
    UndoJournal journal;
    const RunResult run = RunRename(list, c.rule, journal, {dir / "journal", true});
    EXPECT_EQ(run.successes, 4);
    EXPECT_EQ(test::FilesBesideJournal(dir), after);
    // A name the rule leaves as it was is not moved at all; a run that moves
    // nothing leaves no journal of its own (there was none before it).
    const bool anyMoves = !std::equal(names.begin(), names.end(), std::begin(expected));
    ASSERT_EQ(journal.items.size(), anyMoves ? 4u : 0u);
    for (int r = 0; r < 4; ++r) {
      const bool unchanged = expected[r] == names[r];
      if (anyMoves) { EXPECT_EQ(journal.items[r].fate, unchanged ? ItemFate::Stays : ItemFate::Moves) << r; }
      EXPECT_EQ(list.item(r).diskName, expected[r]) << r;
    }
    if (anyMoves) { EXPECT_EQ(ReverseRun(list, journal).successes, 4); }
    EXPECT_EQ(test::FilesBesideJournal(dir), before);
    for (int r = 0; r < 4; ++r) EXPECT_EQ(list.item(r).diskName, names[r]) << r;
  }
}

// A legacy name and a UTF-8 name that read alike are two names on disk: the
// checks for a name taken twice or held by another file compare bytes.
TEST(LegacyNames, NamesAreTakenAndHeldByTheirBytes) {
  TempFolder dir;
  const std::string utf8 = "你好 .txt", gbk = "\xC4\xE3\xBA\xC3 .txt";
  const std::vector<std::string> names = {utf8, gbk, "na\xEFve_doc.txt", "na\xEFve doc.txt"};
  for (const std::string& n : names) dir.Write(n, n);
  RenameList list;
  list.Append(
      {test::FileAt(dir.path(), utf8), test::FileAt(dir.path(), gbk), test::FileAt(dir.path(), "na\xEFve doc.txt")});
  UndoJournal journal;
  const RuleChoice rule = Replace(" ", "");
  ApplyCurrentRule(list, 3, rule);
  DiskFolderContents disk;
  MarkNameTrouble(list, 3, disk);
  EXPECT_EQ(list.item(0).trouble, NameTrouble::None);
  EXPECT_EQ(list.item(1).trouble, NameTrouble::None);
  // "na\xEFvedoc.txt" is free; give the third row the name a file not listed holds.
  list.SetNewName(2, std::string(list.item(2).newName).insert(list.item(2).newName.size() - 7, "_"));
  MarkNameTrouble(list, 3, disk);
  EXPECT_EQ(list.item(2).trouble, NameTrouble::TargetExists);

  const RunResult run = RunRename(list, rule, journal, {dir / "journal", true});
  EXPECT_EQ(run.successes, 3);
  EXPECT_EQ(test::FilesBesideJournal(dir), (std::map<std::string, std::string>{{"你好.txt", utf8},
                                                           {"\xC4\xE3\xBA\xC3.txt", gbk},
                                                           {"na\xEFvedoc.txt", "na\xEFve doc.txt"},
                                                           {"na\xEFve_doc.txt", "na\xEFve_doc.txt"}}));
}

}  // namespace
}  // namespace velkaro
