/*
 * Tests how UpdateFileTags applies a request. Genre box texts map through the genre table into the
 * ID3v2 genre text. An empty request leaves the file byte for byte. One request can remove ID3v1
 * and write ID3v2, each with its own outcome. A FIFO is refused both when read and when updated,
 * with error texts in English and in Chinese.
 */
#include "tags/tag_update.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "id3_fixtures.h"
#include "platform/codepage.h"
#include "support/temp_folder.h"
#include "tags/file_error_text.h"
#include "tags/file_tags.h"

namespace velkaro {
namespace {

TEST(TagUpdate, GenreBoxTexts) {
  struct Case {
    std::string box, written;
  } cases[] = {
      {"Rock", "(17)Rock"}, {"rock", "(17)Rock"}, {"Blues", "(0)Blues"}, {"Chinese Pop", "Chinese Pop"}, {"", ""},
      {"(17)", "(17)"},
  };
  // A table name, matched regardless of case ("rock"), is written as its number in parentheses
  // plus the table's own spelling; an unknown name, an empty box or a bare "(17)" is written as
  // given.
  for (const auto& c : cases) EXPECT_EQ(Id3v2GenreToWrite(c.box), c.written) << c.box;
  EXPECT_EQ(GenreNamed("Rock"), 17);
  // A name that only begins like a table entry finds no number, giving -1.
  EXPECT_EQ(GenreNamed("Rocks"), -1);
}

TEST(TagUpdate, KeepTouchesNothingAndEachTagIsDoneOnItsOwn) {
  test::TempFolder folder;
  const std::string original = test::Tag(3, test::Frame23("TIT2", test::Latin1("Old")), 30) + test::Audio(200) +
                               test::V1Block("Old", "", "", "", "", 0, 0, 1);
  std::string path = folder.Write("a.mp3", original);
  // A default request asks for nothing in either tag, so the file must come back unchanged.
  TagUpdateResult r = UpdateFileTags(DiskPath(path), {});
  EXPECT_TRUE(r.opened);
  EXPECT_EQ(folder.Read("a.mp3"), original);

  TagUpdateRequest request;
  request.id3v1 = TagAction::Remove;
  request.id3v2 = TagAction::Write;
  request.v2.title = "New";
  r = UpdateFileTags(DiskPath(path), request);
  EXPECT_EQ(r.id3v1, TagOutcome::Removed);
  EXPECT_EQ(r.id3v2, TagOutcome::Written);
  FileTags tags = ReadFileTags(DiskPath(path));
  EXPECT_FALSE(tags.hasId3v1);
  EXPECT_EQ(tags.id3v2.title, "New");

  // A path with no file behind it is reported as not opened.
  EXPECT_FALSE(UpdateFileTags(DiskPath(folder / "missing.mp3"), request).opened);
}

// A FIFO named like a song: reading or writing its tags must not wait for a
// writer (the naming rule reads every file of a folder, the window would freeze).
TEST(TagUpdate, FifoIsRefusedWithoutWaiting) {
  test::TempFolder folder;
  const std::string fifo = folder / "fifo.mp3";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  FileTags tags = ReadFileTags(DiskPath(fifo));
  EXPECT_FALSE(tags.opened);
  EXPECT_EQ(tags.error, FileErrc::NotRegularFile);
  TagUpdateRequest request;
  request.id3v1 = TagAction::Remove;
  TagUpdateResult r = UpdateFileTags(DiskPath(fifo), request);
  EXPECT_FALSE(r.opened);
  EXPECT_EQ(FileErrorText(r.error), "not a regular file");
  EXPECT_EQ(FileErrorTextGb(r.error), Gb("不是普通文件"));
}

}  // namespace
}  // namespace velkaro
