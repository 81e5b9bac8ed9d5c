/*
 * Tests the MP3 rule, which builds each new name from a pattern of field references filled from a
 * file's ID3v2 or ID3v1 tag and adds ".mp3". Tests also cover Mp3TagCache, which keeps tags read
 * on one pass for the next and decides when a file must be read again. Mp3Folder writes made-up
 * files into a TempFolder (an optional leading tag, 300 bytes of audio, an optional trailing tag)
 * and lists them in order. ApplyMp3Rule then sets each item's newName and its mp3 status mark. The
 * cache tests count file opens through CountingLayer. They run with no watch, a real folder watch
 * or a scripted one, checking when a file's size, modification time, inode or a watch event causes
 * it to be read again.
 */
#include "core/mp3_rule.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <utility>

#include "core/mp3_tag_cache.h"
#include "core/preview.h"
#include "core/rule_choice.h"
#include "platform/codepage.h"
#include "platform/file_system.h"
#include "platform/folder_contents.h"
#include "platform/folder_watch.h"
#include "support/list_of.h"
#include "support/temp_folder.h"
#include "tags/id3_fixtures.h"

namespace velkaro {
namespace {

// The disk answers every question about a name as it is now.
DiskFolderContents disk;

using namespace test;

// An empty field gets no frame at all, so the tag lacks that field rather than holding empty text.
struct V2Fields {
  std::string artist = "", title = "", album = "", track = "", year = "", genre = "";
};

// Builds a version-3 ID3v2 tag from the standard frames for artist (TPE1), title (TIT2), album
// (TALB), track (TRCK), year (TYER) and genre (TCON), each as Latin-1 text.
std::string V2Tag(const V2Fields& f) {
  std::string frames;
  auto add = [&](const char* id, const std::string& text) {
    if (!text.empty()) frames += Frame23(id, Latin1(text));
  };
  add("TPE1", f.artist);
  add("TIT2", f.title);
  add("TALB", f.album);
  add("TRCK", f.track);
  add("TYER", f.year);
  add("TCON", f.genre);
  return Tag(3, frames, 64);
}

// Builds an ID3v1 block holding only artist, title and a genre number; the other text fields are
// empty.
std::string V1Tag(const std::string& artist, const std::string& title, int genre = 255) {
  return V1Block(title, artist, "", "", "", 0, 0, genre);
}

// Files in one folder, listed in the order given.
class Mp3Folder {
 public:
  // The head goes before the audio and the tail after it, matching where an ID3v2 tag and an ID3v1
  // block sit in a file.
  void Add(const std::string& name, const std::string& head, const std::string& tail = "") {
    folder_.Write(name, head + Audio(300) + tail);
    names_.push_back(name);
  }
  void AddMissing(const std::string& name) { names_.push_back(name); }
  // Each call builds a fresh RenameList from the names in the order they were added, so rules
  // applied to one list leave later lists untouched.
  RenameList List() const {
    RenameList list;
    std::vector<FileOnDisk> files;
    for (const auto& n : names_) files.push_back(test::FileAt(folder_.path(), n));
    list.Append(files);
    return list;
  }
  const TempFolder& folder() const { return folder_; }

