/*
 * Converts Chinese text between simplified and traditional scripts, and the Taiwan and Hong Kong
 * variants, with OpenCC, which is loaded with dlopen on first use rather than linked. LoadedOpenCc
 * resolves the library once, and ConverterFor opens one converter per target script once.
 * OpenCcConvert passes only the non-ASCII runs of a text to it, caching each run's result under
 * that converter's mutex. A user table of corrections, parsed from a text file and cached by size
 * and modification time, replaces matching substrings while the rest goes to OpenCC.
 * ConvertChinese does the same for GB18030 text by converting through UTF-8 and back.
 */
#include "platform/chinese_script.h"

#include <dlfcn.h>
#include <opencc.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unordered_map>

#include "platform/codepage.h"
#include "platform/run_directory.h"
#include "text/characters.h"

namespace velkaro {
namespace {

const char* ConfigOf(ChineseScript to) {
  switch (to) {
    case ChineseScript::Simplified:
      return "t2s.json";
    case ChineseScript::Traditional:
      return "s2t.json";
    case ChineseScript::Taiwan:
      return "s2tw.json";
    case ChineseScript::HongKong:
      return "s2hk.json";
  }
  return "t2s.json";
}

// One converter per script, opened on first use and kept: opening reads the
// phrase tables, which costs far more than converting a name.
struct RunHash {
  using is_transparent = void;
  size_t operator()(std::string_view run) const { return std::hash<std::string_view>{}(run); }
};

struct Opened {
  // (opencc_t)-1 is OpenCC's failed-open value, and it also stands here for never opened; error
  // then says why.
  opencc_t handle = reinterpret_cast<opencc_t>(-1);
  std::string error;
  bool ok() const { return handle != reinterpret_cast<opencc_t>(-1); }
  // The names of one library repeat their Chinese runs (singers, albums,
  // titles), and OpenCC takes far longer over a run than a lookup: each run
  // is converted once. Bounded, so a huge list of distinct names cannot grow
  // it without end.
  std::mutex runsMutex;
  std::unordered_map<std::string, std::string, RunHash, std::equal_to<>> runs;
};
// When the cache reaches this many runs it is emptied whole, not trimmed, before the next run is
// added.
constexpr size_t kMostRunsKept = 1 << 17;

// OpenCC is opened with the first conversion, not linked: most runs convert
// nothing, and a linked OpenCC (C++, with marisa) costs every start of the
// program about 1.3 ms of CPU for its relocations.
struct OpenCcLibrary {
  decltype(&opencc_open) open = nullptr;
  decltype(&opencc_convert_utf8) convert = nullptr;
  decltype(&opencc_convert_utf8_free) free = nullptr;
  decltype(&opencc_error) error = nullptr;
  std::string failure;  // why it could not be opened; "" when it was
};

const OpenCcLibrary& LoadedOpenCc() {
  // Initialized once, and thread-safe by the language's rule for local statics. The library is
  // never closed, so the pointers stay valid for the life of the process. RTLD_NOW resolves every
  // symbol at load, and RTLD_LOCAL keeps them out of the global namespace.
  static const OpenCcLibrary library = [] {
    OpenCcLibrary loaded;
    void* handle = dlopen(VELKARO_OPENCC_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (handle) {
      loaded.open = reinterpret_cast<decltype(&opencc_open)>(dlsym(handle, "opencc_open"));
      loaded.convert = reinterpret_cast<decltype(&opencc_convert_utf8)>(dlsym(handle, "opencc_convert_utf8"));
      loaded.free = reinterpret_cast<decltype(&opencc_convert_utf8_free)>(dlsym(handle, "opencc_convert_utf8_free"));
      loaded.error = reinterpret_cast<decltype(&opencc_error)>(dlsym(handle, "opencc_error"));
    }
    // A missing library or any missing function leaves open null, which callers test as the one
    // sign of failure.
    if (!loaded.open || !loaded.convert || !loaded.free || !loaded.error) {
      const char* why = dlerror();
      loaded.failure = std::string("cannot load ") + VELKARO_OPENCC_SONAME + ": " + (why ? why : "functions missing");
      loaded.open = nullptr;
    }
    return loaded;
  }();
  return library;
}

Opened& ConverterFor(ChineseScript to) {
  // Indexed by the enum's value, so the enumerators must run from 0 to below the size of
  // kChineseScripts. call_once means a failed open is never retried and its error stays.
  static Opened opened[std::size(kChineseScripts)];
  static std::once_flag once[std::size(kChineseScripts)];
  const size_t i = static_cast<size_t>(to);
  std::call_once(once[i], [&] {
    const OpenCcLibrary& library = LoadedOpenCc();
    if (!library.open) {
      opened[i].error = "OpenCC: " + library.failure;
      return;
    }
    opened[i].handle = library.open(ConfigOf(to));
    if (!opened[i].ok()) opened[i].error = std::string("OpenCC ") + ConfigOf(to) + ": " + library.error();
  });
  return opened[i];
}

void AppendOpenCcConversion(opencc_t cc, std::string_view utf8, std::string& out) {
  const OpenCcLibrary& library = LoadedOpenCc();
  char* converted = library.convert(cc, utf8.data(), utf8.size());
  // When OpenCC returns no text, the run is kept unconverted.
  if (!converted) {
    out += utf8;
    return;
  }
  out += converted;
  library.free(converted);
}

// The text converted run by run: ASCII stays as it is, each run between
// ASCII characters goes to OpenCC once. The phrase tables of these four
// conversions (STPhrases, TSPhrases) hold no ASCII, so no phrase spans an
// ASCII character and a run converts as it would inside the whole text.
std::string OpenCcConvert(Opened& cc, std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size() + utf8.size() / 2);
  // One lock per script guards the run cache for the whole text, so conversions to one script run
  // one at a time.
  std::lock_guard lock(cc.runsMutex);
  for (size_t i = 0; i < utf8.size();) {
    size_t end = i;
    const bool ascii = static_cast<unsigned char>(utf8[i]) < 0x80;
    while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) < 0x80) == ascii) ++end;
    const std::string_view run = utf8.substr(i, end - i);
    i = end;
    if (ascii) {
      out += run;
      continue;
    }
    auto found = cc.runs.find(run);
    if (found == cc.runs.end()) {
      if (cc.runs.size() >= kMostRunsKept) cc.runs.clear();
      std::string converted;
      AppendOpenCcConversion(cc.handle, run, converted);
      found = cc.runs.emplace(std::string(run), std::move(converted)).first;
    }
    out += found->second;
  }
  return out;
}

