// What velkaro-cli writes, the tag readers users already have (mutagen,
// kid3-cli, eyeD3, exiftool, all from Debian) read back with the same values,
// the picture and the audio unchanged; what mutagen writes, velkaro-cli reads.
// Debian's mutagen is imported by /usr/bin/python3 on purpose: PATH may put
// another python3 first.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "run_cli.h"
#include "support/temp_folder.h"

namespace velkaro {
namespace {

using namespace test;



// Builds the 6000-byte body that stands for the audio, with no zero byte in it: every fifth byte
// is 0xFF and the rest run 0xE1 + i % 11, so i = 0 gives 0xFF, i = 1 gives 0xE2 and i = 10 gives
// 0xEB. The tests later compare the bytes after the tag, or the file's last 6000 bytes, against
// this.
std::string Audio() {
  std::string a(6000, '\0');
  for (size_t i = 0; i < a.size(); ++i) a[i] = static_cast<char>(i % 5 == 0 ? 0xFF : 0xE1 + i % 11);
  return a;
}

// Runs a Python script with mutagen on one file; the script prints "key=value" lines.
std::map<std::string, std::string> Mutagen(const TempFolder& dir, const std::string& script, const std::string& file,
                                           const std::string& arg = "") {
  // Each call overwrites script.py in the same folder, so these calls must run one after another.
  // Standard error goes into the output, so a Python traceback shows up in the failure message.
  std::string path = dir.Write("script.py", script);
  // The extra argument is appended without quoting and only when it is given. kForeignTag uses it
  // to read the ID3v2 version from sys.argv[2].
  Ran ran = RunShell(kPython + " " + Quote(path) + " " + Quote(file) + (arg.empty() ? "" : " " + arg) + " 2>&1");
  // This is EXPECT, not ASSERT, so the map still comes back when the script fails. Callers then
  // see empty strings for the missing keys.
  EXPECT_EQ(ran.exitCode, 0) << ran.out;
  std::map<std::string, std::string> values;
  std::istringstream lines(ran.out);
  for (std::string line; std::getline(lines, line);) {
    size_t eq = line.find('=');
    // Only the first '=' splits a line, so "comment[]=a=b" gives the key "comment[]" and the value
    // "a=b". Lines without '=' are dropped, and a repeated key keeps its last value.
    if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return values;
}

// The comment and the URL are taken only from frames with an empty description. The picture is the
// SHA-1 of the first APIC frame. The audio is the SHA-1 of the bytes after mutagen's tag size, so
// any growth or shift of the tag still compares only the body.
const char* const kReadWithMutagen = R"(
import sys, hashlib
from mutagen.id3 import ID3
t = ID3(sys.argv[1])
def text(k):
    f = t.getall(k)
    return str(f[0]) if f else ''
print('version=2.%d' % t.version[1])
for k in ['TIT2', 'TPE1', 'TALB', 'TRCK', 'TCOM', 'TOPE', 'TCOP', 'TENC']:
    print('%s=%s' % (k, text(k)))
print('date=%s' % text('TDRC'))
print('genre=%s' % '; '.join(t['TCON'].genres) if 'TCON' in t else 'genre=')
c = [f for f in t.getall('COMM') if f.desc == '']
print('comment=%s' % (c[0].text[0] if c else ''))
w = [f for f in t.getall('WXXX') if f.desc == '']
print('url=%s' % (w[0].url if w else ''))
p = t.getall('APIC')
print('picture=%s' % (hashlib.sha1(p[0].data).hexdigest() if p else ''))
r = t.getall('TXXX:REPLAYGAIN_TRACK_GAIN')
print('replaygain=%s' % (r[0].text[0] if r else ''))
data = open(sys.argv[1], 'rb').read()
print('audio=%s' % hashlib.sha1(data[t.size:]).hexdigest())
)";

// An older tag with a picture, lyrics and a ReplayGain value, in 2.3 or 2.4.
std::string OldTag(int version) {
  // The minor version is spliced into v2_version=, so the script ends as save(..., v2_version=3)
  // or v2_version=4. The picture is 256 × 40 = 10240 bytes.
  return std::string(R"(
import sys
from mutagen.id3 import ID3, APIC, TIT2, USLT, TXXX
t = ID3()
t.add(TIT2(encoding=1, text='old title'))
t.add(APIC(encoding=1, mime='image/png', type=3, desc='cover', data=bytes(range(256)) * 40))
t.add(USLT(encoding=1, lang='eng', desc='', text='some lyrics'))
t.add(TXXX(encoding=1, desc='REPLAYGAIN_TRACK_GAIN', text='-6.5 dB'))
t.save(sys.argv[1], v2_version=)") +
         std::to_string(version) + ")\n";
}

// Parameterized by the ID3v2 minor version, 3 or 4.
class TagInteropOnOldTag : public ::testing::TestWithParam<int> {};

TEST_P(TagInteropOnOldTag, OthersReadWhatWeWrite) {
  if (!HasMutagen()) GTEST_SKIP() << "mutagen is not importable by " << kPython;
  TempFolder dir;
  std::string path = dir.Write("song.mp3", Audio());
  // The old tag is written first, and "before" records its picture and audio hashes so they can be
  // compared after velkaro's write.
  Mutagen(dir, OldTag(GetParam()), path);
  std::map<std::string, std::string> before = Mutagen(dir, kReadWithMutagen, path);

  // This sets every field tag-write offers in one call, on top of the tag mutagen wrote.
  ASSERT_EQ(RunCli("tag-write --v2 --title '中文标题' --artist 'Artist Name' --album '专辑' --track 3/12 --year 2004"
                   " --genre 17 --comment '评论 ok' --composer Comp --original-artist Orig --copyright '(c) X'"
                   " --url http://x.org/ --encoded-by LAME " +
                   Quote(path))
                .exitCode,
            0);

  std::map<std::string, std::string> m = Mutagen(dir, kReadWithMutagen, path);
  // The expected version is the parameter, so a 2.3 tag must stay 2.3 after the edit. Genre 17 has
  // to read back as "Rock".
  std::map<std::string, std::string> expected = {
      {"version", "2." + std::to_string(GetParam())},
      {"TIT2", "中文标题"},
      {"TPE1", "Artist Name"},
      {"TALB", "专辑"},
      {"TRCK", "3/12"},
      {"date", "2004"},
      {"genre", "Rock"},
      {"comment", "评论 ok"},
      {"TCOM", "Comp"},
      {"TOPE", "Orig"},
      {"TCOP", "(c) X"},
      {"url", "http://x.org/"},
      {"TENC", "LAME"},
  };
  // Using m[key] turns a missing frame into an empty value, and that fails against the expected
  // text.
  for (const auto& [key, value] : expected) EXPECT_EQ(m[key], value) << "mutagen " << key;
  EXPECT_EQ(m["picture"], before["picture"]);
  // Without this, a picture lost both before and after would still compare equal.
  EXPECT_FALSE(m["picture"].empty());
  EXPECT_EQ(m["audio"], before["audio"]);
  // The ReplayGain TXXX frame from the old tag must survive, even though tag-write has no option
  // for it.
  EXPECT_EQ(m["replaygain"], "-6.5 dB");

  if (HasTool("kid3-cli")) {
    // "  Name     value" lines, the column width depending on the longest name.
    std::string out = RunShell("kid3-cli -c get " + Quote(path) + " 2>&1").out;
    std::map<std::string, std::string> k;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
      // The search for a gap starts at index 2, so the two leading spaces are not taken as the
      // gap. Names with single spaces, such as "Track Number", stay whole. For "  Title    中文标题"
      // the gap is at 7, the name is "Title", and the value starts at 11.
      size_t gap = line.find("  ", 2);
      if (line.rfind("  ", 0) != 0 || gap == std::string::npos) continue;
      size_t value = line.find_first_not_of(' ', gap);
      // emplace keeps the first line for a name that appears twice, unlike Mutagen, which keeps
      // the last.
      if (value != std::string::npos) k.emplace(line.substr(2, gap - 2), line.substr(value));
    }
    std::map<std::string, std::string> kid3 = {{"Title", "中文标题"},
                                               {"Artist", "Artist Name"},
                                               {"Album", "专辑"},
                                               {"Comment", "评论 ok"},
                                               {"Date", "2004"},
                                               {"Track Number", "3/12"},
                                               {"Genre", "Rock"},
                                               {"Composer", "Comp"},
                                               {"Copyright", "(c) X"},
                                               {"Encoded-by", "LAME"},
                                               {"Original Artist", "Orig"},
                                               {"User-defined URL", "http://x.org/"},
                                               {"Lyrics", "some lyrics"},
                                               {"REPLAYGAIN_TRACK_GAIN", "-6.5 dB"}};
    // This also checks Lyrics, from the USLT frame velkaro never sets, and the ReplayGain text.
    for (const auto& [key, value] : kid3) EXPECT_EQ(k[key], value) << "kid3-cli " << key << "\n" << out;
  }
  if (HasTool("eyeD3")) {
    std::string out = RunShell("eyeD3 --no-color " + Quote(path) + " 2>&1").out;
    for (const char* line : {"title: 中文标题", "artist: Artist Name", "album: 专辑", "composer: Comp",
                             "original artist: Orig", "track: 3/12", "genre: Rock", "评论 ok", "http://x.org/"})
      EXPECT_NE(out.find(line), std::string::npos) << "eyeD3: " << line << "\n" << out;
  }
  if (HasTool("exiftool")) {
    std::string out = RunShell("exiftool -j -charset UTF8 " + Quote(path) + " 2>&1").out;
    // exiftool names the 2.4 date frame differently.
    EXPECT_NE(out.find(GetParam() == 3 ? "\"Year\": 2004" : "\"RecordingTime\": 2004"), std::string::npos) << out;
    for (const char* line :
         {"\"Title\": \"中文标题\"", "\"Artist\": \"Artist Name\"", "\"Album\": \"专辑\"", "\"Track\": \"3/12\"",
          "\"Genre\": \"Rock\"", "\"Composer\": \"Comp\"", "\"OriginalArtist\": \"Orig\"", "\"Copyright\": \"(c) X\"",
          "\"EncodedBy\": \"LAME\"", "\"UserDefinedURL\": \"http://x.org/\"", "评论 ok"})
      EXPECT_NE(out.find(line), std::string::npos) << "exiftool: " << line << "\n" << out;
  }
}

// Both test groups run once for 2.3 and once for 2.4.
INSTANTIATE_TEST_SUITE_P(Versions, TagInteropOnOldTag, ::testing::Values(3, 4));

// A tag of several comments, links, user texts and pictures, in 2.3 or 2.4.
std::string ManyFramesTag(int version) {
  // This mixes text encodings 0, 1 and 3. It holds four COMM frames that differ by language or
  // description, two WXXX links, a TXXX with two values, and two pictures of different types.
  return std::string(R"(
import sys
from mutagen.id3 import ID3, APIC, COMM, TCON, TIT2, TXXX, TYER, TDRC, WXXX
t = ID3()
t.add(TIT2(encoding=1, text='old title'))
t.add(TCON(encoding=1, text='(13)'))
t.add(COMM(encoding=1, lang='chi', desc='', text='中文注释'))
t.add(COMM(encoding=0, lang='eng', desc='', text='english comment'))
t.add(COMM(encoding=0, lang='eng', desc='iTunNORM', text=' 00000A2B 00000C1D'))
t.add(COMM(encoding=3, lang='deu', desc='Notiz', text='zweite Notiz'))
t.add(WXXX(encoding=0, desc='WIKIPEDIA_RELEASE', url='http://w.org/release'))
t.add(WXXX(encoding=1, desc='home', url='http://example.com/home'))
t.add(TXXX(encoding=1, desc='REPLAYGAIN_TRACK_GAIN', text='-6.5 dB'))
t.add(TXXX(encoding=0, desc='MusicBrainz Album Id', text='0a1b2c'))
t.add(TXXX(encoding=1, desc='CATALOG', text=['A-1', 'B-2']))
t.add(APIC(encoding=0, mime='image/png', type=3, desc='front', data=bytes(range(256)) * 20))
t.add(APIC(encoding=1, mime='image/jpeg', type=4, desc='背面', data=bytes(range(255, -1, -1)) * 10))
t.add(TDRC(encoding=0, text='2003'))
t.save(sys.argv[1], v2_version=)") +
         std::to_string(version) + ")\n";
}

// Every frame as mutagen reads it, without its conversions to 2.4, one line each.
const char* const kFramesWithMutagen = R"(
import sys
from mutagen.id3 import ID3
t = ID3(sys.argv[1], translate=False)
print('version=2.%d' % t.version[1])
for key in sorted(t.keys()):
    print('%s=%r' % (key, t[key]))
)";

// Parameterized like TagInteropOnOldTag, by minor version.
class TagInteropRoundTrip : public ::testing::TestWithParam<int> {};

// A file velkaro wrote, holding frames of other programs as well: a save of
// the title leaves every other frame as mutagen reads it.
TEST_P(TagInteropRoundTrip, ATitleOnlySaveKeepsEveryOtherFrame) {
  if (!HasMutagen()) GTEST_SKIP() << "mutagen is not importable by " << kPython;
  TempFolder dir;
  const std::string path = dir.Write("song.mp3", Audio());
  Mutagen(dir, ManyFramesTag(GetParam()), path);
  // Velkaro writes artist, album and track first, so "before" describes a tag it has already
  // rewritten once. The later comparison then measures only the title save.
  ASSERT_EQ(RunCli("tag-write --v2 --artist 'Artist Name' --album '专辑' --track 3/12 " + Quote(path)).exitCode, 0);
  // kFramesWithMutagen reads with translate=False and prints each frame's repr. The comparison
  // therefore covers encodings and raw texts, not just values.
  std::map<std::string, std::string> before = Mutagen(dir, kFramesWithMutagen, path);
  ASSERT_EQ(before["version"], "2." + std::to_string(GetParam()));
  // Mutagen keys frames by type, description and, for COMM, language, such as "COMM:Notiz:deu".
  // Each foreign frame must still be present after velkaro's first write.
  for (const char* key : {"COMM:iTunNORM:eng", "COMM:Notiz:deu", "WXXX:WIKIPEDIA_RELEASE", "WXXX:home",
                          "TXXX:CATALOG", "APIC:front", "APIC:背面", "TCON"})
    EXPECT_EQ(before.count(key), 1u) << key;
  // The file's last Audio().size() bytes must be the body unchanged, so nothing may follow it.
  const std::string audio = dir.Read("song.mp3").substr(dir.Read("song.mp3").size() - Audio().size());
  EXPECT_EQ(audio, Audio());

  ASSERT_EQ(RunCli("tag-write --v2 --title 'New title' " + Quote(path)).exitCode, 0);
  std::map<std::string, std::string> after = Mutagen(dir, kFramesWithMutagen, path);
  EXPECT_NE(after["TIT2"].find("New title"), std::string::npos) << after["TIT2"];
  // TIT2 is dropped from both maps, so every other frame must match exactly, down to mutagen's
  // repr.
  before.erase("TIT2");
  after.erase("TIT2");
  EXPECT_EQ(after, before);
  EXPECT_EQ(dir.Read("song.mp3").substr(dir.Read("song.mp3").size() - Audio().size()), Audio());
}

INSTANTIATE_TEST_SUITE_P(Versions, TagInteropRoundTrip, ::testing::Values(3, 4));

// mutagen writes a tag in 2.3 or 2.4 with the given text encoding.
std::string MutagenWriter(int version, int encoding) {
  // The encoding becomes the Python variable e. With e = 0 the plain ASCII texts are used;
  // otherwise the texts hold non-Latin-1 characters. TCON is "(13)" only for encoding 1 and "Jazz"
  // otherwise. The link with a description is added before the one without.
  return std::string(R"(
import sys
from mutagen.id3 import ID3, TIT2, TPE1, TALB, TRCK, TDRC, TCON, COMM, TCOM, TOPE, TCOP, WXXX, TENC
e = )") + std::to_string(encoding) +
         R"(
t = ID3()
t.add(TIT2(encoding=e, text='Titel Überall 标题' if e else 'Plain title'))
t.add(TPE1(encoding=e, text=['Ärtist', 'Second'] if e else 'Plain artist'))
t.add(TALB(encoding=e, text='Альбом' if e else 'Album'))
t.add(TRCK(encoding=e, text='5/9'))
t.add(TDRC(encoding=e, text='1999'))
t.add(TCON(encoding=e, text='(13)' if e == 1 else 'Jazz'))
t.add(COMM(encoding=e, lang='eng', desc='', text='Kommentar ♫' if e else 'comment'))
t.add(COMM(encoding=e, lang='eng', desc='other', text='not this one'))
t.add(TCOM(encoding=e, text='Comp'))
t.add(TOPE(encoding=e, text='Orig'))
t.add(TCOP(encoding=e, text='2001 Label'))
t.add(WXXX(encoding=e, desc='home', url='http://example.com/home'))
t.add(WXXX(encoding=e, desc='', url='http://example.com/a'))
t.add(TENC(encoding=e, text='enc'))
t.save(sys.argv[1], v2_version=)" +
         std::to_string(version) + R"()
)";
}

TEST(TagInterop, WeReadWhatMutagenWrites) {
  if (!HasMutagen()) GTEST_SKIP() << "mutagen is not importable by " << kPython;
  struct Case {
    int version, encoding;
  } cases[] = {{3, 0}, {3, 1}, {4, 0}, {4, 1}, {4, 3}};
  for (const Case& c : cases) {
    TempFolder dir;
    std::string path = dir.Write("song.mp3", Audio());
    Mutagen(dir, MutagenWriter(c.version, c.encoding), path);
    std::map<std::string, std::string> m = Mutagen(dir, kReadWithMutagen, path);
    Ran ran = RunCli("tags --tsv " + Quote(path));
    ASSERT_EQ(ran.exitCode, 0);
    std::vector<std::string> f;
    std::istringstream fields(ran.out.substr(0, ran.out.find('\n')));
    for (std::string v; std::getline(fields, v, '\t');) f.push_back(v);
    // This guards the indexing up to f[14].
    ASSERT_GE(f.size(), 15u) << ran.out;
    // Two values: 2.4 separates them (we join with "; "), mutagen joins them with "/" in 2.3.
    std::string artist = !c.encoding ? "Plain artist" : c.version == 4 ? "Ärtist; Second" : "Ärtist/Second";
    SCOPED_TRACE("2." + std::to_string(c.version) + " encoding " + std::to_string(c.encoding));
    // The file holds only the ID3v2 tag mutagen wrote, and this field must show "1".
    EXPECT_EQ(f[2], "1");
    EXPECT_EQ(f[3], m["TIT2"]);
    EXPECT_EQ(f[4], artist);
    EXPECT_EQ(f[5], m["TALB"]);
    EXPECT_EQ(f[6], m["TRCK"]);
    EXPECT_EQ(f[7], m["date"]);
    EXPECT_EQ(f[8], m["genre"]);
    EXPECT_EQ(f[9], m["comment"]);
    EXPECT_EQ(f[10], m["TCOM"]);
    EXPECT_EQ(f[11], m["TOPE"]);
    EXPECT_EQ(f[12], m["TCOP"]);
    EXPECT_EQ(f[13], m["url"]);
    // The link without a description wins even though the "home" link was added first.
    EXPECT_EQ(f[13], "http://example.com/a");  // the link without a description, not "home"
    EXPECT_EQ(f[14], m["TENC"]);
  }
}

// A tag of another program: two artists, a genre with brackets, iTunes'
// technical comments and another described one, a picture, no plain comment.
const char* const kForeignTag = R"(
import sys
from mutagen.id3 import ID3, APIC, TIT2, TPE1, TCON, COMM
t = ID3()
t.add(TIT2(encoding=1, text='old title'))
t.add(TPE1(encoding=1, text=['First Artist', 'Zweite Künstlerin']))
t.add(TCON(encoding=1, text='Rock (live)'))
t.add(COMM(encoding=0, lang='eng', desc='iTunNORM', text=' 00000A2B 00000C1D 00005F3E'))
t.add(COMM(encoding=0, lang='eng', desc='iTunPGAP', text='0'))
t.add(COMM(encoding=1, lang='eng', desc='Songs-DB_Custom1', text='custom note'))
t.add(APIC(encoding=1, mime='image/jpeg', type=3, desc='cover', data=bytes(range(256)) * 30))
t.save(sys.argv[1], v2_version=int(sys.argv[2]))
)";