 private:
  TempFolder folder_;
  std::vector<std::string> names_;
};

std::vector<std::string> Names(const RenameList& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.count(); ++i) out.push_back(list.item(i).newName);
  return out;
}

std::vector<Mp3Status> Marks(const RenameList& list) {
  std::vector<Mp3Status> out;
  for (int i = 0; i < list.count(); ++i) out.push_back(list.item(i).mp3);
  return out;
}

// A null cache makes the rule read the tags without any cache.
Mp3RuleOptions Options(const std::string& pattern, Mp3Priority prefer = Mp3Priority::Id3v2First,
                       Mp3TagCache* cache = nullptr) {
  return {pattern, prefer, cache};
}

// Missing fields fill in as empty text, so the separators remain ("-.mp3"). Only when every part
// is empty does the name stay empty with no extension. The extension is written ".mp3" even though
// the file is "x.MP3". The genre "(17)" comes out as "Rock".
TEST(Mp3Rule, NamesFilesFromTheirTags) {
  struct Case {
    std::string pattern;
    V2Fields tag;
    std::string expected;
  } cases[] = {
      {"#1-#2", {.artist = "Abc", .title = "Song"}, "Abc-Song.mp3"},
      {"#1-#3-#5-#2-#4", {"Abc", "Song", "Best", "7", "1999", ""}, "Abc-Best-1999-Song-7.mp3"},
      {"#4. #2", {.title = "Song"}, ". Song.mp3"},
      {"[#6] #2", {.title = "Song", .genre = "(17)"}, "[Rock] Song.mp3"},
      {"#1-#2", {}, "-.mp3"},
      {"#1#2", {}, ""},  // nothing at all: no ".mp3" either
      {"#12", {.artist = "Abc", .title = "Song"}, "AbcSong.mp3"},
      {"live", {.artist = "Abc"}, "live.mp3"},
      {"#7 #1", {.artist = "Abc"}, "#7 Abc.mp3"},
      {"  #1  ", {.artist = " Abc "}, "   Abc   .mp3"},  // texts go in as they stand
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern + " -> " + c.expected);
    Mp3Folder folder;
    folder.Add("x.MP3", V2Tag(c.tag));
    RenameList list = folder.List();
    ApplyMp3Rule(list, 1, Options(c.pattern));
    EXPECT_EQ(list.item(0).newName, c.expected);
    // Each file here has an ID3v2 tag, even an empty one, so none is marked.
    EXPECT_EQ(list.item(0).mp3, Mp3Status::None);
  }
}

// UTF-16 frames come out as GB text. The ID3v1 genre 17 is written as the number "17", unlike
// "(17)" in an ID3v2 frame in the test above, and a missing genre leaves "[]".
TEST(Mp3Rule, ChineseTagTextsAndGenreFromEitherVersion) {
  Mp3Folder folder;
  folder.Add("a.mp3", Tag(3, Frame23("TPE1", Utf16("周杰伦")) + Frame23("TIT2", Utf16("晴天"))));
  folder.Add("b.mp3", "", V1Tag("Abc", "Song", 17));
  RenameList list = folder.List();
  ApplyMp3Rule(list, 2, Options("#1-#2 [#6]"));
  EXPECT_EQ(Names(list), (std::vector<std::string>{Gb("周杰伦-晴天 [].mp3"), "Abc-Song [17].mp3"}));
}

// Big5 tags from a Taiwanese player, UTF-8 under encoding 0 and GBK beyond
// GB2312 give names in their own characters; a chosen code page is obeyed,
// and the cache reads its files again when the choice changes.
TEST(Mp3Rule, TagTextWithoutAnEncodingIsReadAsItsCodePage) {
  const std::string big5Artist = "\xA9\x50\xAA\x4E\xAD\xDB", big5Title = "\xB4\xB8\xA4\xD1";  // 周杰倫, 晴天
  Mp3Folder folder;
  folder.Add("a.mp3", Tag(3, Frame23("TPE1", Latin1(big5Artist)) + Frame23("TIT2", Latin1(big5Title))));
  folder.Add("b.mp3", Tag(3, Frame23("TPE1", Latin1("\xE5\x91\xA8\xE6\x9D\xB0\xE4\xBC\xA6")) +
                             Frame23("TIT2", Latin1("\xC6\xDF\xC0\xEF\xCF\xE3"))));  // UTF-8 周杰伦, GBK 七里香
  folder.Add("c.mp3", "", V1Tag("\xCC\xD5\x86\xB4", "\xB0\xAE"));  // 陶喆, 爱
  RenameList list = folder.List();
  Mp3TagCache cache;
  // The default code page for tag text is used here; the next pass chooses GBK through the same
  // cache.
  ApplyMp3Rule(list, 3, Options("#1-#2", Mp3Priority::Id3v2First, &cache));
  EXPECT_EQ(Names(list), (std::vector<std::string>{Gb("周杰倫-晴天.mp3"), Gb("周杰伦-七里香.mp3"), Gb("陶喆-爱.mp3")}));
  Mp3RuleOptions asGbk = Options("#1-#2", Mp3Priority::Id3v2First, &cache);
  asGbk.tagText = CodePage::Gbk;
  ApplyMp3Rule(list, 3, asGbk);
  // The user's choice: A9 50 and AA 4E are GBK characters (the same bytes in GB18030), AD DB is
  // GBK's user-defined area and shows as marks.
  EXPECT_EQ(list.item(0).newName, "\xA9P\xAAN" + std::string("\\xAD\\xDB-") + Gb("锤ぱ.mp3"));
}

