/*
 * Writes and reads the rename journal as text. The file holds a magic line naming the version, a
 * counts line, a status line with one byte per step, and in version 3 a births line with a
 * fixed-width slot per item; folder, item and step lines and a closing checksum line follow.
 * WriteJournalFile streams the body through BodyWriter into a file that ReplaceBeside renames over
 * the path. It reports in JournalFileAreas where the status and births bytes sit, so they can be
 * rewritten in place. ParseJournalFile checks every line and the checksum before building an
 * UndoJournal, and LoadJournal reads, parses and attaches a file.
 */
#include "core/undo_journal_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "core/journal_builder.h"
#include "core/undo_journal.h"
#include "platform/file_error.h"
#include "platform/file_layer.h"
#include "platform/replace_beside.h"
#include "platform/run_directory.h"
#include "platform/unique_fd.h"

namespace velkaro {
namespace {

// Version 2 adds each moved file's identity; version 1 journals (without it)
// are still read and undone as before. Version 3, written when some moving
// file is known by device and inode only, adds an identity area after the
// status line: each item's birth time, filled in through the mapping just
// before its move.
constexpr std::string_view kMagicV1 = "velkaro rename journal 1\n";
constexpr std::string_view kMagic = "velkaro rename journal 2\n";
constexpr std::string_view kMagicV3 = "velkaro rename journal 3\n";
// The parser slices the magic with kMagic.size() for every version and adds that length to every
// offset, so the three lines must stay the same length.
static_assert(kMagicV1.size() == kMagic.size() && kMagicV3.size() == kMagic.size());

// A birth time in the identity area: dots while not known.
constexpr char kBirthPending = '.';

// False for a slot that is neither whole dots nor whole hex digits.
bool ReadBirth(std::string_view slot, bool& pending, int64_t& birthNs) {
  // An all-dot slot, or an empty one, is pending and leaves birthNs as it was. Otherwise every
  // byte must be a lowercase hex digit, most significant first, so "00000000000000ff" gives 255. A
  // kBirthWidth slot fills at most 64 bits and is cast back to signed, as WriteBirthSlot cast it
  // out.
  pending = slot.find_first_not_of(kBirthPending) == std::string_view::npos;
  if (pending) return true;
  uint64_t v = 0;
  for (char c : slot) {
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (d < 0) return false;
    v = v << 4 | static_cast<uint64_t>(d);
  }
  birthNs = static_cast<int64_t>(v);
  return true;
}

// FNV-1a: enough to tell a garbled journal from a sound one.
constexpr uint64_t kChecksumStart = 0xCBF29CE484222325ull;

uint64_t ChecksumMore(uint64_t h, std::string_view part) {
  // Each byte is XORed in and then multiplied, so byte order matters. Calling this chunk by chunk
  // gives the same sum as one call over the joined text, which BodyWriter relies on.
  for (unsigned char c : part) h = (h ^ c) * 0x100000001B3ull;
  return h;
}

uint64_t Checksum(std::string_view a, std::string_view b) { return ChecksumMore(ChecksumMore(kChecksumStart, a), b); }

// Control bytes, DEL and the percent sign itself are escaped, which keeps tabs and newlines out of
// a field so Fields and LineReader can split on them.
bool NeedsEscape(unsigned char c) { return c < 0x20 || c == 0x7F || c == '%'; }

// Example: a tab in a name is written as %09 and a percent sign as %25, while UTF-8 bytes above
// 0x7F pass as they are.
void AppendEscaped(std::string& out, std::string_view bytes) {
  static const char hex[] = "0123456789ABCDEF";
  for (unsigned char c : bytes) {
    if (NeedsEscape(c)) {
      out.push_back('%');
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The inverse of AppendEscaped, and stricter: a '%' without two uppercase hex digits after it, or
// a raw byte that AppendEscaped would have escaped, makes the whole field invalid.
bool Unescape(std::string_view in, std::string& out) {
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(in[i]);
    if (c == '%') {
      if (i + 2 >= in.size()) return false;
      int hi = HexDigit(in[i + 1]), lo = HexDigit(in[i + 2]);
      if (hi < 0 || lo < 0) return false;
      out.push_back(static_cast<char>(hi * 16 + lo));
      i += 2;
    } else if (NeedsEscape(c)) {
      return false;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return true;
}

char KindChar(StepKind k) { return k == StepKind::Direct ? 'd' : k == StepKind::ToTemp ? 't' : 'f'; }

bool KindOf(std::string_view s, StepKind& k) {
  if (s == "d")
    k = StepKind::Direct;
  else if (s == "t")
    k = StepKind::ToTemp;
  else if (s == "f")
    k = StepKind::FromTemp;
  else
    return false;
  return true;
}

// Decimal only, and the whole field must be consumed: "12x", "" and, for an unsigned T, "-1" are
// all rejected.
template <class T>
bool Number(std::string_view s, T& value) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && end == s.data() + s.size();
}

// Splits a line at tabs.
std::vector<std::string_view> Fields(std::string_view line) {
  // A line with n tabs gives n + 1 fields, empty ones included: "a\tb\t" yields "a", "b" and "",
  // and an empty line yields one empty field.
  std::vector<std::string_view> fields;
  size_t start = 0;
  while (true) {
    size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return fields;
}

// Reads the lines of a journal one at a time; every line must end with "\n".
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}
  bool Next(std::string_view& line) {
    // A last line without "\n" is never returned, so a truncated journal fails at its final Next.
    // position() counts from the start of the text given to the constructor, and the callers add
    // the magic's length to it.
    size_t nl = text_.find('\n', pos_);
    if (nl == std::string_view::npos) return false;
    line = text_.substr(pos_, nl - pos_);
    pos_ = nl + 1;
    return true;
  }
  size_t position() const { return pos_; }
  bool AtEnd() const { return pos_ == text_.size(); }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

bool ReadAll(int fd, std::string& content) {
  struct stat st;
  if (fstat(fd, &st) != 0) return false;
  // The size is taken once from fstat. A read that returns 0 before that many bytes, as when the
  // file shrank, fails the whole read, and bytes added after fstat are not read.
  content.resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (done < content.size()) {
    ssize_t n = pread(fd, content.data() + done, content.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// "device:inode:size:mtime:birth" in decimal, or "-" for none. Size and
// modification time decide nothing and are not kept: written as 0, read and
// let go (older journals hold them).
void AppendIdentity(std::string& out, const FileIdentity& id) {
  if (!id.known()) {
    out += '-';
    return;
  }
  out += std::to_string(id.device) + ':' + std::to_string(id.inode) + ":0:0:" + std::to_string(id.birthNs);
}

bool ParseIdentity(std::string_view s, FileIdentity& id) {
  id = {};
  if (s == "-") return true;
  // The first four parts end at a colon and the fifth takes the rest, so a fifth colon lands in
  // the birth part and fails Number.
  std::string_view parts[5];
  for (int k = 0; k < 5; ++k) {
    size_t colon = k < 4 ? s.find(':') : s.size();
    if (colon == std::string_view::npos) return false;
    parts[k] = s.substr(0, colon);
    s.remove_prefix(k < 4 ? colon + 1 : colon);
  }
  int64_t size = 0, mtimeNs = 0;
  return Number(parts[0], id.device) && Number(parts[1], id.inode) && id.inode != 0 && Number(parts[2], size) &&
         Number(parts[3], mtimeNs) && Number(parts[4], id.birthNs);
}

// What every version's first line begins with.
constexpr std::string_view kMagicStart = "velkaro rename journal ";

}  // namespace

JournalPathProblem CheckJournalPath(const std::string& path) {
  struct stat st;
  // lstat does not follow a link, so a symbolic link at path is NotAFile even when it points at a
  // journal.
  if (lstat(path.c_str(), &st) != 0) return JournalPathProblem::None;  // missing: the run makes it
  if (!S_ISREG(st.st_mode)) return JournalPathProblem::NotAFile;
  if (st.st_size == 0) return JournalPathProblem::None;
  // O_NOFOLLOW makes the open fail if the path became a link after lstat, and O_NONBLOCK keeps the
  // open from waiting if a FIFO was put there.
  const UniqueFd fd(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd) return JournalPathProblem::NotAJournal;
  char head[kMagicStart.size()];
  size_t got = 0;
  while (got < sizeof head) {
    const ssize_t n = read(fd.get(), head + got, sizeof head - got);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  // Only the version-independent prefix is compared, so a journal of any version passes. A file
  // shorter than the prefix, or one whose read fails, is NotAJournal.
  return std::string_view(head, got) == kMagicStart ? JournalPathProblem::None : JournalPathProblem::NotAJournal;
}

bool ParseJournalFile(std::string_view text, UndoJournal& out, JournalFileAreas& areas) {
  const std::string_view magic = text.substr(0, kMagic.size());
  const bool withBirths = magic == kMagicV3;
  const bool withIdentities = magic == kMagic || withBirths;
  if (!withIdentities && magic != kMagicV1) return false;
  LineReader lines(text.substr(kMagic.size()));
  std::string_view line;
  if (!lines.Next(line)) return false;
  std::string_view countsLine = line;
  auto counts = Fields(line);
  size_t nf = 0, ni = 0, ns = 0;
  if (counts.size() != 6 || counts[0] != "folders" || counts[2] != "items" || counts[4] != "steps" ||
      !Number(counts[1], nf) || !Number(counts[3], ni) || !Number(counts[5], ns))
    return false;
  // Counts are bounded by the file's size before anything is allocated.
  if (nf > text.size() || ni > text.size() || ns > text.size()) return false;
  size_t bodyStart = kMagic.size() + lines.position();
  // The status line must hold exactly ns bytes after its tab, each '.', '+', '-' or 'u'.
  // statusOffset is the position of the first of them in the whole file.
  if (!lines.Next(line) || line.substr(0, 7) != "status\t" || line.size() != 7 + ns) return false;
  areas.statusOffset = bodyStart + 7;
  const std::string_view statuses = line.substr(7);
  for (char c : statuses)
    if (c != '.' && c != '+' && c != '-' && c != 'u') return false;
  std::string_view births;
  areas.birthsOffset = 0;
  if (withBirths) {
    // This is taken before Next advances, so it points just past "births\t". The line must then
    // hold ni slots of kBirthWidth bytes with no remainder; for example, 3 items need 48 bytes.
    areas.birthsOffset = kMagic.size() + lines.position() + 7;
    if (!lines.Next(line) || line.substr(0, 7) != "births\t" || (line.size() - 7) / kBirthWidth != ni ||
        (line.size() - 7) % kBirthWidth != 0)
      return false;
    births = line.substr(7);
  }
  size_t bodyOffset = kMagic.size() + lines.position();

  JournalBuilder j;
  j.Reserve(ni, text.size());
  std::string folder;
  for (size_t f = 0; f < nf; ++f) {
    if (!lines.Next(line)) return false;
    auto fields = Fields(line);
    if (fields.size() != 2 || fields[0] != "f" || !Unescape(fields[1], folder)) return false;
    if (folder.empty() || folder.back() != '/') return false;
    j.AddFolder(DiskPath(folder));
  }
  std::vector<FileIdentity> identities(ni);
  std::string temp, before, after;
  for (size_t i = 0; i < ni; ++i) {
    if (!lines.Next(line)) return false;
    auto fields = Fields(line);
    // Version 1 items have five fields, or six with a temp name that must then be non-empty.
    // Versions 2 and 3 always have seven: the sixth may be an empty temp, and the seventh is an
    // identity.
    const bool fieldsFit = withIdentities ? fields.size() == 7 : fields.size() == 5 || fields.size() == 6;
    uint32_t folderIndex = 0;
    if (!fieldsFit || fields[0] != "i" || !Number(fields[1], folderIndex) || folderIndex >= nf || fields[2].size() != 1)
      return false;
    char fate = fields[2][0];
    if (fate != 'm' && fate != 's' && fate != 'x' && fate != 'k') return false;
    if (!Unescape(fields[3], before) || !Unescape(fields[4], after)) return false;
    FileIdentity& identity = identities[i];
    temp.clear();
    if (fields.size() >= 6 && !Unescape(fields[5], temp)) return false;
    if (!withIdentities && fields.size() == 6 && temp.empty()) return false;
    if (withIdentities && !ParseIdentity(fields[6], identity)) return false;
    if (withBirths) {
      bool pending = false;
      if (!ReadBirth(births.substr(i * kBirthWidth, kBirthWidth), pending, identity.birthNs)) return false;
      // A slot still all dots, for an item with a known device and inode, marks that identity
      // partial with birth 0; WriteJournalFile writes the slot of such an identity as dots.
      if (pending && identity.known()) identity.birthNs = 0, identity.partial = true;
    }
    j.AddNames(before, after);
    j.AddItem(folderIndex, static_cast<ItemFate>(fate), temp);
  }
  j.SetIdentities(std::move(identities));
  for (size_t s = 0; s < ns; ++s) {
    if (!lines.Next(line)) return false;
    auto fields = Fields(line);
    JournalStep step{};
    if (fields.size() != 3 || fields[0] != "s" || !Number(fields[1], step.item) || !KindOf(fields[2], step.kind) ||
        !j.StepFits(step.item, step.kind))
      return false;
    j.AddStep(step.item, step.kind);
  }
  size_t bodyEnd = kMagic.size() + lines.position();
  // The end line must be the last line of the file: any byte after its newline fails the parse.
  if (!lines.Next(line) || !lines.AtEnd()) return false;
  uint64_t sum = 0;
  auto fields = Fields(line);
  if (fields.size() != 2 || fields[0] != "end" || fields[1].size() != 16) return false;
  auto [end, ec] = std::from_chars(fields[1].data(), fields[1].data() + 16, sum, 16);
  if (ec != std::errc() || end != fields[1].data() + 16) return false;
  // head is the magic plus the counts line with its newline, the same text BodyWriter starts its
  // sum from, so the status and births lines stay outside the sum.
  std::string_view head = text.substr(0, kMagic.size() + countsLine.size() + 1);
  if (sum != Checksum(head, text.substr(bodyOffset, bodyEnd - bodyOffset))) return false;
  out = j.Finish();
  out.statuses_.assign(statuses);
  return true;
}

namespace {

// Writes the journal's body at offset on, a chunk at a time, and sums it
// after the head it follows.
class BodyWriter {
 public:
  // The sum starts over head, so after the last Flush checksum() equals Checksum(head, body) as
  // ParseJournalFile computes it.
  BodyWriter(FileHandle& file, uint64_t offset, std::string_view head)
      : file_(file), offset_(offset), sum_(ChecksumMore(kChecksumStart, head)) {
    buffer_.reserve(kChunk + 4096);
  }
  std::string& buffer() { return buffer_; }
  // Writes only once the buffer holds at least kChunk bytes, and returns false only when that
  // write fails.
  bool FlushIfFull() { return buffer_.size() < kChunk || Flush(); }
  bool Flush() {
    if (file_.WriteAt(offset_, buffer_.data(), buffer_.size())) return false;  // an error
    sum_ = ChecksumMore(sum_, buffer_);
    offset_ += buffer_.size();
    buffer_.clear();
    return true;
  }
  uint64_t offset() const { return offset_; }
  uint64_t checksum() const { return sum_; }

 private:
  static constexpr size_t kChunk = 256 * 1024;
  FileHandle& file_;
  uint64_t offset_;
  uint64_t sum_;
  std::string buffer_;
};

}  // namespace

void WriteBirthSlot(char* slot, int64_t birthNs) {
  static const char hex[] = "0123456789abcdef";
  uint64_t v = static_cast<uint64_t>(birthNs);
  // Fills kBirthWidth lowercase hex digits from the last one backwards, so 255 becomes fourteen
  // zeros then "ff". A negative time is written as its unsigned 64-bit pattern.
  for (size_t k = kBirthWidth; k-- > 0; v >>= 4) slot[k] = hex[v & 15];
}

std::unique_ptr<FileHandle> WriteJournalFile(const std::string& path, const UndoJournal& journal,
                                             JournalFileAreas& areas) {
  const auto& folders = journal.folders;
  const auto& items = journal.items;
  const auto& identities = journal.identities;
  const auto& steps = journal.steps;
  bool withBirths = false;
  // Version 3 is written only when some identity is partial; otherwise the births line is left out
  // and version 2 is written.
  for (const FileIdentity& id : identities) withBirths = withBirths || id.partial;
  std::string statuses(steps.size(), '\0');
  for (size_t s = 0; s < steps.size(); ++s) statuses[s] = static_cast<char>(journal.status(s));
  std::string head(withBirths ? kMagicV3 : kMagic);
  head += "folders\t" + std::to_string(folders.size()) + "\titems\t" + std::to_string(items.size()) + "\tsteps\t" +
          std::to_string(steps.size()) + "\n";
  std::string statusLine = "status\t" + statuses + "\n";
  // The offsets follow the line lengths. With 3 steps the status line is 11 bytes; with two items
  // the births line holds 32 slot bytes and a newline, so the body starts 33 bytes after
  // birthsOffset.
  size_t statusOffset = head.size() + 7;
  const size_t birthsOffset = withBirths ? head.size() + statusLine.size() + 7 : 0;
  const size_t bodyOffset =
      withBirths ? birthsOffset + items.size() * kBirthWidth + 1 : head.size() + statusLine.size();

  // The identity area, a chunk at a time: known birth times, dots for the rest.
  auto writeBirths = [&](FileHandle& f) {
    std::string chunk = "births\t";
    uint64_t at = birthsOffset - chunk.size();
    for (size_t i = 0; i < items.size(); ++i) {
      const FileIdentity& id = identities[i];
      chunk.append(kBirthWidth, kBirthPending);
      // A partial identity's birth time is not yet known, so its slot stays dots until it is
      // filled in through the mapping.
      if (id.known() && !id.partial) WriteBirthSlot(chunk.data() + chunk.size() - kBirthWidth, id.birthNs);
      if (chunk.size() >= 64 * 1024 || i + 1 == items.size()) {
        if (i + 1 == items.size()) chunk += '\n';
        if (f.WriteAt(at, chunk.data(), chunk.size())) return false;  // an error
        at += chunk.size();
        chunk.clear();
      }
    }
    return true;
  };

  auto fill = [&](FileHandle& f) {
    // The births area comes first, and the head, status line and end line come last. Each write
    // goes to its own offset, so the end line lands wherever the body stopped.
    if (withBirths && !writeBirths(f)) return false;
    // The body goes out in chunks with a running checksum, so a large run's
    // journal never sits whole in memory.
    BodyWriter out(f, bodyOffset, head);
    for (const auto& folder : folders) {
      std::string& body = out.buffer();
      body += "f\t";
      AppendEscaped(body, folder.bytes());
      body += '\n';
      if (!out.FlushIfFull()) return false;
    }
    char number[24];
    for (uint32_t index = 0; index < items.size(); ++index) {
      const JournalItem& i = items[index];
      std::string& body = out.buffer();
      body += "i\t";
      body.append(number, std::to_chars(number, number + sizeof number, i.folder).ptr);
      body += '\t';
      body += static_cast<char>(i.fate);
      body += '\t';
      AppendEscaped(body, journal.Before(index));
      body += '\t';
      AppendEscaped(body, journal.After(index));
      body += '\t';
      AppendEscaped(body, journal.TempOf(index));
      body += '\t';
      AppendIdentity(body, identities[index]);
      body += '\n';
      if (!out.FlushIfFull()) return false;
    }
    for (const auto& s : steps) {
      std::string& body = out.buffer();
      body += "s\t";
      body.append(number, std::to_chars(number, number + sizeof number, s.item).ptr);
      body += '\t';
      body += KindChar(s.kind);
      body += '\n';
      if (!out.FlushIfFull()) return false;
    }
    if (!out.Flush()) return false;
    char end[32];
    int n = std::snprintf(end, sizeof end, "end\t%016llx\n", static_cast<unsigned long long>(out.checksum()));
    return !f.WriteAt(0, head.data(), head.size()) && !f.WriteAt(head.size(), statusLine.data(), statusLine.size()) &&
           !f.WriteAt(out.offset(), end, static_cast<size_t>(n));
  };
  FileResult<std::unique_ptr<FileHandle>> file =
      ReplaceBeside(path, 0600, [&](FileHandle& f) { return fill(f) ? std::error_code() : SystemError(EIO); });
  areas = {statusOffset, birthsOffset};
  return file ? std::move(*file) : nullptr;
}

JournalLoad LoadJournal(const std::string& path, UndoJournal& out) {
  out.CloseFile();
  bool writable = true;
  UniqueFd fd(open(path.c_str(), O_RDWR | O_CLOEXEC));
  if (!fd && errno == ENOENT) return JournalLoad::Missing;
  // Any failure other than a missing file falls back to read-only. A journal that then parses
  // still returns Unwritable, while one that does not parse returns Damaged.
  if (!fd) {
    writable = false;
    fd.Reset(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) return errno == ENOENT ? JournalLoad::Missing : JournalLoad::Unwritable;
  }
  std::string content;
  JournalFileAreas areas;
  UndoJournal loaded;
  if (!ReadAll(fd.get(), content) || !ParseJournalFile(content, loaded, areas)) return JournalLoad::Damaged;
  loaded.path_ = path;
  const bool attached = writable && loaded.Attach(fd.get(), areas);  // the mapping outlives the descriptor
  if (!attached) return JournalLoad::Unwritable;
  out = std::move(loaded);
  return JournalLoad::Ok;
}

JournalLock::JournalLock(const std::string& journalPath) {
  if (journalPath.empty()) {
    held_ = true;
    return;
  }
  fd_.Reset(open((journalPath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  // A lock file that cannot be made (a read-only folder) locks nothing; the
  // journal's own write then decides whether the run may start.
  if (!fd_) {
    held_ = true;
    return;
  }
  // LOCK_NB makes a lock held elsewhere fail at once instead of waiting, and the lock lasts while
  // fd_ stays open.
  held_ = flock(fd_.get(), LOCK_EX | LOCK_NB) == 0;
}

std::string JournalPathIn(const std::string& folder) { return folder + "rename-journal.txt"; }

std::string DefaultJournalPath() { return JournalPathIn(JournalDirectory()); }

}  // namespace velkaro
