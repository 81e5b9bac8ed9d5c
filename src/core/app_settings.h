#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/legacy_text.h"

namespace velkaro {

// Preview options and the look of the file list; one instance per run.
struct AppSettings {
  int32_t automaticPreview = 0;          // 1: every rule change previews
  int32_t previewAll = 0;                // 1: a preview computes every item
  int32_t previewCount = 10;             // items a preview computes while previewAll is 0
  uint32_t textColour = 0x800000;        // 0x00BBGGRR: navy
  uint32_t backgroundColour = 0x80A080;  // grey-green
  std::string fontName;                  // GB18030; "宋体" by default
  int32_t fontSize = 10;
  int32_t bold = 0;
  int32_t italic = 0;
  // How tag text without an encoding (ID3v1, ID3v2 encoding 0) is read: "标签文字编码".
  CodePage tagTextCodePage = CodePage::Auto;

  static AppSettings Defaults();
  bool operator==(const AppSettings&) const = default;
};

// Where the main window stood when it was last closed: outer place and size
// in pixels, and the list's column widths from the left. Kept apart from
// AppSettings: no setting of the settings window touches it.
struct WindowPlace {
  bool known = false;  // false: no place saved yet, the window opens at its own size
  int32_t x = 0, y = 0, width = 0, height = 0;
  std::vector<int32_t> columnWidths;
  bool operator==(const WindowPlace&) const = default;
};

// Red, green and blue of a 0x00BBGGRR colour value.
inline int RedOf(uint32_t colour) { return colour & 0xFF; }
inline int GreenOf(uint32_t colour) { return (colour >> 8) & 0xFF; }
inline int BlueOf(uint32_t colour) { return (colour >> 16) & 0xFF; }
inline uint32_t ColourOf(int red, int green, int blue) {
  return static_cast<uint32_t>(red & 0xFF) | (static_cast<uint32_t>(green & 0xFF) << 8) |
         (static_cast<uint32_t>(blue & 0xFF) << 16);
}

}  // namespace velkaro