TEST(Mp3Rule, ChosenVersionFirstWithoutFallBackPerField) {
  Mp3Folder folder;
  // Both tags; the ID3v2 tag has no album while the ID3v1 tag has none of it either.
  folder.Add("both.mp3", V2Tag({.artist = "V2 Artist", .title = "V2 Title"}), V1Tag("V1 Artist", ""));
  folder.Add("v1only.mp3", "", V1Tag("One", "Title"));
  folder.Add("v2only.mp3", V2Tag({.artist = "Two", .title = "Title"}));
  RenameList list = folder.List();

  // The default priority is Id3v2First. A file with only one version of the tag uses that version
  // under either priority.
  ApplyMp3Rule(list, 3, Options("#1-#2"));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"V2 Artist-V2 Title.mp3", "One-Title.mp3", "Two-Title.mp3"}));
  ApplyMp3Rule(list, 3, Options("#1-#2", Mp3Priority::Id3v1First));
  // The ID3v1 title is empty and stays empty: the ID3v2 title is not taken in its place.
  EXPECT_EQ(Names(list), (std::vector<std::string>{"V1 Artist-.mp3", "One-Title.mp3", "Two-Title.mp3"}));
}

// Only names ending in ".mp3", in any letter case, count as MP3 files; the others get NotMp3 and
// an empty name. "bare.mp3" has neither tag, so it gets NoTag.
TEST(Mp3Rule, MarksFilesThatAreNotMp3OrHaveNoTag) {
  Mp3Folder folder;
  folder.Add("Song.MP3", V2Tag({.title = "Song"}));
  folder.Add("Song.mp3.bak", V2Tag({.title = "Song"}));
  folder.Add("Song", V2Tag({.title = "Song"}));
  folder.Add("bare.mp3", "");
  folder.Add("upper.Mp3", "", V1Tag("A", "B"));
  RenameList list = folder.List();
  ApplyMp3Rule(list, list.count(), Options("#2"));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Song.mp3", "", "", "", "B.mp3"}));
  EXPECT_EQ(Marks(list), (std::vector<Mp3Status>{Mp3Status::None, Mp3Status::NotMp3, Mp3Status::NotMp3,
                                                 Mp3Status::NoTag, Mp3Status::None}));
  // The status texts are in the GB code page.
  EXPECT_EQ(Mp3StatusText(list.item(3).mp3), Gb("无标签"));
  EXPECT_EQ(Mp3StatusText(list.item(1).mp3), Gb("非MP3文件"));
}

// An empty pattern empties every new name, but the marks from the earlier pass are kept.
TEST(Mp3Rule, EmptyPatternEmptiesEveryNameAndKeepsTheMarks) {
  Mp3Folder folder;
  folder.Add("a.mp3", V2Tag({.title = "A"}));
  folder.Add("b.txt", "");
  RenameList list = folder.List();
  ApplyMp3Rule(list, 2, Options("#2"));
  ASSERT_EQ(list.item(1).mp3, Mp3Status::NotMp3);
  ApplyMp3Rule(list, 2, Options(""));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(list.item(1).mp3, Mp3Status::NotMp3);
}

