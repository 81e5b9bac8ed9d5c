/*
 * Checks how ID3v2 tags are built and saved. BuildId3v2Tag's fixed twelve-frame template is
 * checked byte for byte, and every field is checked to survive a round trip through ParseId3v2Tag.
 * WriteId3v2 and RemoveId3v2 run on real files in a temporary folder. Where the old tag has room,
 * the tag is rewritten and the audio keeps its offset; where it lacks room, a copy is written
 * beside the file and renamed over it, keeping permissions and leaving no temporary file. Further
 * tests cover leftovers of killed saves, folder listings per batch, older tag versions and an
 * injected failure at each step of a save.
 */
#include "tags/id3v2_writer.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <cerrno>
#include <chrono>
#include <filesystem>

#include "id3_fixtures.h"
#include "platform/codepage.h"
#include "support/faulty_file_layer.h"
#include "support/temp_folder.h"
#include "tags/id3v2_frames.h"
#include "tags/id3v2_header.h"
#include "tags/id3v2_reader.h"

namespace velkaro {
namespace {

using namespace test;

// The template of twelve empty frames, written out from its table.
std::string EmptyTemplate() {
  // The header's size field counts the 1014 bytes after the 10-byte header, so the whole template
  // is 1024 bytes.
  std::string t = std::string("ID3\3\0\0\0\0\7\x76", 10);
  // Each empty frame is a 10-byte frame header plus its body: one byte for the text frames, two
  // for WXXX, and for COMM an encoding byte, a three-byte language and a terminator.
  t += std::string("TRCK\0\0\0\1\0\0\0", 11);
  t += std::string("TENC\0\0\0\1\x40\0\0", 11);
  t += std::string("WXXX\0\0\0\2\0\0\0\0", 12);
  t += std::string("TCOP\0\0\0\1\0\0\0", 11);
  t += std::string("TOPE\0\0\0\1\0\0\0", 11);
  t += std::string("TCOM\0\0\0\1\0\0\0", 11);
  t += std::string("COMM\0\0\0\5\0\0\0CHS\0", 15);
  t += std::string("TCON\0\0\0\1\0\0\0", 11);
  t += std::string("TYER\0\0\0\1\0\0\0", 11);
  t += std::string("TALB\0\0\0\1\0\0\0", 11);
  t += std::string("TPE1\0\0\0\1\0\0\0", 11);
  t += std::string("TIT2\0\0\0\1\0\0\0", 11);
  // The frames end at offset 147, and 877 bytes of zero padding bring the tag to 1024.
  return t + std::string(877, '\0');
}

// Builds a tag through pointers to its string members; a field named twice keeps the later value.
Id3v2Tag Fields(std::initializer_list<std::pair<std::string Id3v2Tag::*, std::string>> values) {
  Id3v2Tag t;
  for (const auto& [field, value] : values) t.*field = value;
  return t;
}

// A failed parse is recorded as a test failure, but whatever was parsed is still returned so later
// checks can run.
Id3v2Tag ReadBack(const std::string& bytes) {
  Id3v2Tag t;
  EXPECT_TRUE(ParseId3v2Tag(bytes, t));
  return t;
}

TEST(BuildId3v2Tag, TemplateFiguresHoldByteForByte) {
  EXPECT_EQ(BuildId3v2Tag({}), EmptyTemplate());
  EXPECT_EQ(BuildId3v2Tag({}).size(), 1024u);

  // "Hello" adds 5 bytes to the TIT2 body, so the file is 1029 bytes and the size field is 1019 as
  // a syncsafe number.
  std::string titled = BuildId3v2Tag(Fields({{&Id3v2Tag::title, "Hello"}}));
  EXPECT_EQ(titled.size(), 1029u);
  EXPECT_EQ(titled.substr(6, 4), std::string("\0\0\7\x7B", 4));
  // TIT2 is the last frame: the 10-byte header plus ten 11-byte frames, one 12-byte WXXX and one
  // 15-byte COMM put it at offset 136.
  EXPECT_EQ(titled.substr(136, 16), std::string("TIT2\0\0\0\6\0\0\0Hello", 16));

  std::string commented = BuildId3v2Tag(Fields({{&Id3v2Tag::comment, "Nice"}}));
  // COMM follows the header and six frames at offset 77; its size of 9 is the encoding byte, the
  // language, the terminator and 4 text bytes.
  EXPECT_EQ(commented.substr(77, 19), std::string("COMM\0\0\0\x09\0\0\0CHS\0Nice", 19));

  std::string linked = BuildId3v2Tag(Fields({{&Id3v2Tag::url, "http://x"}}));
  // WXXX's size of 10 is the encoding byte, the empty description's terminator and the 8 URL
  // bytes.
  EXPECT_EQ(linked.substr(32, 20), std::string("WXXX\0\0\0\x0A\0\0\0\0http://x", 20));

  // 100 bytes of texts: 1124 bytes, size 1114.
  std::string texts =
      BuildId3v2Tag(Fields({{&Id3v2Tag::title, std::string(60, 't')}, {&Id3v2Tag::track, std::string(40, '1')}}));
  // The padding stays at 877 rather than shrinking: 147 + 100 + 877 = 1124.
  EXPECT_EQ(texts.size(), 1124u);
  EXPECT_EQ(texts.substr(6, 4), std::string("\0\0\x08\x5A", 4));
}

TEST(BuildId3v2Tag, EveryFieldReadsBack) {
  // Several values spell other frame identifiers, so a reader that found frames by searching the
  // text would mix fields up.
  Id3v2Tag all = Fields({{&Id3v2Tag::title, "Title TPE1 TALB"},
                         {&Id3v2Tag::artist, Gb("周杰伦")},
                         {&Id3v2Tag::album, "Album"},
                         {&Id3v2Tag::track, "TCOP3/12"},  // holds a later frame's name
                         {&Id3v2Tag::year, "2004"},
                         {&Id3v2Tag::genre, "(17)Rock"},
                         {&Id3v2Tag::comment, Gb("评论")},
                         {&Id3v2Tag::composer, "Composer"},
                         {&Id3v2Tag::originalArtist, Gb("原唱")},
                         {&Id3v2Tag::copyright, "(c) TOPE TCOM"},
                         {&Id3v2Tag::url, "http://example.org/"},
                         {&Id3v2Tag::encodedBy, "LAME"}});
  Id3v2Tag expected = all;
  // A genre written as "(17)Rock" reads back as "Rock", so the expected tag differs only there.
  expected.genre = "Rock";
  std::string bytes = BuildId3v2Tag(all);
  EXPECT_EQ(ReadBack(bytes), expected);
  // Non-ASCII texts are UTF-16 with a byte order mark.
  EXPECT_NE(bytes.find(std::string("TPE1\0\0\0\x09\0\0\1\xFF\xFE", 13)), std::string::npos);
}

struct Scratch {
  TempFolder dir;
  std::string Put(const std::string& content) { return dir.Write("song.mp3", content); }
  std::string Now() { return dir.Read("song.mp3"); }
  // Nothing but the song is left in the folder (no temporary file).
  bool Alone() {
    int n = 0;
    // Counts every entry other than song.mp3, so any leftover temporary file makes Alone false.
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) n += e.path().filename() != "song.mp3";
    return n == 0;
  }
};

TEST(WriteId3v2, FileWithoutTagGetsTheTemplateInFront) {
  Scratch s;
  std::string audio = Audio(5000);
  TagFile file(DiskPath(s.Put(audio)), OpenMode::ReadWrite);
  Id3v2Tag tag = Fields({{&Id3v2Tag::title, "Hello"}});
  ASSERT_EQ(WriteId3v2(file, tag), std::error_code());
  EXPECT_EQ(s.Now(), BuildId3v2Tag(tag) + audio);
  // The open file follows the new one.
  Id3v2Tag back;
  // Reads through the same TagFile used for the write, which shows the handle sees the new
  // contents.
  EXPECT_TRUE(ReadId3v2(file, back));
  EXPECT_EQ(back.title, "Hello");
  // Writing again changes nothing.
  ASSERT_EQ(WriteId3v2(file, tag), std::error_code());
  EXPECT_EQ(s.Now(), BuildId3v2Tag(tag) + audio);
  EXPECT_TRUE(s.Alone());
}

TEST(WriteId3v2, RoomyTagIsRewrittenInPlaceKeepingOtherFrames) {
  Scratch s;
  std::string audio = Audio(7000);
  std::string picture = std::string("\0image/png\0\3\0", 13) + Audio(3000);
  std::string oldFrames = Frame23("TIT2", Latin1("Old title")) + Frame23("APIC", picture) +
                          Frame23("USLT", Latin1(std::string("eng\0la la", 9))) +
                          Frame23("COMM", Latin1(std::string("engiTunSMPB\0 00000000", 21))) +
                          Frame23("COMM", Latin1(std::string("eng\0old comment", 15)));
  // The padding is chosen so the old tag is exactly 20000 bytes, leaving room for the new
  // template.
  std::string oldTag = Tag(3, oldFrames, 20000 - 10 - oldFrames.size());
  ASSERT_EQ(oldTag.size(), 20000u);
  TagFile file(DiskPath(s.Put(oldTag + audio)), OpenMode::ReadWrite);
  ASSERT_EQ(WriteId3v2(file, Fields({{&Id3v2Tag::title, "New"}, {&Id3v2Tag::comment, "new comment"}})), std::error_code());
  std::string now = s.Now();
  ASSERT_EQ(now.size(), oldTag.size() + audio.size());
  EXPECT_EQ(now.substr(20000), audio);  // the audio did not move
  Id3v2Tag back = ReadBack(now);
  EXPECT_EQ(back.title, "New");
  EXPECT_EQ(back.comment, "new comment");
  EXPECT_EQ(ReadId3v2Frame(now, "APIC"), ReadId3v2Frame(oldTag, "APIC"));
  EXPECT_NE(now.find(Frame23("APIC", picture)), std::string::npos);
  EXPECT_NE(now.find(Frame23("USLT", Latin1(std::string("eng\0la la", 9)))), std::string::npos);
  // The COMM described as iTunSMPB survives, while the COMM with an empty description gives way to
  // the new comment.
  EXPECT_NE(now.find("iTunSMPB"), std::string::npos);
  EXPECT_EQ(now.find("Old title"), std::string::npos);
  EXPECT_EQ(now.find("old comment"), std::string::npos);
  EXPECT_TRUE(s.Alone());
}

TEST(WriteId3v2, TagThatDoesNotFitIsWrittenBesideAndRenamed) {
  Scratch s;
  std::string audio = Audio(9000);
  // Four bytes of padding leave no room for the 1024-byte template and its 300-byte album, so the
  // save must go beside.
  std::string oldTag = Tag(3, Frame23("TIT2", Latin1("x")) + Frame23("PRIV", "owner\0data"), 4);
  std::string path = s.Put(oldTag + audio);
  // Odd permissions are set first so the test can check that the renamed copy carries them.
  std::filesystem::permissions(path, std::filesystem::perms(0640));
  TagFile file(DiskPath(path), OpenMode::ReadWrite);
  ASSERT_EQ(WriteId3v2(file, Fields({{&Id3v2Tag::album, std::string(300, 'a')}})), std::error_code());
  std::string now = s.Now();
  std::optional<Id3v2Header> h = ParseId3v2Header(now);
  ASSERT_TRUE(h);
  EXPECT_EQ(now.substr(h->TotalSize()), audio);
  // The new tag is the template with a 300-byte album plus the kept PRIV frame; the old TIT2 "x"
  // is replaced by the template's empty TIT2.
  EXPECT_EQ(h->TotalSize(), 1024u + 300 + Frame23("PRIV", "owner\0data").size());
  EXPECT_EQ(ReadBack(now).album, std::string(300, 'a'));
  EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0640));
  EXPECT_TRUE(s.Alone());
}

