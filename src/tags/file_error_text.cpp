#include "tags/file_error_text.h"

#include <cerrno>
#include <cstring>

#include "platform/codepage.h"
#include "platform/file_layer.h"

namespace velkaro {
namespace {

struct Reason {
  int err;
  const char* english;
  const char* chinese;
};

constexpr Reason kReasons[] = {
    {EACCES, "permission denied", "权限不足"},
    {EPERM, "operation not permitted", "不允许的操作"},
    {EROFS, "read-only file system", "只读文件系统"},
    {ENOSPC, "disk full", "磁盘已满"},
    {EDQUOT, "disk quota exceeded", "超出磁盘配额"},
    {ENOENT, "no such file", "文件不存在"},
    {EISDIR, "not a regular file", "不是普通文件"},
    {ENOTREG_ERROR, "not a regular file", "不是普通文件"},
    {EBADSIZE_ERROR, "the ID3v2 tag's size field is damaged", "ID3v2标签的大小字段已损坏"},
    {EEXIST, "a backup copy of an earlier save is still there", "上次保存留下的备份文件仍在"},
    {ETXTBSY, "file busy", "文件正被使用"},
    {EIO, "input/output error", "读写错误"},
};

}  // namespace

std::string FileErrorText(int err) {
  for (const Reason& r : kReasons)
    if (r.err == err) return r.english;
  return err > 0 && err < 1000 ? std::string(std::strerror(err)) : std::string("unknown error");
}

std::string FileErrorTextGb(int err) {
  for (const Reason& r : kReasons)
    if (r.err == err) return Gb(r.chinese);
  return Gb("错误代码 ") + std::to_string(err);
}

}  // namespace velkaro
