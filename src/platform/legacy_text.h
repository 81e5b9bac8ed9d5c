#pragma once
// Text that carries no encoding of its own: ID3v2 frames of encoding 0, ID3v1
// fields and file names whose bytes are not UTF-8. Old players and systems
// wrote such text in GBK, Big5, Latin-1 or, in the wrong place, UTF-8.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkaro {

enum class CodePage { Auto, Gbk, Big5, Utf8, Latin1, ShiftJis, EucKr, Cp1251 };

// Every code page in the order a list of choices shows them.
const std::vector<CodePage>& AllCodePages();

// The name the settings window shows (GB18030 text): 自动, GBK, Big5, UTF-8, ...
std::string CodePageLabel(CodePage page);

// The name velkaro-cli takes and prints: auto, gbk, big5, utf-8, latin1, ...
std::string_view CodePageCliName(CodePage page);

// A --from value, case-insensitive; "utf8" is taken for "utf-8". nullopt when unknown.
std::optional<CodePage> ParseCodePage(std::string_view cliName);

struct LegacyText {
  std::string text;                // GB18030
  CodePage used = CodePage::Auto;  // Auto only for pure ASCII, which every code page reads alike
  bool unreadable = false;         // some bytes are shown as \xNN marks
  size_t badBytes = 0;             // unreadable bytes before a cut-off tail
  size_t cutTail = 0;              // bytes of a character cut off at the very end: the text's last marks
};

// Decodes bytes of an unknown or chosen code page into GB18030.
//
// Auto, per text: pure ASCII as it is; valid UTF-8 with a multi-byte sequence
// as UTF-8; otherwise whichever of GBK, Big5 and Latin-1 reads the text most
// plausibly (frequent characters of its own script against kana, symbols,
// rare and extension characters; accented letters inside Latin words).
//
// No reading yields C1 control characters or private-use characters. A byte
// that cannot be read is never guessed: it is written as the four ASCII
// characters "\xB4" (upper-case hex), so the user sees which byte it was and
// can pick the code page; `unreadable` is then set. A multi-byte character
// cut off at the very end (a fixed-width field) is marked the same way.
LegacyText DecodeLegacy(std::string_view bytes, CodePage choice);

struct Id3v1Bytes {
  std::string bytes;
  CodePage used = CodePage::Latin1;  // Latin1 or Gbk
  std::vector<std::string> leftOut;  // GB18030 characters the code page cannot hold, in text order
  bool readsBack = true;             // DecodeLegacy(bytes, Auto) gives the text minus leftOut
};

// Bytes for an ID3v1 field: Latin-1 when every character fits, otherwise GBK
// (two-byte forms only, never GB18030's four-byte ones). Characters the chosen
// code page cannot hold are left out and listed so the caller can warn.
Id3v1Bytes EncodeForId3v1(std::string_view gb18030);

// A legacy file name's bytes as UTF-8, for renaming a name into the disk's
// encoding. nullopt when the name already is UTF-8 (or ASCII), or when some
// byte cannot be read in the chosen code page.
std::optional<std::string> ConvertNameToUtf8(std::string_view diskBytes, CodePage from);

}  // namespace velkaro
