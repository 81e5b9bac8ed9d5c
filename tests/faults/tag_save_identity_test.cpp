// A tag save that cannot be done in the old tag's room keeps the file what it
// was for its user: owner, group, mode, extended attributes and ACLs, the
// other names of a hard-linked file, the holes of a sparse file; and where a
// new file cannot have the old one's identity, the bytes are rewritten in the
// file itself, nothing left beside it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "../tags/id3_fixtures.h"
#include "cli_process.h"
#include "support/faulty_file_layer.h"
#include "support/temp_folder.h"
#include "platform/temp_name.h"
#include "tags/file_tags.h"
#include "tags/id3v2_writer.h"
#include "tags/save_backup.h"
#include "tags/tag_file.h"

namespace velkaro {
namespace {

using namespace test;

// A tag without room: the new one (a longer title) does not fit.
std::string Original() { return Tag(3, Frame23("TIT2", Latin1("old"))) + Audio(70000); }

Id3v2Tag Longer() {
  Id3v2Tag t;
  t.title = std::string(400, 't');
  return t;
}

struct stat Stat(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st;
}

std::vector<std::string> Names(const TempFolder& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string Attribute(const std::string& path, const char* name) {
  char value[256];
  ssize_t n = ::getxattr(path.c_str(), name, value, sizeof value);
  return n < 0 ? std::string("(none)") : std::string(value, static_cast<size_t>(n));
}

// An access ACL giving user 1234 read access, in the kernel's xattr form.
std::string Acl() {
  auto le16 = [](uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; };
  auto le32 = [](uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
  };
  auto entry = [&](uint16_t tag, uint16_t perm, uint32_t id) { return le16(tag) + le16(perm) + le32(id); };
  return le32(2) + entry(0x01, 6, 0xFFFFFFFF) + entry(0x02, 4, 1234) + entry(0x04, 4, 0xFFFFFFFF) +
         entry(0x10, 4, 0xFFFFFFFF) + entry(0x20, 0, 0xFFFFFFFF);
}

TEST(TagSaveIdentity, OwnerGroupModeAttributesAndAclStay) {
  TempFolder dir;
  std::string path = dir.Write("song.mp3", Original());
  ASSERT_EQ(::chmod(path.c_str(), 02640), 0);
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(path.c_str(), 1234, 5678), 0);
  }
  const bool attributes = ::setxattr(path.c_str(), "user.velkaro.note", "kept", 4, 0) == 0;
  const std::string acl = Acl();
  const bool acls = ::setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;
  const struct stat before = Stat(path);
  {
    TagFile file(DiskPath(path), OpenMode::ReadWrite);
    ASSERT_EQ(WriteId3v2(file, Longer()), std::error_code());
  }
  const struct stat after = Stat(path);
  EXPECT_EQ(ReadFileTags(DiskPath(path)).id3v2.title, Longer().title);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  if (attributes) {
    EXPECT_EQ(Attribute(path, "user.velkaro.note"), "kept");
  }
  if (acls) {
    EXPECT_EQ(Attribute(path, "system.posix_acl_access"), acl);
  }
  EXPECT_EQ(Names(dir), std::vector<std::string>{"song.mp3"});
  if (!root || !attributes || !acls)
    GTEST_SKIP() << "partly run: " << (root ? "" : "not root, owner not changed; ")
                 << (attributes ? "" : "no user xattrs here; ") << (acls ? "" : "no ACLs here");
}

TEST(TagSaveIdentity, HardLinkedFileIsRewrittenInPlace) {
  TempFolder dir;
  std::string path = dir.Write("song.mp3", Original());
  ASSERT_EQ(::link(path.c_str(), (dir / "other name.mp3").c_str()), 0);
  const ino_t inode = Stat(path).st_ino;
  for (bool remove : {false, true}) {
    TagFile file(DiskPath(path), OpenMode::ReadWrite);
    ASSERT_EQ(remove ? RemoveId3v2(file) : WriteId3v2(file, Longer()), std::error_code());
  }
  EXPECT_EQ(Stat(path).st_ino, inode);
  EXPECT_EQ(dir.Read("other name.mp3"), Audio(70000));
  EXPECT_EQ(dir.Read("song.mp3"), Audio(70000));
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"other name.mp3", "song.mp3"}));
}

