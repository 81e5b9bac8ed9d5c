/*
 * Carries out a tag update request on one file, and builds requests and user warnings for the tag
 * window. UpdateFileTags opens the file once for writing and runs the ID3v1 step, then the ID3v2
 * step, through the same TagFile. It folds each step's error code into an outcome and keeps the
 * first cause. EditOneTag starts from the tags as read and lays the edited fields over them. The
 * genre helpers translate between table numbers, names and the "(n)Name" form that ID3v2 gets.
 */
#include "tags/tag_update.h"

#include "tags/file_tags.h"
#include "tags/genre_table.h"
#include "tags/id3v1.h"
#include "tags/id3v2_writer.h"
#include "platform/codepage.h"
#include "tags/tag_file.h"
#include "text/letter_case.h"
#include "text/numbers.h"

namespace velkaro {

TagUpdateResult UpdateFileTags(const DiskPath& path, const TagUpdateRequest& request, FileLayer& layer) {
  TagUpdateResult result;
  // With nothing to do, the file is never opened. The result still says opened, so the caller
  // shows no failure.
  if (request.id3v1 == TagAction::Keep && request.id3v2 == TagAction::Keep) {
    result.opened = true;
    return result;
  }
  TagFile file(path, OpenMode::ReadWrite, layer);
  return UpdateFileTags(file, request);
}

TagUpdateResult UpdateFileTags(TagFile& file, const TagUpdateRequest& request) {
  TagUpdateResult result;
  // The same check serves callers that pass a TagFile directly.
  if (request.id3v1 == TagAction::Keep && request.id3v2 == TagAction::Keep) {
    result.opened = true;
    return result;
  }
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
    // The warning comes from the texts, not from reading the file back, and only after a
    // successful write.
    if (result.id3v1 == TagOutcome::Written) result.id3v1Warning = Id3v1WriteWarning(v1);
  } else if (request.id3v1 == TagAction::Remove) {
    result.id3v1 = outcome(RemoveId3v1(file), TagOutcome::Removed, TagOutcome::RemoveFailed);
  }
  if (request.id3v2 == TagAction::Write) {
    result.id3v2 =
        outcome(WriteId3v2(file, request.v2, request.v2Options), TagOutcome::Written, TagOutcome::WriteFailed);
  } else if (request.id3v2 == TagAction::Remove) {
    result.id3v2 = outcome(RemoveId3v2(file), TagOutcome::Removed, TagOutcome::RemoveFailed);
  }
  return result;
}

std::string Id3v1WriteWarning(const Id3v1Texts& t) {
  std::string leftOut, otherwise;
  // Track and genre are not in this list: the track is judged by FitsId3v1Track below, and the
  // genre is stored as a byte number.
  const std::pair<TagField, const std::string*> fields[] = {{TagField::Title, &t.title},   {TagField::Artist, &t.artist},
                                                            {TagField::Album, &t.album},   {TagField::Year, &t.year},
                                                            {TagField::Comment, &t.comment}};
  for (const auto& [field, text] : fields) {
    const TagFieldSpec& spec = FieldSpec(field);
    const Id3v1Field stored = EncodeId3v1Field(*text, spec.id3v1Width);
    for (const std::string& c : stored.leftOut) leftOut += (leftOut.empty() ? "" : " ") + c;
    if (!stored.readsBack) {
      // A field that would read back differently is named by its label, together with the text an
      // Auto reading of its stored bytes gives.
      otherwise += (otherwise.empty() ? "" : Gb("、")) + Gb("“") + spec.label + Gb("”读回为“") +
                   DecodeLegacy(stored.bytes, CodePage::Auto).text + Gb("”");
    }
  }
  std::string warning;
  if (!leftOut.empty()) warning = Gb("ID3v1 标签容不下这些字符，已略去：") + leftOut;
  if (!FitsId3v1Track(t.track))
    warning += (warning.empty() ? "" : Gb("；")) + Id3v1TrackProblem(t.track) + Gb("，ID3v1 标签的音轨已留空");
  if (!otherwise.empty())
    warning += (warning.empty() ? "" : Gb("；")) + Gb("ID3v1 标签写入后") + otherwise + Gb("，请改用 ID3v2 标签");
  return warning;
}

TagUpdateRequest EditOneTag(const FileTags& current, int version, const TagFieldEdits& edits) {
  TagUpdateRequest r;
  // Any version other than 1 is taken as ID3v2.
  if (version == 1) {
    r.id3v1 = TagAction::Write;
    Id3v1Tag t = current.id3v1;
    for (const TagFieldSpec& field : TagFields())
      if (field.InId3v1() && edits[field.id]) field.Of(t) = *edits[field.id];
    r.v1 = Id3v1TextsOf(t);
    return r;
  }
  r.id3v2 = TagAction::Write;
  r.v2 = current.id3v2;
  // The code page the tags were read under goes along, so the writer knows how the unencoded text
  // of the kept frames was read.
  r.v2Options.reading = current.choice;
  for (const TagFieldSpec& field : TagFields())
    if (field.value != FieldValue::Genre && edits[field.id]) field.Of(r.v2) = *edits[field.id];
  // A genre left alone keeps its frame; one given by its number is written with its name, for old players.
  if (const std::optional<std::string>& genre = edits[TagField::Genre]) r.v2.genre = Id3v2GenreText(TextToInteger(*genre));
  return r;
}

std::string Id3v1TrackProblem(std::string_view trackText) {
  if (FitsId3v1Track(trackText)) return {};
  return Gb("音轨“") + std::string(trackText) + Gb("”超出 ID3v1 标签能存的 0 到 ") + std::to_string(kMaxId3v1Track);
}

Id3v1Texts Id3v1TextsOf(const Id3v1Tag& t) {
  // An empty genre becomes -1, which stores no genre.
  return {t.title, t.artist, t.album, t.year, t.comment, t.track, t.genre.empty() ? -1 : TextToInteger(t.genre)};
}

int GenreNamed(std::string_view text) {
  if (text.empty()) return -1;
  const std::string folded = LowerCase(text);
  // A linear search over the whole table; the first name that is equal after lowering wins.
  for (int n = 0; n < kGenreCount; ++n)
    if (LowerCase(GenreName(n)) == folded) return n;
  return -1;
}

std::string Id3v2GenreText(int genre) { return "(" + std::to_string(genre) + ")" + GenreName(genre); }

std::string Id3v2GenreToWrite(std::string_view boxText) {
  int n = GenreNamed(boxText);
  // "rock" names genre 17 and becomes "(17)Rock"; any text that is not in the table is written
  // unchanged.
  return n >= 0 ? Id3v2GenreText(n) : std::string(boxText);
}

}  // namespace velkaro
