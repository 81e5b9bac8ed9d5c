// Writing a file beside another and renaming it over it; the path split, the
// temporary names and the descriptor owner it rests on.
#include "platform/replace_beside.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <vector>

#include "platform/path_split.h"
#include "platform/temp_name.h"
#include "platform/unique_fd.h"
#include "support/faulty_file_layer.h"
#include "support/temp_folder.h"

namespace velkaro {
namespace {

using test::FaultyFileLayer;
using test::TempFolder;

uint32_t PermissionsOf(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The same layer on a file system without unnamed files: the new file is
// named while it is written.
class NamedOnlyLayer : public FaultyFileLayer {
 public:
  using FaultyFileLayer::FaultyFileLayer;
  std::unique_ptr<FileHandle> OpenUnnamed(const std::string&, uint32_t) override { return nullptr; }
};

FileResult<std::unique_ptr<FileHandle>> WriteNew(const std::string& path, FileLayer& layer) {
  return ReplaceBeside(
      path, 0640,
      [](FileHandle& f) {
        std::error_code e = f.WriteAt(0, "new", 3);
        return e ? e : f.WriteAt(3, " text", 5);
      },
      layer);
}

TEST(ReplaceBeside, AFailureAtAnyStepLeavesTheOldFileAndNothingBesideIt) {
  for (bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed new file" : "named new file");
    for (int k = 1;; ++k) {
      SCOPED_TRACE("step " + std::to_string(k));
      TempFolder dir;
      const std::string path = dir.Write("settings.ini", "old");
      std::unique_ptr<FaultyFileLayer> layer =
          unnamed ? std::make_unique<FaultyFileLayer>(k) : std::make_unique<NamedOnlyLayer>(k);
      auto file = WriteNew(path, *layer);
      EXPECT_EQ(dir.Names(), std::set<std::string>{"settings.ini"});
      // A failed unnamed open falls back to a named file; any other failed step gives up.
      if (!file) {
        EXPECT_TRUE(layer->Failed());
        EXPECT_EQ(file.error(), FaultyFileLayer::InjectedError()) << "the failed step's cause is told";
        EXPECT_EQ(dir.Read("settings.ini"), "old");
        continue;
      }
      EXPECT_EQ(dir.Read("settings.ini"), "new text");
      EXPECT_EQ(PermissionsOf(path), 0640u);
      // The handle returned is the file now under the name.
      struct stat byName, byHandle;
      ASSERT_EQ(stat(path.c_str(), &byName), 0);
      ASSERT_EQ(fstat((*file)->Descriptor(), &byHandle), 0);
      EXPECT_EQ(byName.st_ino, byHandle.st_ino);
      if (!layer->Failed()) break;
    }
  }
}

TEST(ReplaceBeside, AFillThatRefusesLeavesTheOldFile) {
  TempFolder dir;
  const std::string path = dir.Write("journal", "old");
  const auto refused = std::make_error_code(std::errc::invalid_argument);
  EXPECT_EQ(ReplaceBeside(path, 0600, [&](FileHandle&) { return refused; }).error(), refused);
  EXPECT_EQ(dir.Read("journal"), "old");
  EXPECT_EQ(dir.Names(), std::set<std::string>{"journal"});
}

// Descriptors of this process that still refer to a file once named path.
int OpenDescriptorsOf(const std::string& path) {
  int count = 0;
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    const std::string target = std::filesystem::read_symlink(e.path(), ec).string();
    count += !ec && target.starts_with(path);
  }
  return count;
}

TEST(ReplaceBeside, ReplacesWhateverHoldsTheNameAndLetsGoOfIt) {
  const std::string big(2 << 20, 'x');  // large enough to be let go of on another thread
  const struct {
    const char* what;
    std::function<void(const TempFolder&, const std::string&)> make;
  } cases[] = {
      {"small file", [](const TempFolder& d, const std::string&) { d.Write("journal", "old"); }},
      {"large file", [&](const TempFolder& d, const std::string&) { d.Write("journal", big); }},
      {"FIFO (never opened for reading: that would wait for a writer)",
       [](const TempFolder&, const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
      {"symbolic link (replaced itself, its target left alone)",
       [](const TempFolder& d, const std::string& p) {
         d.Write("target", "kept");
         ASSERT_EQ(symlink((d / "target").c_str(), p.c_str()), 0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    const std::string path = dir / "journal";
    c.make(dir, path);
    auto file = WriteNew(path, SystemFileLayer());
    ASSERT_TRUE(file) << file.error();
    file->reset();
    EXPECT_EQ(dir.Read("journal"), "new text");
    if (dir.Exists("target")) {
      EXPECT_EQ(dir.Read("target"), "kept");
    }
    WaitForLaterCloses();
    EXPECT_EQ(OpenDescriptorsOf(path), 0);  // the old file is freed, not kept open
  }
}

TEST(CloseLater, ClosesEveryFileHandedToIt) {
  TempFolder dir;
  for (int i = 0; i < 40; ++i) {
    const std::string path = dir.Write("f" + std::to_string(i), "x");
    if (i % 2) {
      UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
      ASSERT_TRUE(fd);
      CloseLater(std::move(fd));
    } else {
      auto file = SystemFileLayer().Open(path, OpenMode::Read);
      ASSERT_TRUE(file);
      CloseLater(std::move(*file));
    }
  }
  WaitForLaterCloses();
  EXPECT_EQ(OpenDescriptorsOf(dir.path()), 0);
}

TEST(SplitPath, FolderKeepsItsSlash) {
  const struct {
    std::string_view path, folder, name;
  } cases[] = {
      {"/music/a.mp3", "/music/", "a.mp3"}, {"a.mp3", "", "a.mp3"}, {"/a", "/", "a"},
      {"/music/", "/music/", ""},           {"", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path));
    const PathParts parts = SplitPath(c.path);
    EXPECT_EQ(parts.folder, c.folder);
    EXPECT_EQ(parts.name, c.name);
  }
}

TEST(TempName, OnlyAProcessTempNameNamesItsWriter) {
  EXPECT_EQ(ProcessOfTempName(ProcessTempName(4242, 7)), 4242);
  const std::string random = RandomTempName();
  EXPECT_TRUE(random.starts_with(".velkaro-") && random.ends_with(".tmp")) << random;
  EXPECT_EQ(random.size(), std::string(".velkaro-0123456789abcdef.tmp").size());
  EXPECT_EQ(ProcessOfTempName(random), 0);
  EXPECT_NE(RandomTempName(), random);
}

// A process that has ended, for the names of a killed writer.
long EndedProcess() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

// The whole new file a writer killed between naming and renaming it leaves
// goes at the next save in its folder, at once when the writer was of this
// machine; a writer that lives, or one of another machine that wrote a
// moment ago, keeps its file.
TEST(RemoveLeftoversOfDeadWriters, DeadWritersOfThisMachineAtOnceOthersOnceIdle) {
  TempFolder dir;
  const long dead = EndedProcess();
  const std::string ours = ProcessTempName(dead, 0), self = ProcessTempName(::getpid(), 1),
                    alive = ProcessTempName(1, 2), olderFresh = ".velkaro-" + std::to_string(dead) + "-3.tmp",
                    olderIdle = ".velkaro-" + std::to_string(dead) + "-4.tmp",
                    elsewhere = ".velkaro-" + std::to_string(dead) + "-5-0badcafe.tmp";
  for (const std::string& name : {ours, self, alive, olderFresh, olderIdle, elsewhere}) dir.Write(name, "whole new file");
  const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(700);
  std::filesystem::last_write_time(dir / olderIdle, longAgo);
  EXPECT_TRUE(WriterOfTempName(ours).thisMachine);
  EXPECT_FALSE(WriterOfTempName(olderFresh).thisMachine);
  EXPECT_EQ(WriterOfTempName(elsewhere).pid, dead);

  RemoveLeftoversOfDeadWriters(SystemFileLayer(), dir.path());
  EXPECT_EQ(dir.Names(), (std::set<std::string>{self, alive, olderFresh, elsewhere}));
}

TEST(UniqueFd, ClosesItsDescriptorOnceWhereverItMoves) {
  TempFolder dir;
  const std::string path = dir.Write("f", "x");
  int raw = -1;
  {
    UniqueFd first(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_TRUE(first);
    raw = first.get();
    UniqueFd second(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_EQ(second.get(), raw);
    UniqueFd third;
    third = std::move(second);
    EXPECT_EQ(third.get(), raw);
    EXPECT_GE(::fcntl(raw, F_GETFD), 0);
  }
  EXPECT_EQ(::fcntl(raw, F_GETFD), -1);  // closed when its last owner went
}

}  // namespace
}  // namespace velkaro