TEST(TagSaveIdentity, FileANewFileCannotImitateIsRewrittenInPlace) {
  TempFolder dir;
  std::string path = dir.Write("song.mp3", Original());
  const ino_t inode = Stat(path).st_ino;
  FaultyFileLayer layer(0);
  layer.RefuseOwnership();
  {
    TagFile file(DiskPath(path), OpenMode::ReadWrite, layer);
    ASSERT_EQ(WriteId3v2(file, Longer()), std::error_code());
  }
  EXPECT_EQ(Stat(path).st_ino, inode);
  EXPECT_EQ(ReadFileTags(DiskPath(path)).id3v2.title, Longer().title);
  std::string now = dir.Read("song.mp3");
  EXPECT_EQ(now.substr(now.size() - 70000), Audio(70000));
  EXPECT_EQ(Names(dir), std::vector<std::string>{"song.mp3"});
}

TEST(TagSaveIdentity, InPlaceRewriteFailingAtEachStepLeavesTheOldFile) {
  TempFolder dir;
  for (int k = 1; k < 100; ++k) {
    std::string path = dir.Write("song.mp3", Original());
    ASSERT_EQ(::link(path.c_str(), (dir / "link.mp3").c_str()), 0);
    FaultyFileLayer layer(k);
    bool ok;
    {
      TagFile file(DiskPath(path), OpenMode::ReadWrite, layer);
      ok = !WriteId3v2(file, Longer());
    }
    std::string now = dir.Read("song.mp3");
    if (ok)
      EXPECT_EQ(ReadFileTags(DiskPath(path)).id3v2.title, Longer().title) << "step " << k;
    else
      EXPECT_EQ(now, Original()) << "step " << k;
    // Only the removal of the saved copy itself can fail to remove it: then it is a whole copy.
    if (dir.Exists(".song.mp3.velkaro-backup")) {
      EXPECT_EQ(dir.Read(".song.mp3.velkaro-backup"), Original()) << "step " << k;
      std::filesystem::remove(dir / ".song.mp3.velkaro-backup");
    }
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"link.mp3", "song.mp3"})) << "step " << k;
    std::filesystem::remove(dir / "link.mp3");
    if (!layer.Failed()) break;
  }
}

TEST(TagSaveIdentity, CopyOfAnEarlierCrashIsNeverOverwritten) {
  TempFolder dir;
  std::string path = dir.Write("song.mp3", Original());
  ASSERT_EQ(::link(path.c_str(), (dir / "link.mp3").c_str()), 0);
  dir.Write(".song.mp3.velkaro-backup", "the only whole copy");
  TagFile file(DiskPath(path), OpenMode::ReadWrite);
  EXPECT_EQ(WriteId3v2(file, Longer()), FileErrc::BackupLeft);
  EXPECT_EQ(dir.Read("song.mp3"), Original());
  EXPECT_EQ(dir.Read(".song.mp3.velkaro-backup"), "the only whole copy");
}

