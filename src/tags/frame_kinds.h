#pragma once
// How each kind of frame the program reads and writes holds its field's
// value: for every kind, its reading and its writing side by side, so the
// two cannot drift apart.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/legacy_text.h"

namespace velkaro {

struct FieldReading;

// How a frame holds its field's value, after the encoding byte.
enum class FrameKind {
  Text,     // the text; repeated frames add their values
  Genre,    // a text frame whose values are genre numbers or references, resolved to names
  Url,      // description and its terminator, then the URL (WXXX); only a frame
            // without a description is the field, the first such one
  Comment,  // language, description and its terminator, then the text (COMM); only
            // a frame without a description is the field, the first such one
};

// The language code the writer puts into its comment frame.
inline constexpr std::string_view kCommentLanguage = "CHS";

struct FrameKindSpec {
  // The value of a frame's content (format flags undone), whatever its description;
  // text without an encoding read under choice, what it was read as noted in found.
  std::string (*read)(std::string_view content, CodePage choice, FieldReading* found);
  // The content of a new frame that holds text (GB18030).
  std::string (*write)(std::string_view text);
  // Where a description starts (after the encoding byte, and in a comment the
  // language); 0 for kinds whose frames carry none.
  size_t descriptionAt;
};

const FrameKindSpec& SpecOf(FrameKind kind);

// The description of a frame of a described kind, decoded; nullopt when the
// kind has none or the content is too short to hold one.
std::optional<std::string> FrameDescription(FrameKind kind, std::string_view content);

}  // namespace velkaro