// Carriage returns count as space, so lines ending in "\r\n" split the same way.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsSpace(line[i])) ++i;
    size_t end = i;
    while (end < line.size() && !IsSpace(line[end])) ++end;
    if (end > i) words.push_back(line.substr(i, end - i));
    i = end;
  }
  return words;
}

}  // namespace

const char* ChineseScriptCliName(ChineseScript script) {
  switch (script) {
    case ChineseScript::Simplified:
      return "s";
    case ChineseScript::Traditional:
      return "t";
    case ChineseScript::Taiwan:
      return "tw";
    case ChineseScript::HongKong:
      return "hk";
  }
  return "s";
}

std::optional<ChineseScript> ParseChineseScript(std::string_view cliName) {
  for (ChineseScript s : kChineseScripts)
    if (cliName == ChineseScriptCliName(s)) return s;
  return std::nullopt;
}

const char* ChineseScriptLabel(ChineseScript script) {
  switch (script) {
    case ChineseScript::Simplified:
      return "简体";
    case ChineseScript::Traditional:
      return "繁體";
    case ChineseScript::Taiwan:
      return "繁體（台灣）";
    case ChineseScript::HongKong:
      return "繁體（香港）";
  }
  return "简体";
}

ChineseCorrections ChineseCorrections::Parse(std::string_view utf8, std::vector<std::string>* problems) {
  ChineseCorrections table;
  int number = 0;
  while (!utf8.empty()) {
    const size_t end = std::min(utf8.find('\n'), utf8.size());
    std::string_view line = utf8.substr(0, end);
    utf8.remove_prefix(std::min(end + 1, utf8.size()));
    ++number;
    if (number == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);  // a byte order mark
    // Everything from '#' on is a comment, so '#' cannot appear in a word.
    line = line.substr(0, std::min(line.find('#'), line.size()));
    const std::vector<std::string_view> words = Words(line);
    if (words.empty()) continue;
    auto problem = [&](const std::string& what) {
      if (problems) problems->push_back("line " + std::to_string(number) + ": " + what);
    };
    if (words.size() < 2 || words.size() > 3) {
      problem("not \"FROM TO\" or \"FROM TO SCRIPTS\"");
      continue;
    }
    Pair pair{std::string(words[0]), std::string(words[1]), 0};
    bool known = true;
    if (words.size() == 3) {
      std::string_view list = words[2];
      while (!list.empty()) {
        const size_t comma = std::min(list.find(','), list.size());
        const std::optional<ChineseScript> script = ParseChineseScript(list.substr(0, comma));
        if (script)
          pair.scripts |= 1u << static_cast<unsigned>(*script);
        else
          known = false;
        list.remove_prefix(std::min(comma + 1, list.size()));
      }
    } else {
      // Without a third word a pair applies to every script: all bits below the script count are
      // set.
      pair.scripts = (1u << std::size(kChineseScripts)) - 1;
    }
    if (!known || pair.scripts == 0) {
      problem("scripts are s, t, tw or hk, separated by commas");
      continue;
    }
    // Both words must convert to GB18030, which fails for text that is not valid UTF-8. Only
    // success is checked, and the words are kept as UTF-8.
    if (!Utf8ToGb18030(pair.from) || !Utf8ToGb18030(pair.to)) {
      problem("not UTF-8 text");
      continue;
    }
    table.pairs_.push_back(std::move(pair));
  }
  // Longest FROM first, so a scan that takes the first match prefers the longest pair; equal
  // lengths keep their order in the file.
  std::stable_sort(table.pairs_.begin(), table.pairs_.end(),
                   [](const Pair& a, const Pair& b) { return a.from.size() > b.from.size(); });
  return table;
}

