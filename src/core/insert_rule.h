#pragma once
// Insert: one text into the main name and one into the extension, each at a
// byte position or at the end of its part.
#include <string>

#include "core/rename_list.h"

namespace velkaro {

enum class InsertPlace { Position, End };

// The page's inputs as typed (GB18030); positions are read from their boxes
// at each call. Positions are 1-based bytes; the extension's does not count its dot.
struct InsertRuleOptions {
  std::string nameText;
  std::string extText;
  InsertPlace namePlace = InsertPlace::Position;
  std::string namePosition = "1";
  InsertPlace extPlace = InsertPlace::Position;
  std::string extPosition = "1";
};

void ApplyInsertRule(RenameList& list, int n, const InsertRuleOptions& options);

}  // namespace velkaro
