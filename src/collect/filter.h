#pragma once
// The filter: removes the items whose name has (or has not) an extension, or
// holds (or does not hold) a text.
#include <string>
#include <string_view>

#include "core/rename_list.h"

namespace velkaro {

enum class FilterMode { Extension, ContainedText };

struct FilterSettings {
  int operation = 0;  // 0: remove the matching items, 1: keep only them, -1: none chosen
  FilterMode mode = FilterMode::Extension;
  std::string extension;      // GB18030, as typed (without its dot)
  std::string containedText;  // GB18030
  bool closeAfter = true;
};

// The checks made before any item is touched, in the order they are made.
enum class FilterCheck { Ok, NoOperation, EmptyExtension, EmptyContainedText };

FilterCheck CheckFilterSettings(const FilterSettings& settings);

// The message for a failed check ("" for Ok) and the title of its box, GB18030.
const std::string& FilterCheckMessage(FilterCheck check);
const std::string& FilterMessageTitle();

// Whether text occurs in name, Latin letters compared without case; a match
// starts only at a character boundary and multi-byte characters compare exactly.
bool ContainsText(std::string_view name, std::string_view text);

// Whether the item's name matches the settings' extension or contained text.
bool FilterMatches(std::string_view name, const FilterSettings& settings);

struct FilterResult {
  FilterCheck check = FilterCheck::Ok;
  int removed = 0;
};

// Checks the settings; when they pass, removes the items the operation drops.
FilterResult FilterList(RenameList& list, const FilterSettings& settings);

}  // namespace velkaro
