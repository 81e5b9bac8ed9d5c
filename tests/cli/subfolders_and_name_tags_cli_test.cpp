// velkaro-cli --recursive and tags-from-names, as a script uses them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "platform/codepage.h"
#include "run_cli.h"
#include "support/temp_folder.h"
#include "tags/file_tags.h"
#include "tags/id3_fixtures.h"

namespace velkaro {
namespace {

using namespace test;

TEST(RecursiveCli, AddsTheFilesOfEverySubfolderAndRenamesThemInPlace) {
  TempFolder dir;
  std::filesystem::create_directories(dir / "b/inner");
  std::filesystem::create_directories(dir / "a");
  for (const char* f : {"top.txt", "a/1.txt", "b/2.txt", "b/inner/3.txt"}) dir.Write(f, "");
  std::filesystem::create_directory_symlink(dir / "b", dir / "a/link");

  Ran flat = RunCli("preview --rule replace --regex --find '^' --with x- " + Quote(dir.path()));
  EXPECT_EQ(flat.out, "top.txt\tx-top.txt\n");  // without --recursive: one level

  Ran preview = RunCli("preview --recursive --rule replace --regex --find '^' --with x- " + Quote(dir.path()));
  EXPECT_EQ(preview.exitCode, 0);
  // Each row starts with its folder: names alike in two folders stay apart.
  const std::string d = dir.path();
  EXPECT_EQ(preview.out, d + "\ttop.txt\tx-top.txt\n" + d + "a/\t1.txt\tx-1.txt\n" + d + "b/\t2.txt\tx-2.txt\n" + d +
                             "b/inner/\t3.txt\tx-3.txt\n");

  Ran rename = RunCli("rename --recursive --rule replace --regex --find '^' --with x- --journal " +
                      Quote(dir / "journal.txt") + " " + Quote(dir.path()));
  EXPECT_EQ(rename.exitCode, 0) << rename.out;
  for (const char* f : {"x-top.txt", "a/x-1.txt", "b/x-2.txt", "b/inner/x-3.txt"}) EXPECT_TRUE(dir.Exists(f)) << f;
}

class TagsFromNamesCli : public ::testing::Test {
 protected:
  void Mp3(const std::string& name) { dir.Write(name, Audio(300)); }
  TempFolder dir;
};

TEST_F(TagsFromNamesCli, DryRunShowsTheFieldsAndWritesNothing) {
  Mp3("03 - 周杰伦 - 晴天.mp3");
  Mp3("晴天.mp3");
  RanApart ran = RunCliApart("tags-from-names --pattern '#4 - #1 - #2' --dry-run " + Quote(dir.path()));
  EXPECT_EQ(ran.exitCode, 0);  // a name that does not fit is skipped, not failed
  EXPECT_EQ(ran.out,
            "03 - 周杰伦 - 晴天.mp3\t艺术家=周杰伦; 歌曲名=晴天; 音轨=03\n"
            "晴天.mp3\t跳过：文件名与命名规则不符\n");
  EXPECT_EQ(ran.err, "velkaro-cli: tags-from-names: 1 would be written, 1 skipped (dry run, nothing written)\n");
  EXPECT_FALSE(ReadFileTags(DiskPath(dir / "03 - 周杰伦 - 晴天.mp3")).hasId3v2);
}

TEST_F(TagsFromNamesCli, WritesTheChosenVersionsWithAnOutcomePerFile) {
  Mp3("Abc-Song.mp3");
  Mp3("Xyz-Other.mp3");
  RanApart ran = RunCliApart("tags-from-names --pattern '#1-#2' --v1 " + Quote(dir / "Abc-Song.mp3") + " " +
                             Quote(dir / "Xyz-Other.mp3"));
  EXPECT_EQ(ran.exitCode, 0) << ran.out;
  EXPECT_EQ(ran.out,
            "Abc-Song.mp3\t艺术家=Abc; 歌曲名=Song\t标签已写入\n"
            "Xyz-Other.mp3\t艺术家=Xyz; 歌曲名=Other\t标签已写入\n");
  FileTags t = ReadFileTags(DiskPath(dir / "Xyz-Other.mp3"));
  EXPECT_TRUE(t.hasId3v1);
  EXPECT_FALSE(t.hasId3v2);
  EXPECT_EQ(t.id3v1.artist, "Xyz");
  // Without --v1 or --v2 the ID3v2 tag is written.
  EXPECT_EQ(RunCli("tags-from-names --pattern '#1-#2' " + Quote(dir / "Abc-Song.mp3")).exitCode, 0);
  EXPECT_EQ(ReadFileTags(DiskPath(dir / "Abc-Song.mp3")).id3v2.title, "Song");
}

// The totals close the run on standard error; the exit status counts the
// files that could not be written, never the names that were skipped.
TEST_F(TagsFromNamesCli, EndsWithTheTotalsAndFailsOnlyForFilesNotWritten) {
  Mp3("Abc-Song.mp3");
  Mp3("NoDash.mp3");
  // A FIFO fits the pattern but is no file a tag can be written into.
  ASSERT_EQ(::mkfifo((dir / "Def-Pipe.mp3").c_str(), 0644), 0);
  const struct {
    const char* what;
    std::vector<std::string> names;
    int exitCode;
    const char* totals;
  } cases[] = {
      {"written and skipped", {"Abc-Song.mp3", "NoDash.mp3"}, 0, "1 written, 1 skipped, 0 failed"},
      {"skipped only", {"NoDash.mp3"}, 0, "0 written, 1 skipped, 0 failed"},
      {"one not writable", {"Abc-Song.mp3", "Def-Pipe.mp3", "NoDash.mp3"}, 1, "1 written, 1 skipped, 1 failed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string args;
    for (const std::string& n : c.names) args += " " + Quote(dir / n);
    RanApart ran = RunCliApart("tags-from-names --pattern '#1-#2'" + args);
    EXPECT_EQ(ran.exitCode, c.exitCode) << ran.err;
    EXPECT_TRUE(ran.err.ends_with("velkaro-cli: tags-from-names: " + std::string(c.totals) + "\n")) << ran.err;
  }
  EXPECT_NE(RunCliApart("tags-from-names --help").out.find("skipped and does not change the exit status"),
            std::string::npos);
}

// The system calls of a batch, as strace records them: a batch flushes once
// per file system (twice when new files were renamed into place, once for
// their bytes and once for their names), never once per file, and opens each
// song once.
TEST_F(TagsFromNamesCli, ABatchFlushesOnceAndOpensEachFileOnce) {
  if (::access("/usr/bin/strace", X_OK) != 0) GTEST_SKIP() << "strace is not installed";
  const struct {
    const char* what;
    bool growing;
    int flushes;
  } cases[] = {{"tags with room", false, 1}, {"tags that grow", true, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder songs;
    std::vector<std::string> names;
    for (int i = 0; i < 30; ++i) {
      names.push_back("Singer-Song " + std::to_string(i) + ".mp3");
      songs.Write(names.back(), (c.growing ? Tag(3, Frame23("TIT2", Latin1("old"))) : Tag(3, Frame23("TIT2", Latin1("old")), 1000)) +
                                    Audio(5000));
    }
    TempFolder traced;
    const std::string trace = traced / "trace";
    // LeakSanitizer cannot stop a traced process's threads and fails the
    // run; a sanitized build leaves the leak check to the untraced runs.
    Ran ran = RunShell("ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" /usr/bin/strace -f -qq -o " + Quote(trace) +
                       " -e trace=open,openat,fsync,fdatasync,syncfs,msync " + Quote(kCli) +
                       " tags-from-names --pattern '#1-#2' " + Quote(songs.path()) + " >/dev/null 2>&1");
    ASSERT_EQ(ran.exitCode, 0);
    const std::string calls = traced.Read("trace");
    int flushes = 0;
    for (const char* call : {"fsync(", "fdatasync(", "syncfs(", "msync("})
      for (size_t at = calls.find(call); at != std::string::npos; at = calls.find(call, at + 1))
        flushes += at == 0 || calls[at - 1] == ' ' || calls[at - 1] == '\n';
    EXPECT_EQ(flushes, c.flushes) << calls;
    for (const std::string& name : names) {
      // Opened to be read or written; an O_PATH opening only holds the file a rename replaces.
      int opens = 0;
      std::istringstream lines(calls);
      for (std::string line; std::getline(lines, line);)
        opens += line.find("/" + name + "\"") != std::string::npos && line.find("open") != std::string::npos &&
                 line.find("O_PATH") == std::string::npos;
      EXPECT_EQ(opens, 1) << name;
      EXPECT_EQ(ReadFileTags(DiskPath(songs / name)).id3v2.artist, "Singer") << name;
    }
  }
}

TEST_F(TagsFromNamesCli, APatternThatCannotBeReadBackIsAUsageError) {
  Mp3("AbcSong.mp3");
  for (const char* pattern : {"'#1#2'", "''", "live"}) {
    SCOPED_TRACE(pattern);
    Ran ran = RunCli(std::string("tags-from-names --pattern ") + pattern + " " + Quote(dir / "AbcSong.mp3"));
    EXPECT_EQ(ran.exitCode, 2);
    EXPECT_NE(ran.out.find("--pattern"), std::string::npos) << ran.out;
  }
  EXPECT_EQ(RunCli("tags-from-names " + Quote(dir / "AbcSong.mp3")).exitCode, 2);
  EXPECT_FALSE(ReadFileTags(DiskPath(dir / "AbcSong.mp3")).hasId3v2);
}

}  // namespace
}  // namespace velkaro