// All TPE1 values are joined with " | ". Each COMM frame prints under its own description, so
// "comment[iTunNORM]" and "comment[]" are separate keys.
const char* const kReadForeign = R"(
import sys, hashlib
from mutagen.id3 import ID3
t = ID3(sys.argv[1])
print('title=%s' % (t['TIT2'].text[0] if 'TIT2' in t else ''))
print('artists=%s' % ' | '.join(str(a) for f in t.getall('TPE1') for a in f.text))
print('genre=%s' % ' | '.join(t['TCON'].genres) if 'TCON' in t else 'genre=')
for c in t.getall('COMM'):
    print('comment[%s]=%s' % (c.desc, ' | '.join(c.text)))
p = t.getall('APIC')
print('picture=%s' % (hashlib.sha1(p[0].data).hexdigest() if p else ''))
data = open(sys.argv[1], 'rb').read()
print('audio=%s' % hashlib.sha1(data[t.size:]).hexdigest())
)";

// Runs a script with one more argument after the file.

// tag-write changes the title and nothing else of what mutagen wrote.
TEST(TagInterop, EditingAForeignTagKeepsWhatItDoesNotChange) {
  if (!HasMutagen()) GTEST_SKIP() << "mutagen is not importable by " << kPython;
  for (int version : {3, 4}) {
    SCOPED_TRACE("ID3v2." + std::to_string(version));
    TempFolder dir;
    std::string path = dir.Write("song.mp3", Audio());
    // The version goes in as the extra argument that kForeignTag reads as sys.argv[2].
    Mutagen(dir, kForeignTag, path, std::to_string(version));
    std::map<std::string, std::string> before = Mutagen(dir, kReadForeign, path);
    // The iTunes technical comment must not appear as velkaro's comment field, neither by its
    // description nor by its text.
    EXPECT_EQ(RunCli("tags --tsv " + Quote(path)).out.find("iTunNORM"), std::string::npos);
    EXPECT_EQ(RunCli("tags --tsv " + Quote(path)).out.find("00000A2B"), std::string::npos);

    ASSERT_EQ(RunCli("tag-write --v2 --title X " + Quote(path)).exitCode, 0);
    std::map<std::string, std::string> after = Mutagen(dir, kReadForeign, path);
    EXPECT_EQ(after["title"], "X");
    EXPECT_EQ(after["genre"], "Rock (live)");
    EXPECT_EQ(after["artists"], before["artists"]);
    EXPECT_NE(after["artists"].find("First Artist"), std::string::npos) << after["artists"];
    EXPECT_NE(after["artists"].find("Zweite Künstlerin"), std::string::npos) << after["artists"];
    // The described comments must be kept exactly, including the leading space of the iTunNORM
    // value.
    EXPECT_EQ(after["comment[iTunNORM]"], " 00000A2B 00000C1D 00005F3E");
    EXPECT_EQ(after["comment[iTunPGAP]"], "0");
    EXPECT_EQ(after["comment[Songs-DB_Custom1]"], "custom note");
    // The tag had no comment without a description, and the title save must not turn a technical
    // comment into one. An absent key also reads as "".
    EXPECT_EQ(after["comment[]"].find("00000A2B"), std::string::npos);
    EXPECT_EQ(after["comment[]"], "");
    EXPECT_EQ(after["picture"], before["picture"]);
    EXPECT_FALSE(after["picture"].empty());
    EXPECT_EQ(after["audio"], before["audio"]);
  }
}