TEST(Mp3Rule, FileThatCannotBeOpenedGetsNoNameAndKeepsItsMark) {
  Mp3Folder folder;
  folder.Add("gone.mp3", "");
  folder.Add("ok.mp3", V2Tag({.title = "Ok"}));
  RenameList list = folder.List();
  ApplyMp3Rule(list, 2, Options("#2"));
  ASSERT_EQ(list.item(0).mp3, Mp3Status::NoTag);
  // The file is removed after the first pass. The new name another rule left is cleared, and the
  // NoTag mark from before stays.
  std::filesystem::remove(folder.folder() / "gone.mp3");
  list.SetNewName(0, "left by another rule.mp3");
  ApplyMp3Rule(list, 2, Options("#2"));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"", "Ok.mp3"}));
  EXPECT_EQ(list.item(0).mp3, Mp3Status::NoTag);
}

TEST(Mp3Rule, MarkGoesWhenTheFileHasATagAgain) {
  Mp3Folder folder;
  folder.Add("a.mp3", "");
  RenameList list = folder.List();
  ApplyMp3Rule(list, 1, Options("#2"));
  ASSERT_EQ(list.item(0).mp3, Mp3Status::NoTag);
  // The tag is written after the first pass; the next pass reads it and clears the mark.
  folder.folder().Write("a.mp3", V2Tag({.title = "Now"}) + Audio(300));
  ApplyMp3Rule(list, 1, Options("#2"));
  EXPECT_EQ(list.item(0).newName, "Now.mp3");
  EXPECT_EQ(list.item(0).mp3, Mp3Status::None);
}

// Tag text goes into the name as it stands, "/" included. IsWritableName refuses the name, and
// MoveNoReplace returns InvalidName without moving the file or making a "Song-3" entry.
TEST(Mp3Rule, SlashFromATagLeavesANameTheRunRefuses) {
  Mp3Folder folder;
  folder.Add("a.mp3", V2Tag({.title = "Song", .track = "3/12"}));
  RenameList list = folder.List();
  ApplyMp3Rule(list, 1, Options("#2-#4"));
  EXPECT_EQ(list.item(0).newName, "Song-3/12.mp3");
  EXPECT_FALSE(IsWritableName(list.item(0).newName));
  EXPECT_EQ(MoveNoReplace(folder.folder().path(), "a.mp3", list.item(0).newName), MoveResult::InvalidName);
  EXPECT_TRUE(folder.folder().Exists("a.mp3"));
  EXPECT_FALSE(std::filesystem::exists(folder.folder() / "Song-3"));
}

// PreviewsAllItems is true for this rule, so a preview limited to two items still computes item 4,
// in the list and in its display cell. ApplyCurrentRule with a count of 0 also computes every
// item.
TEST(Mp3Rule, ThePageComputesEveryItemWhateverThePreviewCount) {
  Mp3Folder folder;
  for (int i = 0; i < 5; ++i) folder.Add("s" + std::to_string(i) + ".mp3", V2Tag({.title = "T" + std::to_string(i)}));
  RenameList list = folder.List();
  RuleChoice rule = Options("#2");
  EXPECT_TRUE(PreviewsAllItems(rule));
  AppSettings settings;
  settings.automaticPreview = 1;
  settings.previewAll = 0;
  settings.previewCount = 2;
  RunPreview(list, settings, rule, false, disk);
  EXPECT_EQ(list.item(4).newName, "T4.mp3");
  EXPECT_EQ(list.newNameCell(4), "T4.mp3");
  // A rule that sees every item computes them all even when asked for fewer.
  ApplyCurrentRule(list, 0, Options("x#2"));
  EXPECT_EQ(list.item(4).newName, "xT4.mp3");
}

// Counts the files the tag code opens.
class CountingLayer : public FileLayer {
 public:
  // Counts each Open and hands the call to a new SystemFileLayer; Replace and Remove are passed on
  // uncounted.
  FileResult<std::unique_ptr<FileHandle>> Open(const std::string& path, OpenMode mode,
                                               uint32_t permissions) override {
    ++opens;
    return SystemFileLayer().Open(path, mode, permissions);
  }
  std::error_code Replace(const std::string& from, const std::string& to) override {
    return SystemFileLayer().Replace(from, to);
  }
  std::error_code Remove(const std::string& path) override { return SystemFileLayer().Remove(path); }
  int opens = 0;
};

