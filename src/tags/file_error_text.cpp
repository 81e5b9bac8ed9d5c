/*
 * Turns error codes into wording for the user, in English or Chinese, from one table. Codes not in
 * the table fall back to the system's message or the bare number.
 */
#include "tags/file_error_text.h"

#include <cerrno>

#include "platform/codepage.h"
#include "platform/file_error.h"

namespace velkaro {
namespace {

struct Reason {
  std::error_code error;
  const char* english;
  const char* chinese;
};

// Searched in order by error_code equality, which compares both category and value. A FileErrc and
// an errno with the same number therefore never match each other.
const Reason kReasons[] = {
    {SystemError(EACCES), "permission denied", "权限不足"},
    {SystemError(EPERM), "operation not permitted", "不允许的操作"},
    {SystemError(EROFS), "read-only file system", "只读文件系统"},
    {SystemError(ENOSPC), "disk full", "磁盘已满"},
    {SystemError(EDQUOT), "disk quota exceeded", "超出磁盘配额"},
    {SystemError(ENOENT), "no such file", "文件不存在"},
    {SystemError(EISDIR), "not a regular file", "不是普通文件"},
    {make_error_code(FileErrc::NotRegularFile), "not a regular file", "不是普通文件"},
    {make_error_code(FileErrc::DamagedTagSize), "the ID3v2 tag's size field is damaged", "ID3v2标签的大小字段已损坏"},
    {make_error_code(FileErrc::BackupLeft), "a backup copy of an earlier save is still there", "上次保存留下的备份文件仍在"},
    {SystemError(ETXTBSY), "file busy", "文件正被使用"},
    {SystemError(EIO), "input/output error", "读写错误"},
};

const Reason* ReasonFor(std::error_code error) {
  for (const Reason& r : kReasons)
    if (r.error == error) return &r;
  return nullptr;
}

}  // namespace

std::string FileErrorText(std::error_code error) {
  if (const Reason* r = ReasonFor(error)) return r->english;
  // An empty error code reads as "unknown error" here but as code 0 in the Chinese text.
  return error ? error.message() : std::string("unknown error");
}

std::string FileErrorTextGb(std::error_code error) {
  if (const Reason* r = ReasonFor(error)) return Gb(r->chinese);
  return Gb("错误代码 ") + std::to_string(error.value());
}

}  // namespace velkaro