TEST(WriteId3v2, SaveBesideRemovesWhatKilledSavesLeftBehind) {
  Scratch s;
  // kill with signal 0 only probes; it returns 0 for a live process, and EPERM also means one
  // exists, so the loop steps down until ESRCH proves the number is free.
  pid_t gone = 4000000;  // a process number nobody has now
  while (kill(gone, 0) == 0 || errno != ESRCH) --gone;
  const std::string of = std::to_string(gone);
  // Only the first leftover has a dead owner, a numeric counter and an hour without writes, so it
  // is the only one expected to be removed.
  struct Leftover {
    std::string name;
    bool idle;  // unwritten for an hour
    bool removed;
  } leftovers[] = {
      {".velkaro-" + of + "-0.tmp", true, true},
      {".velkaro-" + of + "-1.tmp", false, false},  // just written: its save may be on another machine
      {".velkaro-" + std::to_string(getpid()) + "-7.tmp", true, false},  // a live process
      {".velkaro-0123456789abcdef.tmp", true, false},                    // a rename run's temporary name
      {".velkaro-" + of + "-x.tmp", true, false},                        // not a name a save gives
  };
  for (const Leftover& l : leftovers) {
    std::string path = s.dir.Write(l.name, "partial copy");
    if (l.idle)
      std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  }
  // The small padding forces a save beside the file, which is the path that sweeps leftovers.
  TagFile file(DiskPath(s.Put(Tag(3, Frame23("TIT2", Latin1("x")), 4) + Audio(9000))), OpenMode::ReadWrite);
  ASSERT_EQ(WriteId3v2(file, Fields({{&Id3v2Tag::album, std::string(300, 'a')}})), std::error_code());  // no room: beside
  for (const Leftover& l : leftovers) EXPECT_EQ(s.dir.Exists(l.name), !l.removed) << l.name;
}

