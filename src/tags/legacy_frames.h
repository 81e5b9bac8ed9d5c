#pragma once
// Frames whose text carries no encoding (encoding byte 0) and their repair:
// the text read under a code page and written again as UTF-16, which every
// player reads alike.
#include <string>
#include <string_view>

#include "platform/legacy_text.h"

namespace velkaro {

enum class LegacyFrameState {
  None,        // no text without an encoding beyond ASCII, or not a frame of text
  Converted,   // content holds the frame re-encoded
  Unreadable,  // some bytes cannot be read under the code page: left as it is
};

struct LegacyFrame {
  LegacyFrameState state = LegacyFrameState::None;
  std::string content;  // Converted: the new content, encoding byte 1 (UTF-16 with byte order marks)
  std::string before;   // GB18030: the text as ISO-8859-1 reads it, which is what other players show
  std::string after;    // GB18030: the text under the code page, as the new content holds it
                        // (Unreadable: with the bytes it cannot read as \xNN marks)
  CodePage used = CodePage::Auto;
};

// Text frames (T***, TXXX), comments and lyrics (COMM, USLT) and the
// description and address of a link (WXXX), given by their ID3v2.3 or 2.4
// identifier and their content with the format flags undone. A character cut
// off at the end (an ID3v1 copy cut by bytes) is dropped.
LegacyFrame ConvertLegacyFrame(std::string_view id, std::string_view content, CodePage page);

}  // namespace velkaro
