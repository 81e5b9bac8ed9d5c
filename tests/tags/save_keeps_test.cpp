// A save keeps what it does not change: a field whose text is left as it was
// read keeps its frames (several values, several frames, their encoding), the
// comments of other programs stay theirs and never become the comment.
#include <gtest/gtest.h>

#include "id3_fixtures.h"
#include "platform/codepage.h"
#include "tags/id3v2_reader.h"
#include "tags/id3v2_writer.h"

namespace velkaro {
namespace {

using namespace test;

Id3v2Tag Read(const std::string& tag) {
  Id3v2Tag t;
  EXPECT_TRUE(ParseId3v2Tag(tag, t));
  return t;
}

// What the window or velkaro-cli saves: the tag as read, with one change.
std::string SaveWithTitle(const std::string& old, const std::string& title) {
  Id3v2Tag t = Read(old);
  t.title = title;
  return BuildId3v2TagFor(t, old, old.size());
}

const std::string kNorm = Frame23("COMM", Latin1(std::string("engiTunNORM\0 00000A2B 00000C1D", 31)));
const std::string kGap = Frame23("COMM", Latin1(std::string("engiTunPGAP\0"
                                                            "0",
                                                            13)));

TEST(SaveKeeps, TechnicalCommentsStayTheirsAndTheCommentStaysEmpty) {
  const std::string old = Tag(3, Frame23("TIT2", Latin1("old")) + kNorm + kGap, 100);
  EXPECT_EQ(Read(old).comment, "");
  const std::string saved = SaveWithTitle(old, "new");
  const Id3v2Tag back = Read(saved);
  EXPECT_EQ(back.title, "new");
  EXPECT_EQ(back.comment, "");
  EXPECT_NE(saved.find(kNorm), std::string::npos);
  EXPECT_NE(saved.find(kGap), std::string::npos);
  // The one plain comment frame written is empty: nothing of iTunNORM in it.
  EXPECT_NE(saved.find(std::string("COMM\0\0\0\5\0\0\0CHS\0", 15)), std::string::npos);
}

TEST(SaveKeeps, RepeatedFramesOfAnUnchangedFieldStay) {
  const std::string artists = Frame23("TPE1", Latin1("First")) + Frame23("TPE1", Utf16("Zweite Stimme"));
  const std::string old = Tag(3, Frame23("TIT2", Latin1("old")) + artists, 100);
  EXPECT_EQ(Read(old).artist, "First; Zweite Stimme");
  const std::string saved = SaveWithTitle(old, "new");
  EXPECT_NE(saved.find(artists), std::string::npos);
  EXPECT_EQ(Read(saved).artist, "First; Zweite Stimme");
  EXPECT_EQ(Read(saved).title, "new");

  // A changed field is written anew, once.
  Id3v2Tag t = Read(old);
  t.artist = "Solo";
  const std::string changed = BuildId3v2TagFor(t, old, old.size());
  EXPECT_EQ(Read(changed).artist, "Solo");
  EXPECT_EQ(changed.find("First"), std::string::npos);
}

TEST(SaveKeeps, UnchangedFieldsKeepTheirEncodingAndValues) {
  // 2.4: two values in one frame, UTF-8; a genre as a bare number.
  const std::string values = Frame24("TPE1", Utf8Field(std::string("A\0B", 3)));
  const std::string genre = Frame24("TCON", Latin1("17"));
  const std::string old = Tag(4, values + genre + Frame24("TIT2", Latin1("t")), 50);
  const std::string saved = SaveWithTitle(old, "u");
  EXPECT_NE(saved.find(values), std::string::npos);
  EXPECT_NE(saved.find(genre), std::string::npos);
  EXPECT_EQ(Read(saved).genre, "Rock");
}

// A WXXX URL is ISO-8859-1: other characters are written percent-encoded
// (UTF-8) and read back decoded; escapes of ASCII stay as they are.
TEST(SaveKeeps, UrlsBeyondAsciiArePercentEncoded) {
  struct Case {
    std::string shown, stored;
  } cases[] = {
      {Gb("http://例子.cn/歌曲?q=a%20b"), "http://%E4%BE%8B%E5%AD%90.cn/%E6%AD%8C%E6%9B%B2?q=a%20b"},
      {Gb("http://x.org/Björk"), "http://x.org/Bj%C3%B6rk"},
      {"http://x.org/a%2Fb", "http://x.org/a%2Fb"},
  };
  for (const Case& c : cases) {
    Id3v2Tag t;
    t.url = c.shown;
    const std::string tag = BuildId3v2Tag(t);
    EXPECT_NE(tag.find("WXXX" + Be32(static_cast<uint32_t>(2 + c.stored.size())) + std::string(4, '\0') + c.stored),
              std::string::npos)
        << c.stored;
    EXPECT_EQ(Read(tag).url, c.shown);
  }
  // Raw bytes an old tagger wrote are read as before.
  EXPECT_EQ(Read(Tag(3, Frame23("WXXX", std::string("\0\0http://x/\xE9", 12)))).url, Gb("http://x/é"));
  // A stray escape that is no UTF-8 stays as it is.
  EXPECT_EQ(Read(Tag(3, Frame23("WXXX", std::string("\0\0http://x/%FF", 14)))).url, "http://x/%FF");
}

}  // namespace
}  // namespace velkaro