// A batch of growing saves (tags from names over a folder) looks for leftovers
// once per folder, not once per file: listing the folder at every save made
// the batch's time grow with the square of the folder's size.
TEST(WriteId3v2, GrowingSavesListEachFolderOnce) {
  TempFolder first, second;
  FaultyFileLayer layer(0);  // fails nothing, counts the listings
  const std::string noRoom = Tag(3, Frame23("TIT2", Latin1("x")), 4) + Audio(2000);
  const Id3v2Tag longer = Fields({{&Id3v2Tag::album, std::string(300, 'a')}});
  // listingsAfter is the running total after that save: three saves in the first folder list it
  // once, and the second folder adds one more.
  const struct {
    TempFolder* folder;
    const char* name;
    int listingsAfter;
  } saves[] = {
      {&first, "a.mp3", 1}, {&first, "b.mp3", 1}, {&first, "a.mp3", 1},  // the same file again
      {&second, "c.mp3", 2}, {&second, "d.mp3", 2},
  };
  for (const auto& save : saves) {
    // The file is rewritten with the roomless tag each time, so every save, including the repeat
    // of a.mp3, grows and goes beside.
    TagFile file(DiskPath(save.folder->Write(save.name, noRoom)), OpenMode::ReadWrite, layer);
    ASSERT_EQ(WriteId3v2(file, longer), std::error_code()) << save.name;
    EXPECT_GT(save.folder->Read(save.name).size(), noRoom.size()) << save.name << ": not a growing save";
    EXPECT_EQ(layer.Listings(), save.listingsAfter) << save.name;
  }
}