// Sets the modification time a day back, so that the cache does not read again a file changed in
// the same second it was read.
void MakeOld(const std::string& path) {
  std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(24));
}

// The first pass opens both files, which is 2 opens. The second pass uses another pattern and
// priority yet opens nothing, because both tag versions are already cached.
TEST(Mp3TagCache, UnchangedFilesAreNotReadAgainChangedOnesAre) {
  Mp3Folder folder;
  folder.Add("a.mp3", V2Tag({.artist = "A", .title = "One"}), V1Tag("V1", "One"));
  folder.Add("b.mp3", V2Tag({.artist = "B", .title = "Two"}));
  MakeOld(folder.folder() / "a.mp3");
  MakeOld(folder.folder() / "b.mp3");
  RenameList list = folder.List();
  CountingLayer layer;
  // The cache has no watch, so every pass compares each file's stamp.
  Mp3TagCache cache(layer, nullptr);  // no folder watch: every file is checked by its stamp

  ApplyMp3Rule(list, 2, Options("#1-#2", Mp3Priority::Id3v2First, &cache));
  EXPECT_EQ(layer.opens, 2);
  ApplyMp3Rule(list, 2, Options("#2 #1", Mp3Priority::Id3v1First, &cache));
  EXPECT_EQ(layer.opens, 2);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"One V1.mp3", "Two B.mp3"}));

  // Same size, new text: the modification time tells.
  folder.folder().Write("b.mp3", V2Tag({.artist = "C", .title = "Two"}) + Audio(300));
  ApplyMp3Rule(list, 2, Options("#1-#2", Mp3Priority::Id3v2First, &cache));
  // b.mp3 is rewritten with its size unchanged, and only its new modification time makes the cache
  // read it again: 3 opens.
  EXPECT_EQ(layer.opens, 3);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"A-One.mp3", "C-Two.mp3"}));

  // A file changed in the very second it was read is read again each time until it is older.
  ApplyMp3Rule(list, 2, Options("#1", Mp3Priority::Id3v2First, &cache));
  // b.mp3 was written in this same second, so it is read again: 4 opens.
  EXPECT_EQ(layer.opens, 4);
}

// Calls cache.Tags directly for one file rather than going through the rule.
TEST(Mp3TagCache, ReplacedFileWithTheSameSizeAndTimeIsReadAgain) {
  TempFolder folder;
  std::string a = folder.Write("a.mp3", V2Tag({.title = "Old"}) + Audio(100));
  MakeOld(a);
  Mp3TagCache cache(SystemFileLayer(), nullptr);
  EXPECT_EQ(cache.Tags(DiskPath(folder.path()), DiskName("a.mp3"), CodePage::Auto).id3v2.title, "Old");
  // A tag rewrite may put a new file in place; same size, same time, new inode.
  std::string b = folder.Write("b.mp3", V2Tag({.title = "New"}) + Audio(100));
  // Copying a's modification time onto b leaves the inode as the only difference once b is renamed
  // over a.
  std::filesystem::last_write_time(b, std::filesystem::last_write_time(a));
  std::filesystem::rename(b, a);
  EXPECT_EQ(cache.Tags(DiskPath(folder.path()), DiskName("a.mp3"), CodePage::Auto).id3v2.title, "New");
}

// After one row is removed, the pass over one item drops the other entry, so the cache holds only
// what the last pass listed.
TEST(Mp3TagCache, HoldsOnlyTheFilesOfTheLastFullPass) {
  Mp3Folder folder;
  folder.Add("a.mp3", V2Tag({.title = "A"}));
  folder.Add("b.mp3", V2Tag({.title = "B"}));
  Mp3TagCache cache;
  RenameList list = folder.List();
  ApplyMp3Rule(list, 2, Options("#2", Mp3Priority::Id3v2First, &cache));
  EXPECT_EQ(cache.size(), 2u);
  list.RemoveRows({0});
  ApplyMp3Rule(list, 1, Options("#2", Mp3Priority::Id3v2First, &cache));
  EXPECT_EQ(cache.size(), 1u);
}

