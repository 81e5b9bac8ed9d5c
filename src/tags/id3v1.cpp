#include "tags/id3v1.h"

#include <cerrno>

#include "platform/file_error.h"
#include "tags/byte_numbers.h"
#include "tags/tag_text.h"
#include "text/characters.h"
#include "text/numbers.h"

namespace velkaro {
namespace {

constexpr size_t kTitle = 3, kArtist = 33, kAlbum = 63, kYear = 93, kComment = 97, kTrackMarker = 125, kTrack = 126,
                 kGenre = 127;

// The bytes up to the first zero, as text: the field has no encoding, so it
// is read under the chosen code page (see DecodeLegacy).
std::string UpToZero(std::string_view field, CodePage choice, FieldReading* found) {
  return LegacyFieldText(field.substr(0, field.find('\0')), choice, found);
}

// Blanks are the space and the full-width space A1 A1.
std::string Trim(std::string_view text) {
  while (true) {
    if (!text.empty() && text.front() == ' ')
      text.remove_prefix(1);
    else if (text.size() >= 2 && ByteAt(text, 0) == 0xA1 && ByteAt(text, 1) == 0xA1)
      text.remove_prefix(2);
    else
      break;
  }
  while (true) {
    if (!text.empty() && text.back() == ' ') {
      text.remove_suffix(1);
    } else if (text.size() >= 2 && ByteAt(text, text.size() - 1) == 0xA1 && ByteAt(text, text.size() - 2) == 0xA1) {
      // A trailing A1 A1 must be a whole character, not the tail of another one.
      size_t i = 0;
      while (i < text.size() - 2) i += CharLength(text, i);
      if (i != text.size() - 2) break;
      text.remove_suffix(2);
    } else {
      break;
    }
  }
  return std::string(text);
}

enum class LastBlock { Tag, NoTag, Unreadable };

// A read that fails is not "no tag": writing would then append a second tag.
// why, when given, says what made the block unreadable.
LastBlock ReadLastBlock(TagFile& file, std::string& block, std::error_code* why = nullptr) {
  auto unreadable = [&](std::error_code error) {
    if (why) *why = error;
    return LastBlock::Unreadable;
  };
  FileResult<uint64_t> size = file.Size();
  if (!size) return unreadable(size.error());
  if (*size < kId3v1Size) return LastBlock::NoTag;
  FileResult<std::string> read = file.Read(*size - kId3v1Size, kId3v1Size);
  if (!read) return unreadable(read.error());
  if (read->size() != kId3v1Size) return unreadable(SystemError(EIO));  // the file shrank meanwhile
  block = std::move(*read);
  return block.compare(0, 3, "TAG") == 0 ? LastBlock::Tag : LastBlock::NoTag;
}

// What a write through a handle opened only for reading would meet.
std::error_code NotWritable() { return SystemError(EBADF); }

}  // namespace

bool ParseId3v1(std::string_view b, Id3v1Tag& tag, CodePage choice, FieldReadings* found) {
  if (b.size() != kId3v1Size || b.substr(0, 3) != "TAG") return false;
  FieldReadings none;
  FieldReadings& read = found ? *found : none;
  auto at = [&read](TagField field) { return &read[IndexOf(field)]; };
  read = {};
  tag.title = Trim(UpToZero(b.substr(kTitle, 30), choice, at(TagField::Title)));
  tag.artist = Trim(UpToZero(b.substr(kArtist, 30), choice, at(TagField::Artist)));
  tag.album = Trim(UpToZero(b.substr(kAlbum, 30), choice, at(TagField::Album)));
  tag.year = UpToZero(b.substr(kYear, 4), choice, at(TagField::Year));
  if (b[kTrackMarker] == '\0') {
    tag.comment = UpToZero(b.substr(kComment, 28), choice, at(TagField::Comment));
    tag.track = ByteAt(b, kTrack) == 0 ? std::string() : std::to_string(ByteAt(b, kTrack));
  } else {
    tag.comment = UpToZero(b.substr(kComment, 30), choice, at(TagField::Comment));
    tag.track.clear();
  }
  tag.genre = std::to_string(ByteAt(b, kGenre));
  return true;
}

bool HasId3v1(TagFile& file) {
  std::string block;
  return ReadLastBlock(file, block) == LastBlock::Tag;
}

int ReadId3v1(TagFile& file, Id3v1Tag& tag, CodePage choice, FieldReadings* found) {
  std::string block;
  if (ReadLastBlock(file, block) != LastBlock::Tag) return 0;
  return ParseId3v1(block, tag, choice, found) ? 1 : 0;
}

Id3v1Field EncodeId3v1Field(std::string_view text, size_t width) {
  Id3v1Bytes encoded = EncodeForId3v1(text);
  Id3v1Field out;
  out.leftOut = std::move(encoded.leftOut);
  out.bytes = encoded.used == CodePage::Latin1 ? encoded.bytes.substr(0, width) : CutAtCharacter(encoded.bytes, width);
  // Cutting can change how the rest reads; ask the bytes that are stored.
  out.readsBack = out.bytes.size() == encoded.bytes.size()
                      ? encoded.readsBack
                      : DecodeLegacy(out.bytes, CodePage::Auto).text == DecodeLegacy(out.bytes, encoded.used).text;
  return out;
}

bool FitsId3v1Track(std::string_view trackText) {
  const int32_t track = TextToInteger(trackText);
  return track >= 0 && track <= kMaxId3v1Track;
}

std::string BuildId3v1Block(std::string_view title, std::string_view artist, std::string_view album,
                            std::string_view year, std::string_view comment, std::string_view trackText,
                            int genreNumber) {
  std::string b(kId3v1Size, '\0');
  b.replace(0, 3, "TAG");
  // ID3v1 has no encoding byte: other players read ISO-8859-1 there, Chinese
  // players code page 936; each field takes the one its text fits.
  auto put = [&b](size_t at, std::string_view text, size_t width) {
    std::string bytes = EncodeId3v1Field(text, width).bytes;
    b.replace(at, bytes.size(), bytes);
  };
  put(kTitle, title, 30);
  put(kArtist, artist, 30);
  put(kAlbum, album, 30);
  put(kYear, year, 4);
  const auto track = static_cast<uint8_t>(FitsId3v1Track(trackText) ? TextToInteger(trackText) : 0);
  // The comment and the track number share bytes 125-126: a track number (or a
  // short comment) takes the ID3v1.1 layout, a longer comment without one the older layout.
  if (track != 0 || EncodeId3v1Field(comment, 30).bytes.size() <= 28) {
    put(kComment, comment, 28);
    b[kTrack] = static_cast<char>(track);
  } else {
    put(kComment, comment, 30);
  }
  b[kGenre] = static_cast<char>(genreNumber & 0xFF);
  return b;
}

std::error_code WriteId3v1(TagFile& file, std::string_view title, std::string_view artist, std::string_view album,
                           std::string_view year, std::string_view comment, std::string_view trackText,
                           int genreNumber) {
  FileResult<uint64_t> size = file.Size();
  if (!size) return size.error();
  if (!file.IsWritable()) return NotWritable();
  std::string block = BuildId3v1Block(title, artist, album, year, comment, trackText, genreNumber);
  std::string old;
  std::error_code unreadable;
  LastBlock last = ReadLastBlock(file, old, &unreadable);
  if (last == LastBlock::Unreadable) return unreadable;
  if (last == LastBlock::Tag) {
    uint64_t at = *size - kId3v1Size;
    std::error_code failed = file.Handle().WriteAt(at, block.data(), block.size());
    if (failed) file.Handle().WriteAt(at, old.data(), old.size());  // put the old tag back
    return failed;
  }
  std::error_code failed = file.Handle().WriteAt(*size, block.data(), block.size());
  if (failed) file.Handle().Truncate(*size);  // drop whatever part of the block got written
  return failed;
}

std::error_code RemoveId3v1(TagFile& file) {
  std::string block;
  std::error_code unreadable;
  LastBlock last = ReadLastBlock(file, block, &unreadable);
  if (last == LastBlock::Unreadable) return unreadable;
  if (last == LastBlock::NoTag) return {};
  FileResult<uint64_t> size = file.Size();
  if (!size) return size.error();
  if (!file.IsWritable()) return NotWritable();
  return file.Handle().Truncate(*size - kId3v1Size);
}

}  // namespace velkaro
