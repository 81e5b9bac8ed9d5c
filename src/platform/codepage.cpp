/*
 * Converts text between GB18030, UTF-8 and UTF-16 through iconv, keeping one open descriptor per
 * direction on each thread. Each public function gets its Converter through Converting<From, To>,
 * which returns a thread_local instance opened on first use, so threads never share a descriptor.
 * Convert grows its output buffer until iconv has taken all the input, and returns nullopt on any
 * sequence iconv refuses. Input that is all ASCII skips iconv between UTF-8 and GB18030, because
 * those bytes are the same in both.
 */
#include "platform/codepage.h"

#include "text/characters.h"

#include <iconv.h>

#include "platform/iconv_descriptor.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace velkaro {
namespace {

// One open descriptor per direction and thread: opening iconv costs far more
// than converting a file name.
class Converter {
 public:
  Converter(const char* to, const char* from) : descriptor_(to, from) {}

  std::optional<std::string> Convert(const char* data, size_t size) {
    iconv_t cd = descriptor_.Reset();
    // Twice the input plus 8 bytes is the first guess: 3 input bytes get a 14-byte buffer. E2BIG
    // below doubles the buffer as often as needed, and done keeps what was already written.
    std::string out(size * 2 + 8, '\0');
    char* in = const_cast<char*>(data);
    size_t inLeft = size;
    size_t done = 0;
    while (true) {
      char* outPtr = out.data() + done;
      size_t outLeft = out.size() - done;
      // Once no input is left, a null input pointer is passed. For empty input this is the only
      // call: the loop ends at once and an empty string comes back.
      size_t rc = iconv(cd, inLeft ? &in : nullptr, &inLeft, &outPtr, &outLeft);
      done = out.size() - outLeft;
      if (rc != static_cast<size_t>(-1)) {
        if (inLeft == 0) break;
        continue;
      }
      if (errno == E2BIG) {
        out.resize(out.size() * 2);
        continue;
      }
      return std::nullopt;  // EILSEQ or EINVAL (truncated sequence)
    }
    // Flush any shift state (none for these encodings, but cheap).
    char* outPtr = out.data() + done;
    size_t outLeft = out.size() - done;
    iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    done = out.size() - outLeft;
    // Trims the unused tail, so the string holds only the converted bytes.
    out.resize(done);
    return out;
  }

 private:
  IconvDescriptor descriptor_;
};

constexpr char kGb[] = "GB18030";
constexpr char kUtf8[] = "UTF-8";
constexpr char kUtf16[] = "UTF-16LE";

// This thread's converter from one encoding to another, opened on first use.
template <const char* From, const char* To>
Converter& Converting() {
  // There is one static per template instance and thread, so each From/To pair gets its own
  // descriptor on each thread. The arguments go To first, to match Converter's (to, from).
  thread_local Converter c(To, From);
  return c;
}

}  // namespace

std::optional<std::string> Gb18030ToUtf8(std::string_view gb) {
  // ASCII bytes read the same in GB18030 and UTF-8, so they are copied without opening a
  // descriptor.
  if (IsAscii(gb)) return std::string(gb);
  return Converting<kGb, kUtf8>().Convert(gb.data(), gb.size());
}

std::optional<std::string> Utf8ToGb18030(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  return Converting<kUtf8, kGb>().Convert(utf8.data(), utf8.size());
}

std::optional<Utf8> Gb18030ToUtf8(const Gb18030& gb) {
  auto utf8 = Gb18030ToUtf8(gb.view());
  if (!utf8) return std::nullopt;
  return Utf8(*std::move(utf8));
}

std::optional<Gb18030> Utf8ToGb18030(const Utf8& utf8) {
  auto gb = Utf8ToGb18030(utf8.view());
  if (!gb) return std::nullopt;
  return Gb18030(*std::move(gb));
}

std::optional<std::string> Utf16ToGb18030(std::u16string_view utf16) {
  std::string bytes;
  // Code units are laid out low byte first whatever the host's byte order, to match the UTF-16LE
  // descriptor: U+4E2D becomes 2D 4E.
  bytes.reserve(utf16.size() * 2);
  for (char16_t u : utf16) {
    bytes.push_back(static_cast<char>(u & 0xFF));
    bytes.push_back(static_cast<char>(u >> 8));
  }
  return Converting<kUtf16, kGb>().Convert(bytes.data(), bytes.size());
}

std::optional<std::u16string> Gb18030ToUtf16(std::string_view gb) {
  auto bytes = Converting<kGb, kUtf16>().Convert(gb.data(), gb.size());
  if (!bytes) return std::nullopt;
  std::u16string out;
  out.reserve(bytes->size() / 2);
  // The loop stops before a lone last byte, since one byte cannot form a code unit.
  for (size_t i = 0; i + 1 < bytes->size(); i += 2)
    out.push_back(static_cast<char16_t>(static_cast<unsigned char>((*bytes)[i]) |
                                        (static_cast<unsigned char>((*bytes)[i + 1]) << 8)));
  return out;
}

std::string Gb(std::string_view utf8Literal) {
  auto gb = Utf8ToGb18030(utf8Literal);
  if (!gb) {
    std::fprintf(stderr, "velkaro: program text is not UTF-8\n");
    // A literal that fails to convert stops the program at once instead of being returned.
    std::abort();
  }
  return *gb;
}

bool IsValidGb18030(std::string_view gb) {
  // A character cut off at the end makes iconv fail with EINVAL, so success means the bytes hold
  // whole characters.
  return IsAscii(gb) || Converting<kGb, kUtf8>().Convert(gb.data(), gb.size()).has_value();
}

}  // namespace velkaro