// A folder listed as top/sub/ in a fresh temporary folder, with a.mp3 and
// b.mp3 tagged long ago and c.mp3 listed but not there yet.
struct WatchedLibrary {
  // c.mp3 is listed but never written, so every pass tries it and it gets an empty name.
  WatchedLibrary() {
    std::filesystem::create_directories(root / "top/sub");
    Write("a.mp3", "A");
    Write("b.mp3", "B");
    list.Append({test::FileAt(folder, "a.mp3"), test::FileAt(folder, "b.mp3"), test::FileAt(folder, "c.mp3")});
  }
  // The same size whatever one-letter title.
  std::string Write(const std::string& name, const std::string& title, const std::string& at = "") const {
    // A given at replaces the listed folder and must end with "/"; the name is appended directly.
    std::string path = (at.empty() ? folder : at) + name;
    // Every title has one letter, so every file has the same size and only time, inode or a watch
    // event can show a change.
    std::ofstream(path, std::ios::binary) << V2Tag({.title = title}) + Audio(100);
    MakeOld(path);
    return path;
  }
  TempFolder root;
  std::string folder = root / "top/sub/";
  RenameList list;
};

// Runs a real folder watch. cache.watched() counts the files the watch vouches for. Expected reads
// on the second pass: nothing changed gives 1, the try at c.mp3. a rewritten, replaced or removed
// gives 2. c.mp3 made gives 1. The folder replaced gives 3.
TEST(Mp3TagCache, UnderAFolderWatchEveryChangeIsSeenByTheNextPass) {
  using std::filesystem::last_write_time;
  using std::filesystem::rename;
  struct Case {
    const char* what;
    std::function<void(WatchedLibrary&)> change;
    std::vector<std::string> names;
    int reads;  // of the second pass; c.mp3 is tried at every pass while it is missing
  } cases[] = {
      {"nothing", [](WatchedLibrary&) {}, {"A.mp3", "B.mp3", ""}, 1},
      {"rewritten in place, same size, time put back",
       [](WatchedLibrary& l) {
         auto time = last_write_time(l.folder + "a.mp3");
         std::ofstream(l.folder + "a.mp3", std::ios::binary | std::ios::in | std::ios::out)
             << V2Tag({.title = "X"}) + Audio(100);
         last_write_time(l.folder + "a.mp3", time);
       },
       {"X.mp3", "B.mp3", ""},
       2},
      {"replaced by a rename over it",
       [](WatchedLibrary& l) { rename(l.Write("new", "Y"), l.folder + "a.mp3"); },
       {"Y.mp3", "B.mp3", ""},
       2},
      {"removed", [](WatchedLibrary& l) { std::filesystem::remove(l.folder + "a.mp3"); }, {"", "B.mp3", ""}, 2},
      {"made under a listed name", [](WatchedLibrary& l) { l.Write("c.mp3", "C"); }, {"A.mp3", "B.mp3", "C.mp3"}, 1},
      {"folder moved away, another in its place",
       [](WatchedLibrary& l) {
         rename(l.root / "top/sub", l.root / "top/old");
         std::filesystem::create_directory(l.folder);
         l.Write("a.mp3", "X");
         l.Write("b.mp3", "Y");
       },
       {"X.mp3", "Y.mp3", ""},
       3},
      {"folder above renamed, another in its place",
       [](WatchedLibrary& l) {
         rename(l.root / "top", l.root / "old");
         std::filesystem::create_directories(l.folder);
         l.Write("a.mp3", "X");
         l.Write("b.mp3", "Y");
       },
       {"X.mp3", "Y.mp3", ""},
       3},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    WatchedLibrary library;
    // GTEST_SKIP here ends the whole test, not just this case.
    if (!IsOnLocalFileSystem(library.root.path()))
      GTEST_SKIP() << "the temporary folder is on a file system no watch vouches for";
    CountingLayer layer;
    Mp3TagCache cache(layer);
    ApplyMp3Rule(library.list, 3, Options("#2", Mp3Priority::Id3v2First, &cache));
    ASSERT_EQ(Names(library.list), (std::vector<std::string>{"A.mp3", "B.mp3", ""}));
    ASSERT_EQ(cache.watched(), 2u) << "inotify unavailable?";
    c.change(library);
    // The counter is reset so that only the second pass's opens are compared.
    layer.opens = 0;
    ApplyMp3Rule(library.list, 3, Options("#2", Mp3Priority::Id3v2First, &cache));
    EXPECT_EQ(Names(library.list), c.names);
    EXPECT_EQ(layer.opens, c.reads);
  }
}

