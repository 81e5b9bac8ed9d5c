/*
 * Checks the inotify folder watch at two levels. ParseInotifyEvents is fed hand-built kernel
 * records and must turn them into FolderEvent values of kind Entry, Folder or Overflow. The live
 * tests make a watch with MakeInotifyWatch, Add a TempFolder to get its descriptor, change the
 * disk, then Drain the events tagged with that descriptor. The predicate given to MakeInotifyWatch
 * decides which folders Add accepts, and a last test reads /proc for the watch's own descriptor.
 */
#include "platform/folder_watch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "support/temp_folder.h"

namespace velkaro {
namespace {

using test::TempFolder;
using Kind = FolderEvent::Kind;

// One inotify record as the kernel lays it out: the name padded with NULs.
std::string Record(int wd, uint32_t mask, const std::string& name = "", uint32_t padTo = 0) {
  inotify_event head{};
  head.wd = wd;
  head.mask = mask;
  // len covers the name and its NUL, raised to padTo when that is larger, and a nameless record
  // has len 0 and is the bare header. For example, "a.mp3" with padTo 16 gives len 16: five
  // letters then eleven NULs, so a parser must step by len and not by the name's length.
  head.len = name.empty() ? 0 : std::max<uint32_t>(padTo, static_cast<uint32_t>(name.size() + 1));
  std::string out(reinterpret_cast<const char*>(&head), sizeof head);
  std::string padded = name;
  padded.resize(head.len, '\0');
  return out + padded;
}

TEST(ParseInotifyEvents, TellsEntriesFoldersAndLostEvents) {
  std::string buffer = Record(3, IN_CLOSE_WRITE, "a.mp3", 16) + Record(3, IN_ATTRIB) +  // the folder's own
                       Record(3, IN_MOVED_TO, "b.mp3") + Record(-1, IN_Q_OVERFLOW) + Record(4, IN_DELETE_SELF) +
                       Record(4, IN_IGNORED) + Record(5, IN_UNMOUNT);
  std::string cut = Record(3, IN_DELETE, "c.mp3", 16);
  // Dropping 4 bytes leaves 12 of the 16 name bytes the header promises, so the parser must stop
  // at the buffer's end instead of reading past it.
  buffer += cut.substr(0, cut.size() - 4);  // a record not wholly read is not made up

  std::vector<FolderEvent> events = ParseInotifyEvents(buffer.data(), buffer.size());
  // Eight records in, six events out: the nameless IN_ATTRIB on the folder and the cut record give
  // none, while IN_DELETE_SELF, IN_IGNORED and IN_UNMOUNT each give a Folder event.
  ASSERT_EQ(events.size(), 6u);
  struct Expected {
    Kind kind;
    int watch;
    std::string name;
  } expected[] = {
      {Kind::Entry, 3, "a.mp3"}, {Kind::Entry, 3, "b.mp3"}, {Kind::Overflow, -1, ""},
      {Kind::Folder, 4, ""},     {Kind::Folder, 4, ""},     {Kind::Folder, 5, ""},
  };
  for (size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(events[i].kind, expected[i].kind);
    EXPECT_EQ(events[i].watch, expected[i].watch);
    EXPECT_EQ(events[i].name, expected[i].name);
  }
}

// Only the first five type numbers count as local; the network, FUSE and overlay numbers and any
// number the function does not know must all read as not local.
TEST(IsLocalFileSystemType, OnlyFileSystemsThisKernelAloneChanges) {
  struct Case {
    long type;
    bool local;
  } cases[] = {
      {0xEF53, true},      {0x58465342, true},  {0x9123683E, true},  {0x01021994, true},  {0xF2F52010, true},
      {0x6969, false},     {0x517B, false},     {0xFF534D42, false}, {0xFE534D42, false},  // NFS, SMB, CIFS, SMB2
      {0x65735546, false}, {0x794C7630, false}, {0x12345678, false},                       // FUSE, overlay, unknown
  };
  for (const auto& c : cases) EXPECT_EQ(IsLocalFileSystemType(c.type), c.local) << std::hex << c.type;
}

std::vector<std::string> NamesOfEntryEvents(const std::vector<FolderEvent>& events, int watch) {
  std::vector<std::string> names;
  for (const auto& e : events) {
    // Only Entry events of the given descriptor count, so an Overflow, a Folder event or another
    // watch's event cannot make a case pass.
    if (e.kind == Kind::Entry && e.watch == watch) names.push_back(e.name);
  }
  return names;
}

TEST(InotifyWatch, ReportsEveryWayAFileOfTheFolderChanges) {
  using std::filesystem::last_write_time;
  // Each case changes one file in a way a size or time comparison could miss, and the changed name
  // must be among the drained Entry events.
  struct Case {
    const char* what;
    std::function<void(const TempFolder&)> change;
    const char* named;
  } cases[] = {
      {"rewritten, time put back",
       [](const TempFolder& f) {
         auto time = last_write_time(f / "a.mp3");
         // The new content has the old length and the old time is put back after, so only the
         // event itself shows the change.
         f.Write("a.mp3", "XYZ");
         last_write_time(f / "a.mp3", time);
       },
       "a.mp3"},
      {"time set alone", [](const TempFolder& f) { last_write_time(f / "a.mp3", last_write_time(f / "b.mp3")); },
       "a.mp3"},
      {"replaced by a rename", [](const TempFolder& f) { std::filesystem::rename(f / "b.mp3", f / "a.mp3"); }, "a.mp3"},
      {"removed", [](const TempFolder& f) { std::filesystem::remove(f / "a.mp3"); }, "a.mp3"},
      {"made", [](const TempFolder& f) { f.Write("new.mp3", ""); }, "new.mp3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    folder.Write("a.mp3", "abc");
    folder.Write("b.mp3", "def");
    std::unique_ptr<FolderWatch> watch = MakeInotifyWatch([](const std::string&) { return true; });
    ASSERT_NE(watch, nullptr);
    // A non-negative descriptor means the folder is watched; -1 is the refusal seen in the next
    // test.
    int wd = watch->Add(folder.path());
    ASSERT_GE(wd, 0);
    EXPECT_TRUE(watch->Drain().empty());  // returns at once when nothing happened
    c.change(folder);
    std::vector<std::string> names = NamesOfEntryEvents(watch->Drain(), wd);
    // Searched for rather than compared whole, because one change can raise several events, such
    // as a rename naming both files.
    EXPECT_NE(std::find(names.begin(), names.end(), c.named), names.end());
  }
}

TEST(InotifyWatch, FolderGoneEndsItsWatchAndUntrustedFoldersGetNone) {
  TempFolder root;
  std::filesystem::create_directory(root / "sub");
  std::unique_ptr<FolderWatch> watch =
      MakeInotifyWatch([](const std::string& f) { return f.find("nfs") == std::string::npos; });
  ASSERT_NE(watch, nullptr);
  int wd = watch->Add(root / "sub/");
  ASSERT_GE(wd, 0);
  // Renaming the watched folder must end the drained events with a Folder event for its
  // descriptor.
  std::filesystem::rename(root / "sub", root / "moved");
  std::vector<FolderEvent> events = watch->Drain();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().kind, Kind::Folder);
  EXPECT_EQ(events.back().watch, wd);

  std::filesystem::create_directory(root / "nfs");
  EXPECT_EQ(watch->Add(root / "nfs/"), -1);
  EXPECT_EQ(watch->Add(root / "missing/"), -1);
  root.Write("file", "");
  EXPECT_EQ(watch->Add(root / "file"), -1);  // not a folder
}

// Flags of the inotify descriptors this process holds, from /proc.
std::vector<long> InotifyDescriptorFlags() {
  std::vector<long> flags;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    // The error_code overload returns an empty path instead of throwing for a descriptor that
    // cannot be read, and that entry is then skipped.
    if (std::filesystem::read_symlink(fd.path(), ec).string() != "anon_inode:inotify") continue;
    std::ifstream info("/proc/self/fdinfo/" + fd.path().filename().string());
    for (std::string key; info >> key;) {
      if (key == "flags:") {
        std::string octal;
        info >> octal;
        flags.push_back(std::stol(octal, nullptr, 8));
      }
    }
  }
  return flags;
}

TEST(InotifyWatch, DescriptorNeitherWaitsNorPassesToChildPrograms) {
  // A baseline, since the process may already hold inotify descriptors; the new watch must add
  // exactly one, and dropping it must restore the count.
  const size_t before = InotifyDescriptorFlags().size();
  std::unique_ptr<FolderWatch> watch = MakeInotifyWatch();
  ASSERT_NE(watch, nullptr);
  std::vector<long> flags = InotifyDescriptorFlags();
  ASSERT_EQ(flags.size(), before + 1);
  for (long f : flags) {
    EXPECT_TRUE(f & O_NONBLOCK) << std::oct << f;
    EXPECT_TRUE(f & O_CLOEXEC) << std::oct << f;
  }
  watch.reset();
  EXPECT_EQ(InotifyDescriptorFlags().size(), before);
}

}  // namespace
}  // namespace velkaro
