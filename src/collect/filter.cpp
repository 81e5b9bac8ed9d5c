/*
 * Checks filter settings and applies them to the list. Each row's old name is matched either by
 * extension or by a contained text compared with ASCII case folded. The rows whose match equals
 * the "remove matching" choice are gathered and removed in one call. Legacy-encoded names are
 * first turned into their readable form, so matching follows the text the list shows.
 */
#include "collect/filter.h"

#include <vector>

#include "core/shown_name.h"
#include "platform/codepage.h"
#include "platform/disk_name_text.h"
#include "text/byte_text.h"
#include "text/characters.h"

namespace velkaro {
namespace {

// Only a to z are folded to upper case; every other byte, including those of multi-byte
// characters, stays as it is.
char FoldAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

bool MatchesAt(std::string_view name, size_t at, std::string_view text) {
  // Callers pass an at below name.size(), so the subtraction cannot wrap.
  if (name.size() - at < text.size()) return false;
  for (size_t j = 0; j < text.size();) {
    size_t len = CharLength(text, j);
    // Characters of different byte lengths never match, so a single-byte letter cannot match one
    // byte of a multi-byte character.
    if (CharLength(name, at + j) != len) return false;
    if (len == 1 ? FoldAscii(name[at + j]) != FoldAscii(text[j]) : name.compare(at + j, len, text.substr(j, len)) != 0)
      return false;
    j += len;
  }
  return true;
}

}  // namespace

FilterCheck CheckFilterSettings(const FilterSettings& settings) {
  if (settings.operation != 0 && settings.operation != 1) return FilterCheck::NoOperation;
  if (settings.mode == FilterMode::Extension) {
    if (settings.extension.empty()) return FilterCheck::EmptyExtension;
  } else if (settings.containedText.empty()) {
    return FilterCheck::EmptyContainedText;
  }
  return FilterCheck::Ok;
}

const std::string& FilterCheckMessage(FilterCheck check) {
  // Indexed by the FilterCheck value, so the texts must stay in the enum's order, with Ok giving
  // "".
  static const std::string texts[] = {"", Gb("请选择操作方式！"), Gb("扩展名不能空！"), Gb("'包含内容'不能空！")};
  return texts[static_cast<int>(check)];
}

const std::string& FilterMessageTitle() {
  static const std::string title = Gb("过滤设置");
  return title;
}

bool ContainsText(std::string_view name, std::string_view text) {
  if (text.empty()) return true;
  for (size_t i = 0; i < name.size(); i += CharLength(name, i))
    if (MatchesAt(name, i, text)) return true;
  return false;
}

bool FilterMatches(std::string_view name, const FilterSettings& settings) {
  return settings.mode == FilterMode::Extension ? HasExtension(name, settings.extension)
                                                : ContainsText(name, settings.containedText);
}

FilterResult FilterList(RenameList& list, const FilterSettings& settings) {
  FilterResult result;
  result.check = CheckFilterSettings(settings);
  if (result.check != FilterCheck::Ok) return result;
  // With operation 1 the non-matching rows are removed. For example, with extension "txt", the row
  // "a.txt" matches; since removeMatching is false, the row is kept.
  bool removeMatching = settings.operation == 0;
  std::vector<int> rows;
  for (int r = 0; r < list.count(); ++r) {
    // A legacy name is matched as the list shows it.
    const std::string_view name = list.item(r).oldName();
    const bool matches =
        HoldsLegacyBytes(name) ? FilterMatches(ReadableName(name), settings) : FilterMatches(name, settings);
    if (matches == removeMatching) rows.push_back(r);
  }
  result.removed = static_cast<int>(rows.size());
  // Rows are gathered first and removed in one call, so row numbers stay valid while the loop
  // runs.
  list.RemoveRows(std::move(rows));
  return result;
}

}  // namespace velkaro