TEST(WriteId3v2, VersionsOfTheOldTag) {
  Scratch s;
  std::string audio = Audio(100);
  // A 2.4 tag stays 2.4: the year goes to TDRC, frame sizes stay syncsafe, its frames keep their flags.
  std::string long24 = Frame24("TXXX", Utf8Field(std::string("k\0", 2) + std::string(200, 'v')));
  TagFile f24(DiskPath(s.Put(Tag(4, Frame24("TDRC", Utf8Field("1999")) + long24, 2000) + audio)), OpenMode::ReadWrite);
  ASSERT_EQ(WriteId3v2(f24, Fields({{&Id3v2Tag::year, "2024"}, {&Id3v2Tag::title, Gb("标题")}})), std::error_code());
  std::string now = s.Now();
  EXPECT_EQ(now[3], '\4');
  EXPECT_EQ(ReadBack(now).year, "2024");
  EXPECT_EQ(ReadBack(now).title, Gb("标题"));
  EXPECT_NE(now.find(long24), std::string::npos);
  EXPECT_EQ(now.find("1999"), std::string::npos);

  // A 2.2 tag becomes 2.3; its picture becomes an APIC with a MIME type.
  std::string pic22 = std::string("\0JPG\3\0", 6) + Audio(50);
  TagFile f22(DiskPath(
      s.Put(Tag(2, Frame22("TT2", Latin1("Old")) + Frame22("PIC", pic22) + Frame22("TP2", Latin1("Band"))) + audio)),
      OpenMode::ReadWrite);
  ASSERT_EQ(WriteId3v2(f22, Fields({{&Id3v2Tag::title, "New"}})), std::error_code());
  now = s.Now();
  EXPECT_EQ(now[3], '\3');
  EXPECT_EQ(ReadBack(now).title, "New");
  // The converted frame carries image/jpeg in place of JPG, with the rest of the picture body
  // unchanged.
  EXPECT_NE(now.find(Frame23("APIC", std::string("\0image/jpeg\0\3\0", 14) + Audio(50))), std::string::npos);
  EXPECT_NE(now.find(Frame23("TPE2", Latin1("Band"))), std::string::npos);
  EXPECT_EQ(now.substr(now.size() - audio.size()), audio);
}

