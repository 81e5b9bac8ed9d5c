#include "tags/tag_update.h"

#include "tags/file_tags.h"
#include "tags/genre_table.h"
#include "tags/id3v1.h"
#include "tags/id3v2_writer.h"
#include "tags/tag_file.h"
#include "text/letter_case.h"
#include "text/numbers.h"

namespace velkaro {

TagUpdateResult UpdateFileTags(const std::string& path, const TagUpdateRequest& request, FileLayer& layer) {
  TagUpdateResult result;
  if (request.id3v1 == TagAction::Keep && request.id3v2 == TagAction::Keep) {
    result.opened = true;
    return result;
  }
  TagFile file(path, OpenMode::ReadWrite, layer);
  if (!file.IsOpen()) {
    result.error = file.OpenError();
    return result;
  }
  result.opened = true;
  // The outcome of one step; the first failure's cause is the one told.
  auto outcome = [&](std::error_code failed, TagOutcome done, TagOutcome notDone) {
    if (!failed) return done;
    if (!result.error) result.error = failed;
    return notDone;
  };
  const Id3v1Texts& v1 = request.v1;
  if (request.id3v1 == TagAction::Write) {
    result.id3v1 = outcome(WriteId3v1(file, v1.title, v1.artist, v1.album, v1.year, v1.comment, v1.track, v1.genre),
                           TagOutcome::Written, TagOutcome::WriteFailed);
  } else if (request.id3v1 == TagAction::Remove) {
    result.id3v1 = outcome(RemoveId3v1(file), TagOutcome::Removed, TagOutcome::RemoveFailed);
  }
  if (request.id3v2 == TagAction::Write) {
    result.id3v2 = outcome(WriteId3v2(file, request.v2), TagOutcome::Written, TagOutcome::WriteFailed);
  } else if (request.id3v2 == TagAction::Remove) {
    result.id3v2 = outcome(RemoveId3v2(file), TagOutcome::Removed, TagOutcome::RemoveFailed);
  }
  return result;
}

TagUpdateRequest EditOneTag(const FileTags& current, int version, const TagFieldEdits& e) {
  TagUpdateRequest r;
  auto take = [](std::string& field, const std::optional<std::string>& edit) {
    if (edit) field = *edit;
  };
  if (version == 1) {
    r.id3v1 = TagAction::Write;
    const Id3v1Tag& t = current.id3v1;
    r.v1 = {t.title, t.artist, t.album, t.year, t.comment, t.track, t.genre.empty() ? -1 : TextToInteger(t.genre)};
    take(r.v1.title, e.title);
    take(r.v1.artist, e.artist);
    take(r.v1.album, e.album);
    take(r.v1.year, e.year);
    take(r.v1.comment, e.comment);
    take(r.v1.track, e.track);
    if (e.genre) r.v1.genre = *e.genre;
    return r;
  }
  r.id3v2 = TagAction::Write;
  r.v2 = current.id3v2;
  Id3v2Tag& t = r.v2;
  take(t.title, e.title);
  take(t.artist, e.artist);
  take(t.album, e.album);
  take(t.year, e.year);
  take(t.comment, e.comment);
  take(t.track, e.track);
  take(t.composer, e.composer);
  take(t.originalArtist, e.originalArtist);
  take(t.copyright, e.copyright);
  take(t.url, e.url);
  take(t.encodedBy, e.encodedBy);
  t.genre = e.genre ? Id3v2GenreText(*e.genre) : Id3v2GenreToWrite(t.genre);
  return r;
}

int GenreNamed(std::string_view text) {
  if (text.empty()) return -1;
  const std::string folded = LowerCase(text);
  for (int n = 0; n < kGenreCount; ++n)
    if (LowerCase(GenreName(n)) == folded) return n;
  return -1;
}

std::string Id3v2GenreText(int genre) { return "(" + std::to_string(genre) + ")" + GenreName(genre); }

std::string Id3v2GenreToWrite(std::string_view boxText) {
  int n = GenreNamed(boxText);
  return n >= 0 ? Id3v2GenreText(n) : std::string(boxText);
}

}  // namespace velkaro
