#include "core/insert_rule.h"

#include <cmath>

#include "text/byte_text.h"
#include "text/numbers.h"

namespace velkaro {

void ApplyInsertRule(RenameList& list, int n, const InsertRuleOptions& o) {
  const int64_t namePosition = TextToInteger(o.namePosition);
  // One more than the typed position steps over the extension's dot; the sum
  // is truncated as a whole, so an emptied box (0) inserts before the dot.
  const int64_t extOffset = SaturatedInteger(TextToNumber(o.extPosition) + 1);
  std::vector<std::string> extensions = SplitNames(list, n);

  for (int i = 0; i < n; ++i) {
    std::string& main = list.newNameRef(i);
    if (o.namePlace == InsertPlace::Position) {
      main = ReplaceAt(main, namePosition, 0, o.nameText);
    } else {
      main.append(o.nameText);
    }
  }
  for (auto& ext : extensions) {
    if (ext.empty()) {
      // A name without extension gets one, wherever the text was to go.
      if (!o.extText.empty()) ext = "." + o.extText;
    } else if (o.extPlace == InsertPlace::Position) {
      ext = ReplaceAt(ext, extOffset, 0, o.extText);
    } else {
      ext.append(o.extText);
    }
  }
  for (int i = 0; i < n; ++i) list.newNameRef(i).append(extensions[i]);
}

}  // namespace velkaro
