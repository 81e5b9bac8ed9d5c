/*
 * Maps each row outcome and trouble to the words shown for it (GB18030) and, for a trouble, to a
 * stable English code. Status texts sit in arrays indexed by the enum's value. Trouble texts and
 * codes come from one table in NameTrouble order. SystemError is the exception: it looks up its
 * errno in a second table and falls back to the system's own message. The same tables feed the
 * manual page's full list of codes.
 */
#include "core/row_status.h"

#include <cerrno>
#include <cstring>
#include <iterator>

#include "platform/codepage.h"

namespace velkaro {

const std::string& RunStatusText(RunStatus status) {
  // Built once on the first call, so the returned reference stays valid for the program's life.
  // The entries follow RunStatus order, so the cast picks the right text.
  static const std::string texts[] = {"", Gb("更名成功"), Gb("更名失败"), Gb("撤消成功"), Gb("撤消失败")};
  return texts[static_cast<int>(status)];
}

const std::string& Mp3StatusText(Mp3Status status) {
  // There are thirteen texts, one per Mp3Status value in declaration order, so a new status needs
  // its text added here at the same position.
  static const std::string texts[] = {
      "",         Gb("无标签"), Gb("非MP3文件"), Gb("标签已写入"), Gb("标签写入失败"), Gb("文件名不符，未写入"),
      Gb("标签编码已转换"), Gb("标签无需转换"), Gb("有文字无法按所选编码读取，未转换"), Gb("标签已简繁转换"),
      Gb("拼音排序已写入"), Gb("无需写入拼音排序"), Gb("无ID3v2标签，未写入")};
  return texts[static_cast<int>(status)];
}

namespace {

// Every reason a row can give, with its code for scripts (velkaro-cli's
// JSON rows): stable English words that do not change when the text does.
struct TroubleReason {
  NameTrouble trouble;
  const char* text;  // UTF-8 here, GB18030 when given out
  const char* code;
};
// In NameTrouble order; SystemError's texts and codes come from the system's reasons below.
constexpr TroubleReason kTroubleReasons[] = {
    {NameTrouble::None, "", ""},
    {NameTrouble::EmptyName, "新文件名为空", "empty-name"},
    {NameTrouble::DotName, "新文件名不能是“.”或“..”", "dot-name"},
    {NameTrouble::HasSlash, "新文件名含有“/”或空字符", "slash-in-name"},
    {NameTrouble::CutCharacter, "新文件名中有字符被截成两半，无法写入磁盘", "cut-character"},
    {NameTrouble::TooLong, "新文件名过长，超出文件系统允许的字节数", "name-too-long"},
    {NameTrouble::NotMp3, "非MP3文件", "not-mp3"},
    {NameTrouble::NoMp3Tag, "无标签", "no-mp3-tag"},
    {NameTrouble::DuplicateName, "与上面一行同一目录下的新文件名相同", "duplicate-name"},
    {NameTrouble::ListedTwice, "同一个文件已在上面列出", "listed-twice"},
    {NameTrouble::TargetExists, "目录中已有同名文件，且不会被改名移开", "target-exists"},
    {NameTrouble::FileReplaced, "该名称下已不是列表中的那个文件（已被移走或替换）", "file-replaced"},
    {NameTrouble::SystemError, "", ""},
    {NameTrouble::NoReading, "所选的编码读不出这个文件名，未转换", "no-reading"},
    {NameTrouble::RegexLimit, "正则表达式超出匹配限制", "regex-match-limit"},
    {NameTrouble::OwnFile, "本程序自己的文件（撤消记录、其锁或设置文件），不改名", "own-file"},
    {NameTrouble::NotReached, "未执行：上次更名在此之前中断", "not-reached"},
    {NameTrouble::NotRenamed, "上次更名未改动此文件，无可撤消", "not-renamed"},
};
// Compilation fails if a NameTrouble value is added without a row here, so indexing the table by
// the enum cannot run off its end.
static_assert(std::size(kTroubleReasons) == static_cast<size_t>(NameTrouble::NotRenamed) + 1);
// Checks that every row sits at the index of its own trouble, so
// kTroubleReasons[static_cast<int>(t)] is always t's row.
static_assert([] {
  for (size_t i = 0; i < std::size(kTroubleReasons); ++i)
    if (static_cast<size_t>(kTroubleReasons[i].trouble) != i) return false;
  return true;
}());

struct SystemReason {
  int errors[2];  // errno values; 0 fills
  const char* text;
  const char* code;
};
constexpr SystemReason kSystemReasons[] = {
    {{EACCES, EPERM}, "没有权限", "permission-denied"},
    {{EROFS, 0}, "文件系统是只读的", "read-only-file-system"},
    {{ENOENT, 0}, "文件已不存在", "file-gone"},
    {{EEXIST, ENOTEMPTY}, "目录中已有同名文件", "name-exists"},
    {{EBUSY, ETXTBSY}, "文件正在使用中", "file-busy"},
    {{ENAMETOOLONG, 0}, "文件名过长", "system-name-too-long"},
    {{ENOSPC, EDQUOT}, "磁盘空间不足", "disk-full"},
    {{EIO, 0}, "磁盘读写错误", "io-error"},
};
// Any other error: "系统错误：" and the system's own words.
constexpr const char* kOtherSystemErrorCode = "system-error";

const SystemReason* SystemReasonOf(int err) {
  for (const SystemReason& r : kSystemReasons)
    if (err != 0 && (r.errors[0] == err || r.errors[1] == err)) return &r;
  return nullptr;
}

}  // namespace

std::string NameTroubleText(NameTrouble trouble, int systemError) {
  if (trouble != NameTrouble::SystemError) return Gb(kTroubleReasons[static_cast<int>(trouble)].text);
  if (const SystemReason* r = SystemReasonOf(systemError)) return Gb(r->text);
  // An errno with no row in kSystemReasons is shown as the generic prefix followed by strerror's
  // words for it.
  return Gb("系统错误：") + std::string(std::strerror(systemError));
}

const char* NameTroubleCode(NameTrouble trouble, int systemError) {
  if (trouble != NameTrouble::SystemError) return kTroubleReasons[static_cast<int>(trouble)].code;
  const SystemReason* r = SystemReasonOf(systemError);
  return r ? r->code : kOtherSystemErrorCode;
}

std::vector<ReasonCode> AllReasonCodes() {
  std::vector<ReasonCode> codes;
  for (const TroubleReason& r : kTroubleReasons)
    if (*r.code) codes.push_back({r.code, Gb(r.text)});
  for (const SystemReason& r : kSystemReasons) codes.push_back({r.code, Gb(r.text)});
  codes.push_back({kOtherSystemErrorCode, Gb("系统错误：")});
  return codes;
}

}  // namespace velkaro
