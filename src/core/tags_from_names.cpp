/*
 * Reads MP3 tag fields back out of file names by turning a naming pattern into a PCRE2 regular
 * expression with one named lazy group per field, matched against the name's main part converted
 * from GB18030 to UTF-8. PreviewTagsFromNames puts the fields read for each list row into that
 * row's new-name cell, and WriteTagsFromNames takes that same vector back, row for row, to write
 * the fields into the ID3v1 and/or ID3v2 tags. Each write goes through one tag update request that
 * keeps whatever the name does not give. Rows past the shorter of the list and the vector are not
 * written. Outcomes reach the list only after the SaveBatch has been flushed.
 */
#include "core/tags_from_names.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <memory>

#include "core/mp3_pattern.h"
#include "core/shown_name.h"
#include "platform/codepage.h"
#include "tags/file_tags.h"
#include "tags/tag_file.h"
#include "tags/genre_table.h"
#include "tags/tag_update.h"
#include "text/byte_text.h"
#include "text/characters.h"
#include "text/numbers.h"

namespace velkaro {
namespace {

// Deleters so the unique_ptrs free the compiled pattern and match data on every early return.
struct CodeFree {
  void operator()(pcre2_code* c) const { pcre2_code_free(c); }
};
struct MatchFree {
  void operator()(pcre2_match_data* m) const { pcre2_match_data_free(m); }
};

// Literal UTF-8 text for a pattern: every ASCII character that is not a
// letter or digit escaped, so none of them has a meaning.
std::string Literal(std::string_view utf8) {
  std::string out;
  for (char c : utf8) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80 && !std::isalnum(b)) out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

// Trims ASCII spaces only; text of spaces alone becomes "".
std::string TrimSpaces(std::string text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  // The length runs from the first to the last non-space byte inclusive, so " 晴天 " gives "晴天".
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool AllDigits(std::string_view text) {
  // An empty text is not digits, so an empty track or year is refused.
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A track as players write it: "7", "07" or "7/12".
bool IsTrack(std::string_view text) {
  const size_t slash = text.find('/');
  // Both sides of the first slash must be digits: "7/" and "7/12/3" fail.
  if (slash == std::string_view::npos) return AllDigits(text);
  return AllDigits(text.substr(0, slash)) && AllDigits(text.substr(slash + 1));
}

// Full-width digits and slashes (GB18030 A3 B0-B9, A3 AF), as a Chinese
// input method types them, as their ASCII forms; other text as it is.
std::string WithAsciiDigits(std::string_view gb) {
  std::string out;
  for (size_t i = 0; i < gb.size();) {
    const size_t len = CharLength(gb, i);
    const auto lead = static_cast<unsigned char>(gb[i]);
    // CharLength is 1, 2 or 4 and clipped at the end, so only a full two-byte character is tested;
    // trail & 0x7F maps 0xB0 to '0' and 0xAF to '/'.
    const auto trail = len == 2 ? static_cast<unsigned char>(gb[i + 1]) : 0;
    if (lead == 0xA3 && ((trail >= 0xB0 && trail <= 0xB9) || trail == 0xAF))
      out.push_back(static_cast<char>(trail & 0x7F));
    else
      out.append(gb.substr(i, len));
    i += len;
  }
  return out;
}

// A result with fits false and no fields, carrying only the reason.
NameTagFields NotFitting(std::string reason) {
  NameTagFields out;
  out.reason = std::move(reason);
  return out;
}

// The genre byte for ID3v1: the genre of the table the ID3v2 tag shows for
// the text ("Rock", "17", "(17)", "(17)Rock"), else -1.
int GenreByte(std::string_view text) {
  // At most three digits, so stoi cannot overflow; "17" gives 17, and a number at or past
  // kGenreCount gives -1. Other text goes through ResolveGenreText and GenreNamed.
  if (AllDigits(text) && text.size() <= 3) {
    const int n = std::stoi(std::string(text));
    return n < kGenreCount ? n : -1;
  }
  return GenreNamed(ResolveGenreText(text));
}

}  // namespace

// The parsed fields end at a 0; separators[k] is the text before fields[k]. separators[0] may be
// empty, but the text between two fields may not: "#1#2" has no way to split.
std::string NamePatternProblem(std::string_view pattern) {
  std::optional<Mp3Pattern> parsed = ParseMp3Pattern(pattern);
  if (!parsed) return Gb("命名规则为空");
  if (parsed->fields.empty() || parsed->fields[0] == 0) return Gb("命名规则中没有字段（#1 到 #6）");
  for (size_t k = 1; k < parsed->fields.size() && parsed->fields[k] != 0; ++k)
    if (parsed->separators[k].empty())
      return Gb("命名规则中有两个字段紧挨着，无法从文件名分开（如 #1#2），请在中间加上分隔文字");
  return {};
}

NameTagFields ReadTagsFromName(std::string_view pattern, std::string_view name) {
  // Checking the pattern first guarantees the dereferenced ParseMp3Pattern below succeeds.
  if (std::string problem = NamePatternProblem(pattern); !problem.empty()) return NotFitting(problem);
  // HasExtension compares ASCII case-insensitively, so ".mp3" and ".Mp3" both pass.
  if (!HasExtension(name, "MP3")) return NotFitting(Gb("非MP3文件"));
  const Mp3Pattern parsed = *ParseMp3Pattern(pattern);
  // Only the part before the last dot is matched, and it is converted to UTF-8 because the pattern
  // is compiled with PCRE2_UTF.
  const std::optional<std::string> main = Gb18030ToUtf8(Split(name).main);
  if (!main) return NotFitting(Gb("文件名含有无法识别的字符"));

  // One group per field; a field given a second time must repeat the first reading.
  std::string regex = "^";
  // Indexed by field number 1 to 6; slot 0 stays unused.
  bool seen[7] = {};
  size_t k = 0;
  for (;; ++k) {
    std::optional<std::string> separator = Gb18030ToUtf8(parsed.separators[k]);
    if (!separator) return NotFitting(Gb("命名规则含有无法识别的字符"));
    regex += Literal(*separator);
    const int field = parsed.fields[k];
    if (field == 0) break;
    // A repeated field becomes a backreference and gets no second group, so each group name exists
    // exactly once.
    regex += seen[field] ? "(?P=f" + std::to_string(field) + ")" : "(?<f" + std::to_string(field) + ">.+?)";
    seen[field] = true;
  }
  regex += "$";

  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  // PCRE2_CASELESS makes the literal separators match regardless of case, and PCRE2_UCP gives case
  // and character classes their Unicode meaning.
  std::unique_ptr<pcre2_code, CodeFree> code(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(regex.data()), regex.size(),
                                                           PCRE2_UTF | PCRE2_UCP | PCRE2_CASELESS, &errorCode,
                                                           &errorOffset, nullptr));
  if (!code) return NotFitting(Gb("命名规则无法使用"));
  // Match data sized from the pattern, so the ovector has a pair for every group.
  std::unique_ptr<pcre2_match_data, MatchFree> match(pcre2_match_data_create_from_pattern(code.get(), nullptr));
  // A negative return covers both "no match" and a matching error; both are reported as a name
  // that does not fit.
  if (pcre2_match(code.get(), reinterpret_cast<PCRE2_SPTR>(main->data()), main->size(), 0, 0, match.get(), nullptr) < 0)
    return NotFitting(Gb("文件名与命名规则不符"));

  NameTagFields out;
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(match.get());
  // Fields are taken in number order, not pattern order. Each group's number is looked up by its
  // name, and the ovector pair at twice that number holds its byte offsets in the UTF-8 text.
  for (int field = 1; field <= 6; ++field) {
    if (!seen[field]) continue;
    const std::string group = "f" + std::to_string(field);
    const int number = pcre2_substring_number_from_name(code.get(), reinterpret_cast<PCRE2_SPTR>(group.c_str()));
    const std::string text =
        TrimSpaces(main->substr(ovector[2 * number], ovector[2 * number + 1] - ovector[2 * number]));
    // One blank field fails the whole name, and the fields already read are dropped with out.
    if (text.empty()) return NotFitting(Gb("文件名中的“") + Mp3FieldName(field) + Gb("”为空"));
    std::string value = *Utf8ToGb18030(text);
    // Track and year get full-width digits made ASCII before the checks, so "０７" reads as "07".
    if (field == 4 || field == 5) value = WithAsciiDigits(value);
    if (field == 4 && !IsTrack(value)) return NotFitting(Gb("音轨不是数字：") + value);
    if (field == 5 && !AllDigits(value)) return NotFitting(Gb("年代不是数字：") + value);
    out.fields[field - 1] = value;
  }
  out.fits = true;
  return out;
}

// Lists the fields in number order 1 to 6 as name=value joined by "; ". A fitting name always has
// at least one non-empty field, so the text is never empty.
std::string NameFieldsText(const NameTagFields& f) {
  if (!f.fits) return Gb("跳过：") + f.reason;
  std::string text;
  for (int field = 1; field <= 6; ++field) {
    if (!f.fields[field - 1]) continue;
    if (!text.empty()) text += "; ";
    text += Mp3FieldName(field) + "=" + *f.fields[field - 1];
  }
  return text;
}

NameTagOutcome WriteTagsFromName(const DiskPath& diskPath, const NameTagFields& f, bool id3v1, bool id3v2,
                                 CodePage tagText, std::string* id3v1Warning) {
  // Checked before the file is opened, so a skipped row never touches the disk.
  if (!f.fits || (!id3v1 && !id3v2)) return NameTagOutcome::Skipped;
  TagFile file(diskPath, OpenMode::ReadWrite);
  return WriteTagsFromName(file, f, id3v1, id3v2, tagText, id3v1Warning);
}

NameTagOutcome WriteTagsFromName(TagFile& file, const NameTagFields& f, bool id3v1, bool id3v2, CodePage tagText,
                                 std::string* id3v1Warning) {
  // Repeated for callers that hand in an open file directly.
  if (!f.fits || (!id3v1 && !id3v2)) return NameTagOutcome::Skipped;
  // One opening for reading and writing: the tags read are the ones replaced.
  const FileTags old = ReadFileTags(file, tagText);
  if (!old.opened) return NameTagOutcome::Failed;
  // The name's value for a field, else what the tag holds now.
  auto given = [&](int field, const std::string& current) { return f.fields[field - 1].value_or(current); };

  TagUpdateRequest request;
  if (id3v1) {
    const Id3v1Tag& t = old.id3v1;  // all "" when the file has none
    // The ID3v1 record takes title (#2), artist (#1), album, year, the old comment and track. The
    // genre is the old byte when the file had an ID3v1 tag, else -1.
    request.id3v1 = TagAction::Write;
    request.v1 = {given(2, t.title),
                  given(1, t.artist),
                  given(3, t.album),
                  given(5, t.year),
                  t.comment,
                  given(4, t.track),
                  old.hasId3v1 ? TextToInteger(t.genre) : -1};
    // fields[5] is the genre (#6). It replaces the byte only when it names a table genre, so
    // "Rock" or "17" replace it and an unknown name keeps the old byte.
    if (f.fields[5]) {
      if (int genre = GenreByte(*f.fields[5]); genre >= 0) request.v1.genre = genre;
    }
  }
  if (id3v2) {
    request.id3v2 = TagAction::Write;
    // Starts from the whole old ID3v2 tag, so everything not set below is written back as it was.
    request.v2 = old.id3v2;
    request.v2Options.reading = tagText;
    request.v2.artist = given(1, old.id3v2.artist);
    request.v2.title = given(2, old.id3v2.title);
    request.v2.album = given(3, old.id3v2.album);
    request.v2.track = given(4, old.id3v2.track);
    request.v2.year = given(5, old.id3v2.year);
    if (f.fields[5]) request.v2.genre = Id3v2GenreToWrite(*f.fields[5]);
  }
  const TagUpdateResult result = UpdateFileTags(file, request);
  // The warning is copied even when empty, so a caller's string is cleared.
  if (id3v1Warning) *id3v1Warning = result.id3v1Warning;
  // The file must have opened, and every chosen version must report Written; the outcome of a
  // version not chosen is ignored.
  const bool ok = result.opened && (!id3v1 || result.id3v1 == TagOutcome::Written) &&
                  (!id3v2 || result.id3v2 == TagOutcome::Written);
  return ok ? NameTagOutcome::Written : NameTagOutcome::Failed;
}

// Entry r of the result belongs to row r; WriteTagsFromNames relies on that order.
std::vector<NameTagFields> PreviewTagsFromNames(RenameList& list, std::string_view pattern) {
  std::vector<NameTagFields> all;
  all.reserve(static_cast<size_t>(list.count()));
  for (int r = 0; r < list.count(); ++r) {
    // A legacy name gives the fields the list shows.
    all.push_back(ReadTagsFromName(pattern, ReadableName(list.item(r).oldName())));
    list.SetNewNameCell(r, NameFieldsText(all.back()));
    list.ClearTrouble(r);  // the cell holds fields now, not a name a run would fail on
  }
  // One change notice for all rows after the loop, rather than one per row.
  if (list.count() > 0) list.NotifyRowsChanged(0, list.count() - 1);
  return all;
}

TagsFromNamesTotals WriteTagsFromNames(RenameList& list, const std::vector<NameTagFields>& fields, bool id3v1,
                                       bool id3v2, CodePage tagText) {
  TagsFromNamesTotals totals;
  // Only rows present in both the list and the preview are written.
  const int rows = std::min(list.count(), static_cast<int>(fields.size()));
  // Sized before any callback can run, so outcomes[r] stays valid for the batch callbacks. A row
  // not written keeps Skipped.
  std::vector<NameTagOutcome> outcomes(static_cast<size_t>(rows), NameTagOutcome::Skipped);
  {
    // Each file is written crash-safely, and all reach the disk with the
    // batch's flush (see SaveBatch) before the outcomes are told.
    SaveBatch batch;
    for (int r = 0; r < rows; ++r) {
      if (!fields[r].fits || (!id3v1 && !id3v2)) continue;
      std::string warning;
      TagFile file(list.DiskPath(r), OpenMode::ReadWrite);
      // The callback holds r by value and the vector by reference; it only ever marks a failure
      // and never marks success.
      file.JoinBatch(batch, [&outcomes, r](std::error_code e) {
        if (e) outcomes[r] = NameTagOutcome::Failed;
      });
      const NameTagOutcome outcome = WriteTagsFromName(file, fields[r], id3v1, id3v2, tagText, &warning);
      if (outcome != NameTagOutcome::Failed) file.EndBatchedSaves();
      // A failure the batch tells of later stays a failure.
      if (outcomes[r] != NameTagOutcome::Failed) outcomes[r] = outcome;
      // Each warning is prefixed with the row's old name.
      if (!warning.empty()) totals.warnings.push_back(std::string(list.item(r).oldName()) + ": " + warning);
    }
    // Flushes every joined file and runs their callbacks; outcomes are final only after this.
    batch.Finish();
  }
  // Statuses and totals are set only after the flush, so no cell reports a write that did not
  // reach the disk.
  for (int r = 0; r < rows; ++r) {
    switch (outcomes[r]) {
      case NameTagOutcome::Skipped:
        ++totals.skipped;
        list.SetMp3Status(r, Mp3Status::NameNotFitting);
        break;
      case NameTagOutcome::Written:
        ++totals.written;
        list.SetMp3Status(r, Mp3Status::TagsWritten);
        // A save through a new file is still the listed file for a later run.
        if (!list.identities().empty()) list.RefreshIdentity(r);
        break;
      case NameTagOutcome::Failed:
        ++totals.failed;
        list.SetMp3Status(r, Mp3Status::TagsWriteFailed);
        break;
    }
  }
  if (list.count() > 0) list.NotifyRowsChanged(0, list.count() - 1);
  return totals;
}

}  // namespace velkaro