TEST(RemoveId3v2, RemovesOnlyTheTag) {
  Scratch s;
  std::string audio = Audio(3000);
  TagFile with(DiskPath(s.Put(Tag(3, Frame23("TIT2", Latin1("t")), 500) + audio)), OpenMode::ReadWrite);
  EXPECT_EQ(RemoveId3v2(with), std::error_code());
  EXPECT_EQ(s.Now(), audio);
  EXPECT_EQ(RemoveId3v2(with), std::error_code());  // nothing left: true, nothing touched
  EXPECT_EQ(s.Now(), audio);
  EXPECT_TRUE(s.Alone());
  // A file opened read-only is refused by both calls before anything is touched.
  TagFile readOnly(DiskPath(s.Put(Tag(3, "", 10) + audio)), OpenMode::Read);
  EXPECT_EQ(RemoveId3v2(readOnly), std::errc::bad_file_descriptor);
  EXPECT_EQ(WriteId3v2(readOnly, {}), std::errc::bad_file_descriptor);
  TagFile missing(DiskPath(s.dir / "missing.mp3"), OpenMode::ReadWrite);
  EXPECT_EQ(RemoveId3v2(missing), std::errc::no_such_file_or_directory);
  EXPECT_EQ(WriteId3v2(missing, {}), std::errc::no_such_file_or_directory);
}

// Whatever step of a save fails, the file is either as it was or completely
// saved, and no temporary file stays behind.
TEST(WriteId3v2, EveryFailingStepLeavesTheFileWhole) {
  std::string audio = Audio(3000);
  Id3v2Tag tag = Fields({{&Id3v2Tag::title, Gb("新标题")}});
  struct Case {
    const char* what;
    std::string original;
    bool remove;
  } cases[] = {
      {"no tag", audio, false},
      {"roomy tag, in place", Tag(3, Frame23("TIT2", Latin1("old")), 2000) + audio, false},
      {"small tag, beside", Tag(3, Frame23("TIT2", Latin1("old"))) + audio, false},
      {"remove", Tag(3, Frame23("TIT2", Latin1("old")), 100) + audio, true},
  };
  for (const Case& c : cases) {
    // A fresh folder per case keeps leftovers of one case from affecting the Alone checks of the
    // next.
    Scratch s;
    std::string expected;
    {
      // The scope closes this file before the faulted runs write the original again.
      TagFile file(DiskPath(s.Put(c.original)), OpenMode::ReadWrite);
      ASSERT_EQ(c.remove ? RemoveId3v2(file) : WriteId3v2(file, tag), std::error_code()) << c.what;
      expected = s.Now();
    }
    // Each k gives the layer a different step to fail; once the layer reports that it failed
    // nothing, the save ran every step and the loop ends.
    for (int k = 1;; ++k) {
      std::string path = s.Put(c.original);
      FaultyFileLayer layer(k);
      TagFile file(DiskPath(path), OpenMode::ReadWrite, layer);
      const std::error_code error = c.remove ? RemoveId3v2(file) : WriteId3v2(file, tag);
      const bool ok = !error;
      if (!layer.Failed()) {
        EXPECT_TRUE(ok) << c.what;
        EXPECT_EQ(s.Now(), expected) << c.what;
        break;
      }
      // A save may still succeed despite an injected failure, and then the file must match the
      // fault-free result.
      if (ok)
        EXPECT_EQ(s.Now(), expected) << c.what << " step " << k;
      else
        EXPECT_EQ(s.Now(), c.original) << c.what << " step " << k;
      if (!ok) {
        EXPECT_EQ(error, FaultyFileLayer::InjectedError()) << c.what << " step " << k;
      }
      EXPECT_TRUE(s.Alone()) << c.what << " step " << k;
      // Stops the loop if a save never runs out of steps to fail.
      ASSERT_LT(k, 100);
    }
  }
}

}  // namespace
}  // namespace velkaro