// ID3v1 "get" lines of kid3-cli ("  Title    value"), the first tag's block only.
std::map<std::string, std::string> Kid3Tag1(const std::string& out) {
  // Lines are kept only while inside the block that a line starting with "Tag 1" opened. Any other
  // line starting with "Tag " closes that block, and name and value are split as in the kid3 parse
  // above.
  std::map<std::string, std::string> k;
  std::istringstream lines(out);
  bool inTag1 = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("Tag ", 0) == 0) inTag1 = line.rfind("Tag 1", 0) == 0;
    size_t gap = line.find("  ", 2);
    if (!inTag1 || line.rfind("  ", 0) != 0 || gap == std::string::npos) continue;
    size_t value = line.find_first_not_of(' ', gap);
    if (value != std::string::npos) k.emplace(line.substr(2, gap - 2), line.substr(value));
  }
  return k;
}

// Latin-1 and Chinese texts written by velkaro-cli, read by the tools users have.
TEST(TagInterop, OthersReadOurLatin1AndChineseTextsExactly) {
  TempFolder dir;
  const std::string latin = Quote(dir.Write("latin.mp3", Audio()));
  const std::string chinese = Quote(dir.Write("chinese.mp3", Audio()));
  const std::string latinFields =
      "--title 'Björk Guðmundsdóttir' --artist 'Sigur Rós' --album 'Ágætis byrjun'"
      " --comment 'Ça va très bien' ";
  const std::string chineseFields = "--title '晴天' --artist '周杰伦' --album '叶惠美' --comment '好听' ";
  // Each file gets its ID3v1 tag first and then its ID3v2 tag, so both tags sit in the same file.
  for (const char* v : {"--v1 ", "--v2 "}) {
    ASSERT_EQ(RunCli(std::string("tag-write ") + v + latinFields + latin).exitCode, 0);
    ASSERT_EQ(RunCli(std::string("tag-write ") + v + chineseFields + chinese).exitCode, 0);
  }
  const std::map<std::string, std::string> latinValues = {{"Title", "Björk Guðmundsdóttir"},
                                                          {"Artist", "Sigur Rós"},
                                                          {"Album", "Ágætis byrjun"},
                                                          {"Comment", "Ça va très bien"}};
  const std::map<std::string, std::string> chineseValues = {
      {"Title", "晴天"}, {"Artist", "周杰伦"}, {"Album", "叶惠美"}, {"Comment", "好听"}};

  if (HasTool("exiftool")) {
    // exiftool reads ID3v1 as ISO-8859-1 (it has no code page 936 for it).
    for (const std::string& group : {std::string("ID3v1"), std::string("ID3v2_3")}) {
      // The same exiftool output serves both groups. The group prefix from -G1 tells the ID3v1
      // values apart from the ID3v2_3 ones.
      std::string out = RunShell("exiftool -a -G1 -j " + latin + " 2>&1").out;
      for (const auto& [key, value] : latinValues) {
        // exiftool names an ID3v2 comment by its language: "Comment-chs".
        const std::string name = group == "ID3v1" || key != "Comment" ? key : "Comment-chs";
        EXPECT_NE(out.find("\"" + group + ":" + name + "\": \"" + value + "\""), std::string::npos)
            << group << " " << key << "\n"
            << out;
      }
    }
    // The Chinese file is checked only in the ID3v2_3 group. Its comment is matched by text alone,
    // because exiftool's key for it carries a language.
    std::string out = RunShell("exiftool -a -G1 -j " + chinese + " 2>&1").out;
    for (const auto& [key, value] : chineseValues) {
      if (key != "Comment") {
        EXPECT_NE(out.find("\"ID3v2_3:" + key + "\": \"" + value + "\""), std::string::npos) << out;
      }
    }
    EXPECT_NE(out.find("好听"), std::string::npos) << out;
  }
  if (HasTool("eyeD3")) {
    // The -1 and -2 options make eyeD3 show the ID3v1 and then the ID3v2 tag. The Chinese file is
    // read only as ID3v2.
    for (const char* v : {"-1", "-2"}) {
      std::string out = RunShell(std::string("eyeD3 --no-color ") + v + " " + latin + " 2>&1").out;
      for (const char* line :
           {"title: Björk Guðmundsdóttir", "artist: Sigur Rós", "album: Ágætis byrjun", "Ça va très bien"})
        EXPECT_NE(out.find(line), std::string::npos) << "eyeD3 " << v << ": " << line << "\n" << out;
    }
    std::string out = RunShell("eyeD3 --no-color -2 " + chinese + " 2>&1").out;
    for (const char* line : {"title: 晴天", "artist: 周杰伦", "album: 叶惠美", "好听"})
      EXPECT_NE(out.find(line), std::string::npos) << "eyeD3: " << line << "\n" << out;
  }
  if (HasTool("kid3-cli")) {
    // kid3 reads ID3v1 in the one encoding it is set to: ISO-8859-1 by default, GBK as a Chinese user sets it.
    const std::string home = dir / "home";
    // HOME points into the temporary folder, so the config command below writes into a throwaway
    // home. That setting lasts from the call on the next line into the read after it.
    const std::string kid3 = "HOME=" + Quote(home) + " kid3-cli ";
    // The whole map must be equal, so the Tag 1 block must list exactly these four names with
    // these values.
    EXPECT_EQ(Kid3Tag1(RunShell(kid3 + "-c get " + latin + " 2>&1").out), latinValues);
    // This must run before the read below, which depends on the GBK setting it stores.
    RunShell(kid3 + "-c 'config Tag.textEncodingV1 GBK' " + chinese + " 2>&1");
    std::map<std::string, std::string> tag1 = Kid3Tag1(RunShell(kid3 + "-c get " + chinese + " 2>&1").out);
    // kid3 applies that setting to the title, artist and album only, not to the comment.
    for (const char* key : {"Title", "Artist", "Album"}) EXPECT_EQ(tag1[key], chineseValues.at(key)) << key;
    // The ID3v2 values are checked loosely: each must appear somewhere in the joined output of
    // both files.
    std::string v2 =
        RunShell(kid3 + "-c get " + chinese + " 2>&1").out + RunShell(kid3 + "-c get " + latin + " 2>&1").out;
    for (const auto& values : {latinValues, chineseValues})
      for (const auto& [key, value] : values) EXPECT_NE(v2.find(value), std::string::npos) << value << "\n" << v2;
  }
}

}  // namespace
}  // namespace velkaro