// What a copy left by an interrupted save is, judged against the file, and
// what the refusal tells: where the copy is, whether it is whole, what to do.
TEST(TagSaveIdentity, RefusalTellsWhereTheCopyIsAndWhetherItIsWhole) {
  const std::string original = Original();
  const struct {
    const char* what;
    std::string file, copy;
    LeftBackup state;
    const char* told;  // in the refusal, besides the copy's path
  } cases[] = {
      {"copy stopped part-way", original, original.substr(0, 30000), LeftBackup::Partial, "incomplete copy"},
      {"copy done, file untouched", original, original, LeftBackup::SameAsFile, "the file is as it was"},
      {"file rewritten part-way", Tag(3, Frame23("TIT2", Latin1(std::string(400, 't')))) + original.substr(0, 5000),
       original, LeftBackup::Whole, "Put it back"},
      {"copy longer than the file", original.substr(0, 20000), original, LeftBackup::Whole, "cp "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    const std::string path = dir.Write("song.mp3", c.file);
    ASSERT_EQ(::link(path.c_str(), (dir / "link.mp3").c_str()), 0);
    dir.Write(".song.mp3.velkaro-backup", c.copy);
    EXPECT_EQ(CheckLeftBackup(path), c.state);
    std::string out;
    EXPECT_NE(RunCliForOutput({"tag-write", "--v2", "--title", std::string(800, 'n'), path}, out), 0);
    EXPECT_NE(out.find(dir / ".song.mp3.velkaro-backup"), std::string::npos) << out;
    EXPECT_NE(out.find(c.told), std::string::npos) << out;
    EXPECT_EQ(dir.Read("song.mp3"), c.file);
    EXPECT_EQ(dir.Read(".song.mp3.velkaro-backup"), c.copy);
  }
  TempFolder dir;
  EXPECT_EQ(CheckLeftBackup(dir.Write("song.mp3", original)), LeftBackup::None);
}

// What a killed save of another run left in a folder goes when this program
// first opens a file there for writing, not only at a later growing save.
TEST(TagSaveIdentity, FirstOpeningForWritingInAFolderRemovesDeadWritersFiles) {
  TempFolder dir;
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  const std::string leftover = ProcessTempName(pid, 0);
  dir.Write(leftover, "whole new file");
  const std::string song = dir.Write("song.mp3", Original());
  { TagFile reading(DiskPath(song), OpenMode::Read); }
  EXPECT_TRUE(dir.Exists(leftover)) << "reading a file leaves its folder alone";
  { TagFile writing(DiskPath(song), OpenMode::ReadWrite); }
  EXPECT_FALSE(dir.Exists(leftover));
}

TEST(TagSaveIdentity, SparseFileKeepsItsHoles) {
  TempFolder dir;
  std::string path = dir.Write("song.mp3", Original());
  {
    // 64 MB of hole, then a little audio.
    int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    std::string tail = Audio(1000);
    ASSERT_EQ(::pwrite(fd, tail.data(), tail.size(), 64 << 20), static_cast<ssize_t>(tail.size()));
    ::close(fd);
  }
  const struct stat before = Stat(path);
  if (before.st_blocks * 512 > (8 << 20)) GTEST_SKIP() << "this file system does not keep holes";
  {
    TagFile file(DiskPath(path), OpenMode::ReadWrite);
    ASSERT_EQ(WriteId3v2(file, Longer()), std::error_code());
  }
  const struct stat after = Stat(path);
  EXPECT_EQ(ReadFileTags(DiskPath(path)).id3v2.title, Longer().title);
  EXPECT_LT(after.st_blocks * 512, 8 << 20) << "the hole was filled";
  std::string now = dir.Read("song.mp3");
  EXPECT_EQ(now.substr(now.size() - 1000), Audio(1000));
  EXPECT_EQ(static_cast<uint64_t>(after.st_size), now.size());
}

// A song of another user that this user may write (mode 0666): a new file
// could not be given that owner, so velkaro-cli, run as "nobody", rewrites it
// in place and it stays the other user's.
TEST(TagSaveIdentity, ForeignOwnersFileStaysTheirs) {
  if (::geteuid() != 0 || ::access("/usr/bin/setpriv", X_OK) != 0)
    GTEST_SKIP() << "needs root and setpriv to act as another user";
  TempFolder dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 01777), 0);
  std::string path = dir.Write("song.mp3", Original());
  ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
  const struct stat before = Stat(path);
  const std::string command = "/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups " + kCliPath +
                              " tag-write --v2 --title '" + std::string(400, 't') + "' '" + path + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const struct stat after = Stat(path);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_uid, 0u);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(ReadFileTags(DiskPath(path)).id3v2.title, Longer().title);
  EXPECT_EQ(Names(dir), std::vector<std::string>{"song.mp3"});
}

}  // namespace
}  // namespace velkaro
