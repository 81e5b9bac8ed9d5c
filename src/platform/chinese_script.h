#pragma once
// 简繁转换: Chinese text converted between Simplified and Traditional script
// by OpenCC, whose phrase tables decide characters by their word (头发 ->
// 頭髮, 干杯 -> 乾杯, 乾隆 stays), after a user's own corrections.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkaro {

enum class ChineseScript {
  Simplified,   // 简体
  Traditional,  // 繁體, OpenCC's standard forms
  Taiwan,       // 繁體（台灣）
  HongKong,     // 繁體（香港）
};

constexpr ChineseScript kChineseScripts[] = {ChineseScript::Simplified, ChineseScript::Traditional,
                                             ChineseScript::Taiwan, ChineseScript::HongKong};

// "s", "t", "tw", "hk", as the command line takes them.
const char* ChineseScriptCliName(ChineseScript script);
std::optional<ChineseScript> ParseChineseScript(std::string_view cliName);
// "简体", "繁體", "繁體（台灣）", "繁體（香港）" (UTF-8), as the window lists them.
const char* ChineseScriptLabel(ChineseScript script);

// The user's corrections, applied before OpenCC: each text found is replaced
// as given and OpenCC does not touch the replacement. Texts are UTF-8.
class ChineseCorrections {
 public:
  struct Pair {
    std::string from, to;
    unsigned scripts = 0;  // bit (1 << script) for each script it applies to
  };

  // One pair a line, "FROM TO" or "FROM TO s,tw" (the scripts it applies to;
  // none given: all), separated by spaces or tabs; "#" starts a comment.
  // Lines that hold no pair are told in problems ("line 3: ...").
  static ChineseCorrections Parse(std::string_view utf8, std::vector<std::string>* problems = nullptr);

  bool empty() const { return pairs_.empty(); }
  const std::vector<Pair>& pairs() const { return pairs_; }

 private:
  std::vector<Pair> pairs_;  // longest "from" first, so the longest match wins
};

// The file of corrections in a settings folder.
constexpr char kChineseCorrectionsFile[] = "chinese-corrections.txt";

// The corrections of file, read again only when the file changed; empty
// corrections for a missing file. Problems of its lines go to problems.
std::shared_ptr<const ChineseCorrections> ReadChineseCorrections(const std::string& file,
                                                                 std::vector<std::string>* problems = nullptr);

// The corrections of the settings folder (kChineseCorrectionsFile), read
// again only when the file changed.
std::shared_ptr<const ChineseCorrections> SettingsChineseCorrections(std::vector<std::string>* problems = nullptr);

// Whether OpenCC's tables for the script open; why not in why.
bool ChineseConverterReady(ChineseScript to, std::string* why = nullptr);

// UTF-8 in and out. Text without a character beyond ASCII comes back as it
// is; so does all text when OpenCC's tables do not open.
std::string ConvertChineseUtf8(std::string_view utf8, ChineseScript to, const ChineseCorrections* corrections);

// The same on GB18030 text; characters OpenCC does not know (a legacy name's
// bytes among them) stay as they are.
std::string ConvertChinese(std::string_view gb, ChineseScript to, const ChineseCorrections* corrections);

}  // namespace velkaro
