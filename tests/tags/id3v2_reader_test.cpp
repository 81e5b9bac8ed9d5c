/*
 * Checks the ID3v2 reader on tags the fixtures build byte by byte. It covers header and size
 * decoding, text encodings, which frame feeds each field, unsynchronisation, extended headers,
 * compressed and encrypted frames, and tags that are cut short or claim more than they hold. Most
 * tests parse bytes held in memory through ParseTag. FromFiles reads the same kind of tag from a
 * file and checks that a file without a tag leaves the record as it was. ReadId3v2Frame is checked
 * on its own, as a lookup of one frame's text.
 */
#include "tags/id3v2_reader.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "id3_fixtures.h"
#include "platform/codepage.h"
#include "support/temp_folder.h"
#include "tags/byte_numbers.h"

namespace velkaro {
namespace {

using namespace test;

// A failed parse is flagged by EXPECT_TRUE, yet the tag is still returned so the caller's field
// checks show what went missing.
Id3v2Tag ParseTag(const std::string& bytes) {
  Id3v2Tag tag;
  EXPECT_TRUE(ParseId3v2Tag(bytes, tag));
  return tag;
}

TEST(Id3v2Numbers, SizesAndSyncsafe) {
  // Sizes are syncsafe, seven bits per byte: 00 00 02 01 is 2 × 128 + 1 = 257, and 00 01 00 00 is
  // 128² = 16384.
  EXPECT_EQ(ParseId3v2Header(std::string("ID3\3\0\0\x00\x00\x02\x01", 10))->bodySize, 257u);
  EXPECT_EQ(ParseId3v2Header(std::string("ID3\3\0\0\x00\x01\x00\x00", 10))->bodySize, 16384u);
  // Encoding runs the other way: 1014 = 7 × 128 + 118 gives 07 76, and 1114 = 8 × 128 + 90 gives
  // 08 5A.
  EXPECT_EQ(EncodeSyncsafe(1014), std::string("\x00\x00\x07\x76", 4));
  EXPECT_EQ(EncodeSyncsafe(1114), std::string("\x00\x00\x08\x5A", 4));
  // A zero after 0xFF is dropped (FF 00 E0 becomes FF E0, and FF 00 00 becomes FF 00), while a
  // final 0xFF with nothing after it is kept.
  EXPECT_EQ(UndoUnsynchronisation(std::string("\xFF\x00\xE0\xFF\x00\x00\xFF", 7)),
            std::string("\xFF\xE0\xFF\x00\xFF", 5));
}

TEST(Id3v2Header, RefusesWhatIsNoHeader) {
  const std::string good = Tag(3, "");
  EXPECT_TRUE(ParseId3v2Header(good));
  // Each is one fault on a valid header: the wrong magic, a version byte of 0xFF, a flags byte of
  // 0xFF, a last size byte with the top bit set that no syncsafe byte has, and a header one byte
  // short.
  std::string bad[] = {"ID2" + good.substr(3), good.substr(0, 3) + "\xFF" + good.substr(4),
                       good.substr(0, 5) + "\xFF" + good.substr(6), good.substr(0, 9) + "\x80", good.substr(0, 9)};
  for (const std::string& b : bad) EXPECT_FALSE(ParseId3v2Header(b));
}

// Each case: a tag's frames in one version and the field they must give.
TEST(ReadId3v2, TextEncodingsAndFrameKinds) {
  // The field is picked by pointer to member, so one loop can check every case against a different
  // field of the parsed tag.
  struct Case {
    const char* what;
    std::string tag;
    std::string Id3v1Tag::*field;
    std::string expected;
  } cases[] = {
      {"latin1 with terminator", Tag(3, Frame23("TIT2", Latin1(std::string("Hello\0", 6)))), &Id3v1Tag::title, "Hello"},
      {"utf16 le bom", Tag(3, Frame23("TIT2", Utf16("Hi"))), &Id3v1Tag::title, "Hi"},
      {"utf16 be bom", Tag(3, Frame23("TIT2", "\1" + Utf16Be("Grüße"))), &Id3v1Tag::title, Gb("Grüße")},
      {"utf16be encoding", Tag(4, Frame24("TIT2", "\2" + Utf16Be("中文", false))), &Id3v1Tag::title, Gb("中文")},
      {"utf8", Tag(4, Frame24("TIT2", Utf8Field("Gran día"))), &Id3v1Tag::title, Gb("Gran día")},
      {"code page 936 bytes under 0x00", Tag(3, Frame23("TPE1", Latin1(Gb("苏芸")))), &Id3v1Tag::artist, Gb("苏芸")},
      {"latin1 that is no GB18030", Tag(3, Frame23("TPE1", Latin1("Bj\xF6"))), &Id3v1Tag::artist, Gb("Bjö")},
      {"invalid utf8 keeps the rest",
       Tag(4, Frame24("TIT2", Utf8Field("\xFFran d\xC3\xAD"
                                        "a"))),
       &Id3v1Tag::title, Gb("ÿran día")},
      {"2.4 values joined", Tag(4, Frame24("TPE1", Utf8Field(std::string("A\0B\0", 4)))), &Id3v1Tag::artist, "A; B"},
      {"utf16 values each with bom", Tag(3, Frame23("TIT2", "\1" + Utf16Le("x") + std::string(2, '\0') + Utf16Le("y"))),
       &Id3v1Tag::title, "x; y"},
      {"comment skips language and empty description", Tag(3, Frame23("COMM", Latin1(std::string("eng\0Nice", 8)))),
       &Id3v1Tag::comment, "Nice"},
      // A described comment is another program's data, not the comment a user sees or edits.
      {"described comment alone is no comment", Tag(3, Frame23("COMM", Latin1(std::string("engd\0Nice", 9)))),
       &Id3v1Tag::comment, ""},
      {"iTunes data alone is no comment",
       Tag(3, Frame23("COMM", Latin1(std::string("engiTunNORM\0 00000A2B 00000C1D", 31))) +
                  Frame23("COMM", Latin1(std::string("engiTunPGAP\0"
                                                     "0",
                                                     13)))),
       &Id3v1Tag::comment, ""},
      {"utf16 comment with a bom in description and text",
       Tag(3, Frame23("COMM", "\1eng" + Utf16Le("") + std::string(2, '\0') + Utf16Le("Nice"))), &Id3v1Tag::comment,
       "Nice"},
      {"comment without description preferred",
       Tag(3, Frame23("COMM", Latin1(std::string("engiTunNORM\0 0001", 17))) +
                  Frame23("COMM", Latin1(std::string("eng\0Real", 8)))),
       &Id3v1Tag::comment, "Real"},
      {"genre number", Tag(3, Frame23("TCON", Latin1("(17)"))), &Id3v1Tag::genre, "Rock"},
      {"2.4 bare genre number", Tag(4, Frame24("TCON", Latin1("35"))), &Id3v1Tag::genre, "House"},
      {"genre out of table", Tag(3, Frame23("TCON", Latin1("(200)"))), &Id3v1Tag::genre, "(200)"},
      {"track as stored", Tag(3, Frame23("TRCK", Latin1("3/12"))), &Id3v1Tag::track, "3/12"},
      {"2.4 year from TDRC", Tag(4, Frame24("TDRC", Latin1("2004-05-06"))), &Id3v1Tag::year, "2004-05-06"},
      {"2.3 year from TYER first", Tag(3, Frame23("TDRC", Latin1("1999")) + Frame23("TYER", Latin1("2001"))),
       &Id3v1Tag::year, "2001"},
      // A 2.3 tag holds several artists in repeated frames; a value repeated again is shown once.
      {"repeated frames add their values",
       Tag(3, Frame23("TPE1", Latin1("one")) + Frame23("TPE1", Utf16("two")) + Frame23("TPE1", Latin1("one"))),
       &Id3v1Tag::artist, "one; two"},
      {"repeated empty frame", Tag(3, Frame23("TIT2", Latin1("")) + Frame23("TIT2", Latin1("two"))), &Id3v1Tag::title,
       "two"},
      {"title holding TPE1",
       Tag(3, Frame23("TIT2", Latin1("xTPE1\0\0\0\5\0\0\0oops")) + Frame23("TPE1", Latin1("Real"))), &Id3v1Tag::artist,
       "Real"},
      {"2.2 frames", Tag(2, Frame22("TT2", Latin1("Old")) + Frame22("TP1", Latin1("Timer"))), &Id3v1Tag::artist,
       "Timer"},
      {"2.2 comment", Tag(2, Frame22("COM", Latin1(std::string("eng\0Twotwo", 10)))), &Id3v1Tag::comment, "Twotwo"},
      {"padding ends the walk", Tag(3, Frame23("TALB", Latin1("A")), 100), &Id3v1Tag::album, "A"},
      {"garbage ends the walk", Tag(3, Frame23("TALB", Latin1("A")) + "\x01garbageTIT2", 0), &Id3v1Tag::title, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseTag(c.tag).*c.field, c.expected) << c.what;
}

TEST(ReadId3v2, UrlFields) {
  // After encoding byte 0, a single zero ends the empty description and the rest of the content is
  // the link.
  Id3v2Tag t = ParseTag(Tag(3, Frame23("WXXX", std::string("\0\0http://x.y", 12)) + Frame23("TENC", Latin1("LAME"))));
  EXPECT_EQ(t.url, "http://x.y");
  EXPECT_EQ(t.encodedBy, "LAME");
  // A UTF-16 description ends with two zero bytes; the URL itself is ISO-8859-1.
  t = ParseTag(Tag(3, Frame23("WXXX", "\1" + Utf16Le("") + std::string(2, '\0') + "http://u")));
  EXPECT_EQ(t.url, "http://u");
  // A link with a description is another program's, not the URL; the first one without is.
  const std::string described = Frame23("WXXX", "\1" + Utf16Le("d") + std::string(2, '\0') + "http://d");
  EXPECT_EQ(ParseTag(Tag(3, described)).url, "");
  EXPECT_EQ(ParseTag(Tag(3, described + Frame23("WXXX", std::string("\0\0http://u", 10)))).url, "http://u");
}

TEST(ReadId3v2, TwelveFieldsFromTheirFrames) {
  // There is one frame per field in a 2.3 tag padded by 50 bytes; comparing whole records also
  // shows that no frame's value spills into another field.
  std::string frames = Frame23("TIT2", Latin1("t")) + Frame23("TPE1", Latin1("a")) + Frame23("TALB", Latin1("b")) +
                       Frame23("TRCK", Latin1("1")) + Frame23("TYER", Latin1("2000")) + Frame23("TCON", Latin1("Pop")) +
                       Frame23("COMM", Latin1(std::string("eng\0c", 5))) + Frame23("TCOM", Latin1("m")) +
                       Frame23("TOPE", Latin1("o")) + Frame23("TCOP", Latin1("p")) +
                       Frame23("WXXX", std::string("\0\0u", 3)) + Frame23("TENC", Latin1("e"));
  Id3v2Tag expected;
  expected.title = "t";
  expected.artist = "a";
  expected.album = "b";
  expected.track = "1";
  expected.year = "2000";
  expected.genre = "Pop";
  expected.comment = "c";
  expected.composer = "m";
  expected.originalArtist = "o";
  expected.copyright = "p";
  expected.url = "u";
  expected.encodedBy = "e";
  EXPECT_EQ(ParseTag(Tag(3, frames, 50)), expected);
}

TEST(ReadId3v2, UnsynchronisationAndExtendedHeaders) {
  // 2.3: the whole tag is unsynchronised; the 0xFF of the BOM is followed by an inserted 0x00.
  std::string frame = Frame23("TIT2", Utf16("Hi"));
  std::string synced;
  // A 0x00 goes in after each 0xFF, and header flag 0x80 tells the reader to take them out of the
  // whole body.
  for (char c : frame) {
    synced.push_back(c);
    if (static_cast<unsigned char>(c) == 0xFF) synced.push_back('\0');
  }
  EXPECT_EQ(ParseTag(Tag(3, synced, 0, 0x80)).title, "Hi");
  // 2.4: per frame (flag 0x0002), the size counting the unsynchronised bytes.
  std::string content = Utf16("Hi"), unsynced;
  // In 2.4 the same insertion is made in the frame content only, and Frame24 records the enlarged
  // size.
  for (char c : content) {
    unsynced.push_back(c);
    if (static_cast<unsigned char>(c) == 0xFF) unsynced.push_back('\0');
  }
  EXPECT_EQ(ParseTag(Tag(4, Frame24("TIT2", unsynced, 0x0002))).title, "Hi");
  // Extended headers: 2.3 (size without itself) and 2.4 (syncsafe, with itself).
  std::string ext23 = Be32(6) + std::string(6, '\0');
  EXPECT_EQ(ParseTag(Tag(3, ext23 + Frame23("TIT2", Latin1("e3")), 0, 0x40)).title, "e3");
  // The 2.4 size of 6 covers its own four bytes, one byte giving the number of flag bytes, and one
  // flag byte of zero.
  std::string ext24 = Syncsafe(6) + std::string("\x01\x00", 2);
  EXPECT_EQ(ParseTag(Tag(4, ext24 + Frame24("TIT2", Latin1("e4")), 0, 0x40)).title, "e4");
  // The flag set without an extended header: frames follow at once.
  EXPECT_EQ(ParseTag(Tag(4, Frame24("TIT2", Latin1("none")), 0, 0x40)).title, "none");
}

TEST(ReadId3v2, FrameSizesIn24) {
  // Latin1 adds the encoding byte, so the frame holds 201 bytes: syncsafe 00 00 01 49, plain 00 00
  // 00 C9.
  std::string longTitle(200, 'L');
  // Syncsafe sizes over 127 bytes.
  Id3v2Tag t = ParseTag(Tag(4, Frame24("TIT2", Latin1(longTitle)) + Frame24("TPE1", Latin1("a"))));
  EXPECT_EQ(t.title, longTitle);
  EXPECT_EQ(t.artist, "a");
  // Plain sizes in a 2.4 tag (the known bug): only the plain reading lands on TPE1.
  t = ParseTag(Tag(4, Frame23("TIT2", Latin1(longTitle)) + Frame23("TPE1", Latin1("a"))));
  EXPECT_EQ(t.title, longTitle);
  EXPECT_EQ(t.artist, "a");
}

// Sizes the buffer by compressBound, then cuts it to the length compress reports back through n.
std::string Deflate(const std::string& in) {
  uLongf n = compressBound(in.size());
  std::string out(n, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(in.data()), in.size());
  out.resize(n);
  return out;
}

TEST(ReadId3v2, CompressedAndEncryptedFrames) {
  std::string content = Latin1("Squeezed title");
  std::string z = Deflate(content);
  // The 2.3 compression flag 0x0080 puts the four-byte big-endian uncompressed size before the
  // zlib data. In 2.4, compression 0x0008 with data-length indicator 0x0001 puts a syncsafe length
  // there instead.
  EXPECT_EQ(ParseTag(Tag(3, Frame23("TIT2", Be32(content.size()) + z, 0x0080))).title, "Squeezed title");
  EXPECT_EQ(ParseTag(Tag(4, Frame24("TIT2", Syncsafe(content.size()) + z, 0x0009))).title, "Squeezed title");
  // Not inflatable: no value. Encrypted: skipped, the next frame of the kind counts.
  EXPECT_EQ(ParseTag(Tag(3, Frame23("TIT2", Be32(10) + "garbage!", 0x0080))).title, "");
  EXPECT_EQ(
      ParseTag(Tag(3, Frame23("TIT2", "\x80" + Latin1("secret"), 0x0040) + Frame23("TIT2", Latin1("open")))).title,
      "open");
}

TEST(ReadId3v2, TruncatedAndLyingTags) {
  std::string full = Tag(3, Frame23("TIT2", Latin1("title")) + Frame23("TPE1", Latin1("artist")), 500);
  // Cut inside the second frame: the first is whole, the second shorter.
  Id3v2Tag t = ParseTag(full.substr(0, 10 + 16 + 10 + 4));
  EXPECT_EQ(t.title, "title");
  EXPECT_EQ(t.artist, "art");
  // A frame that claims more than the tag holds gives what is there.
  std::string lying = "TIT2" + Be32(0x7FFFFFF0) + Flags(0) + Latin1("short");
  EXPECT_EQ(ParseTag(Tag(3, lying)).title, "short");
  // 2.2 and empty tags read with empty fields.
  EXPECT_EQ(ParseTag(Tag(3, "")), Id3v2Tag{});
}

TEST(ReadId3v2, FromFiles) {
  TempFolder dir;
  std::string tag = Tag(3, Frame23("TIT2", Latin1("In file")), 100);
  TagFile file(DiskPath(dir.Write("a.mp3", tag + Audio(5000))), OpenMode::Read);
  Id3v2Tag t;
  // ReadId3v2Bytes yields the header, frames and padding and stops before the audio that follows.
  EXPECT_TRUE(ReadId3v2(file, t));
  EXPECT_EQ(t.title, "In file");
  EXPECT_EQ(ReadId3v2Bytes(file).value_or(""), tag);
  // A size that claims 256 MB reads as far as the 30-byte file goes.
  std::string huge = std::string("ID3\3\0\0\x7F\x7F\x7F\x7F", 10) + Frame23("TIT2", Latin1("x"));
  TagFile liar(DiskPath(dir.Write("b.mp3", huge)), OpenMode::Read);
  EXPECT_EQ(ReadId3v2Bytes(liar).value_or("").size(), huge.size());
  EXPECT_TRUE(ReadId3v2(liar, t));
  EXPECT_EQ(t.title, "x");
  // No tag, or no file: false and the record untouched.
  t.title = "untouched";
  TagFile none(DiskPath(dir.Write("c.mp3", Audio(300))), OpenMode::Read);
  EXPECT_FALSE(ReadId3v2(none, t));
  TagFile missing(DiskPath(dir / "missing.mp3"), OpenMode::Read);
  // Neither call may write into the record, so the title set above must survive both.
  EXPECT_FALSE(ReadId3v2(missing, t));
  EXPECT_EQ(t.title, "untouched");
}

TEST(ReadId3v2Frame, FindsFramesByWalking) {
  // The first frame's text contains TPE1, so a plain byte search would land inside it; getting
  // Artist needs the lookup to step over whole frames by their sizes.
  std::string tag = Tag(3, Frame23("TIT2", Latin1("has TPE1 inside")) + Frame23("TPE1", Latin1("Artist")));
  EXPECT_EQ(ReadId3v2Frame(tag, "TPE1"), "Artist");
  EXPECT_EQ(ReadId3v2Frame(tag, "TALB"), "");
  // A 2.2 tag is asked by the 2.4 name, and the lookup must find the three-letter TAL frame for
  // TALB.
  EXPECT_EQ(ReadId3v2Frame(Tag(2, Frame22("TAL", Latin1("Old album"))), "TALB"), "Old album");
}

}  // namespace
}  // namespace velkaro