std::shared_ptr<const ChineseCorrections> ReadChineseCorrections(const std::string& file,
                                                                 std::vector<std::string>* problems) {
  // The window asks at every preview: the file is read again only when it changed.
  static std::mutex mutex;
  static std::string lastFile;
  static struct timespec lastTime {};
  static off_t lastSize = -1;
  static std::shared_ptr<const ChineseCorrections> last;
  static std::vector<std::string> lastProblems;
  struct stat st {};
  // A missing or non-regular file gives an empty table and no problems, without touching the
  // cache.
  if (stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    if (problems) problems->clear();
    return std::make_shared<const ChineseCorrections>();
  }
  std::lock_guard lock(mutex);
  // The cache is reused only for the same path with the same size and modification time, to the
  // nanosecond.
  const bool same = last && file == lastFile && st.st_size == lastSize && st.st_mtim.tv_sec == lastTime.tv_sec &&
                    st.st_mtim.tv_nsec == lastTime.tv_nsec;
  if (!same) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    lastProblems.clear();
    // A new shared table replaces the old one, and callers still holding the old pointer keep a
    // complete table.
    last = std::make_shared<const ChineseCorrections>(ChineseCorrections::Parse(text.str(), &lastProblems));
    lastFile = file;
    lastTime = st.st_mtim;
    lastSize = st.st_size;
  }
  if (problems) *problems = lastProblems;
  return last;
}

std::shared_ptr<const ChineseCorrections> SettingsChineseCorrections(std::vector<std::string>* problems) {
  return ReadChineseCorrections(JoinPath(SettingsDirectory(), kChineseCorrectionsFile), problems);
}

bool ChineseConverterReady(ChineseScript to, std::string* why) {
  const Opened& cc = ConverterFor(to);
  if (why) *why = cc.error;
  return cc.ok();
}

std::string ConvertChineseUtf8(std::string_view utf8, ChineseScript to, const ChineseCorrections* corrections) {
  if (IsAscii(utf8)) return std::string(utf8);
  Opened& cc = ConverterFor(to);
  // If OpenCC cannot be opened the text comes back unchanged; ChineseConverterReady reports why.
  if (!cc.ok()) return std::string(utf8);
  if (!corrections || corrections->empty()) return OpenCcConvert(cc, utf8);
  // Text between corrections goes to OpenCC; each correction stands as given.
  const unsigned bit = 1u << static_cast<unsigned>(to);
  std::string out;
  size_t plainStart = 0;
  for (size_t i = 0; i < utf8.size();) {
    const ChineseCorrections::Pair* found = nullptr;
    for (const ChineseCorrections::Pair& p : corrections->pairs()) {
      // Only pairs whose scripts include the target are tried, in the order pairs() gives, and the
      // first byte-for-byte match wins.
      if ((p.scripts & bit) && utf8.compare(i, p.from.size(), p.from) == 0) {
        found = &p;
        break;
      }
    }
    if (!found) {
      char32_t code;
      const size_t n = Utf8CharAt(utf8, i, code);
      // With no match the scan moves one UTF-8 character on, or one byte when Utf8CharAt returns
      // 0, so matches start only at character boundaries of valid text.
      i += n ? n : 1;
      continue;
    }
    // The unmatched text since the last correction goes through OpenCC, then the correction's TO
    // is added unconverted.
    out += OpenCcConvert(cc, utf8.substr(plainStart, i - plainStart));
    out += found->to;
    i += found->from.size();
    plainStart = i;
  }
  out += OpenCcConvert(cc, utf8.substr(plainStart));
  return out;
}

std::string ConvertChinese(std::string_view gb, ChineseScript to, const ChineseCorrections* corrections) {
  if (IsAscii(gb)) return std::string(gb);
  const std::optional<std::string> utf8 = Gb18030ToUtf8(gb);
  if (!utf8) return std::string(gb);
  // A conversion that fails in either direction returns the GB18030 input unchanged.
  return Utf8ToGb18030(ConvertChineseUtf8(*utf8, to, corrections)).value_or(std::string(gb));
}

}  // namespace velkaro