// A watch that does what the test says: refuses folders, reports events.
struct ScriptedWatchLog {
  // When set, Add returns -1 as a refused watch.
  bool refuse = false;
  // try_emplace keeps a number already set by a test. A new folder gets 100 plus the current map
  // size, so the first folder gets 100 and the next 101.
  std::map<std::string, int> numbers;  // folder -> watch number; new folders get new ones
  std::vector<int> removed;
  std::vector<FolderEvent> pending;
  int added = 0;
};

class ScriptedWatch : public FolderWatch {
 public:
  explicit ScriptedWatch(ScriptedWatchLog& log) : log_(log) {}
  int Add(const std::string& folder) override {
    if (log_.refuse) return -1;
    ++log_.added;
    return log_.numbers.try_emplace(folder, 100 + static_cast<int>(log_.numbers.size())).first->second;
  }
  void Remove(int watch) override { log_.removed.push_back(watch); }
  // Hands over the pending events and leaves the list empty, so each event is reported once.
  std::vector<FolderEvent> Drain() override { return std::exchange(log_.pending, {}); }

 private:
  ScriptedWatchLog& log_;
};

// A refused watch gives watched() 0, and every file is checked by its stamp: a.mp3 with its new
// time is read, and c.mp3 is tried, for 2 reads. An overflow leads to every file being checked
// once. An event for folder 100 reads all three. An entry event in folder 100 reads a.mp3 and
// c.mp3. An entry in folder 101, which the list does not use, leaves only c.mp3 to try.
TEST(Mp3TagCache, FallsBackToStampsWhereTheWatchCannotVouch) {
  struct Case {
    const char* what;
    bool refuse;
    std::vector<FolderEvent> events;  // what the watch reports of the change
    bool rewriteA;                    // a.mp3 gets title X and a new time
    std::vector<std::string> names;
    int reads;
    size_t watchedAfter;
  } cases[] = {
      // Network file system, FUSE, watch limit reached: every file asks its stamp.
      {"watch refused", true, {}, true, {"X.mp3", "B.mp3", ""}, 2, 0},
      // The change went unreported: every file is checked once by its stamp.
      {"events lost", false, {{FolderEvent::Kind::Overflow, -1, ""}}, true, {"X.mp3", "B.mp3", ""}, 2, 2},
      {"folder gone", false, {{FolderEvent::Kind::Folder, 100, ""}}, false, {"A.mp3", "B.mp3", ""}, 3, 2},
      {"one entry", false, {{FolderEvent::Kind::Entry, 100, "a.mp3"}}, false, {"A.mp3", "B.mp3", ""}, 2, 2},
      {"another folder's entry",
       false,
       {{FolderEvent::Kind::Entry, 101, "a.mp3"}},
       false,
       {"A.mp3", "B.mp3", ""},
       1,
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WatchedLibrary library;
    ScriptedWatchLog log;
    log.refuse = c.refuse;
    CountingLayer layer;
    Mp3TagCache cache(layer, std::make_unique<ScriptedWatch>(log));
    ApplyMp3Rule(library.list, 3, Options("#2", Mp3Priority::Id3v2First, &cache));
    EXPECT_EQ(cache.watched(), c.refuse ? 0u : 2u);
    // a.mp3 is rewritten without MakeOld, so its modification time changes.
    if (c.rewriteA) std::ofstream(library.folder + "a.mp3", std::ios::binary) << V2Tag({.title = "X"}) + Audio(100);
    log.pending = c.events;
    layer.opens = 0;
    ApplyMp3Rule(library.list, 3, Options("#2", Mp3Priority::Id3v2First, &cache));
    EXPECT_EQ(Names(library.list), c.names);
    EXPECT_EQ(layer.opens, c.reads);
    EXPECT_EQ(cache.watched(), c.watchedAfter);
  }
}

TEST(Mp3TagCache, AFolderLeavingTheCacheLeavesItsWatch) {
  Mp3Folder one, two;
  one.Add("a.mp3", V2Tag({.title = "A"}));
  two.Add("b.mp3", V2Tag({.title = "B"}));
  ScriptedWatchLog log;
  // The same folder by a second path shares the first one's watch, as inotify does.
  std::string alias = one.folder().path() + "./";
  // The alias maps to watch 7, the same number as the folder itself, while the second folder gets
  // 8.
  log.numbers = {{one.folder().path(), 7}, {alias, 7}, {two.folder().path(), 8}};
  Mp3TagCache cache(SystemFileLayer(), std::make_unique<ScriptedWatch>(log));
  RenameList list;
  list.Append({test::FileAt(one.folder().path(), "a.mp3"), test::FileAt(alias, "a.mp3"),
               test::FileAt(two.folder().path(), "b.mp3")});
  ApplyMp3Rule(list, 3, Options("#2", Mp3Priority::Id3v2First, &cache));
  // There is one Add for each listed path, so 3 in all.
  ASSERT_EQ(log.added, 3);

  list.RemoveRows({0, 2});
  ApplyMp3Rule(list, 1, Options("#2", Mp3Priority::Id3v2First, &cache));
  // Only the alias path remains, so folder two's watch 8 is removed and 7 stays.
  EXPECT_EQ(log.removed, (std::vector<int>{8}));  // 7 still serves the other path
  list.Clear();
  list.Append({test::FileAt(two.folder().path(), "b.mp3")});
  ApplyMp3Rule(list, 1, Options("#2", Mp3Priority::Id3v2First, &cache));
  // The list now holds only folder two's file, so watch 7 goes. b.mp3 is watched again under 8,
  // and the cache holds one file.
  EXPECT_EQ(log.removed, (std::vector<int>{8, 7}));
  EXPECT_EQ(cache.size(), 1u);
}

TEST(Mp3TagCache, FilesWithANameOutsideTheWatchedFolderAreStamped) {
  // Written through the other name, such a file changes without an event in
  // the listed folder.
  struct Case {
    const char* what;
    void (*link)(const std::string& target, const std::string& name);
  } cases[] = {
      {"symbolic link", [](const std::string& t, const std::string& n) { std::filesystem::create_symlink(t, n); }},
      {"second hard link", [](const std::string& t, const std::string& n) { std::filesystem::create_hard_link(t, n); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WatchedLibrary library;
    std::filesystem::create_directory(library.root / "elsewhere");
    std::filesystem::remove(library.folder + "a.mp3");
    std::string elsewhere = library.Write("a.mp3", "E", library.root / "elsewhere/");
    c.link(elsewhere, library.folder + "a.mp3");
    Mp3TagCache cache;
    ApplyMp3Rule(library.list, 3, Options("#2", Mp3Priority::Id3v2First, &cache));
    ASSERT_EQ(Names(library.list), (std::vector<std::string>{"E.mp3", "B.mp3", ""}));
    if (IsOnLocalFileSystem(library.root.path())) {
      // a.mp3 is reached through a link, so only b.mp3 is vouched for by the watch.
      EXPECT_EQ(cache.watched(), 1u);  // b.mp3 alone
    }

    // Rewritten in place (same inode) with a new time.
    std::ofstream(elsewhere, std::ios::binary | std::ios::in | std::ios::out) << V2Tag({.title = "F"}) + Audio(100);
    // The file was rewritten through its other name with a new time and no event in the listed
    // folder, so only its stamp shows the change.
    ApplyMp3Rule(library.list, 3, Options("#2", Mp3Priority::Id3v2First, &cache));
    EXPECT_EQ(Names(library.list), (std::vector<std::string>{"F.mp3", "B.mp3", ""}));
  }
}

}  // namespace
}  // namespace velkaro
