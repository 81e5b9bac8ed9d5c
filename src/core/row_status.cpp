#include "core/row_status.h"

#include <cerrno>
#include <cstring>

#include "platform/codepage.h"

namespace velkaro {

const std::string& RunStatusText(RunStatus status) {
  static const std::string texts[] = {"", Gb("更名成功"), Gb("更名失败"), Gb("撤消成功"), Gb("撤消失败")};
  return texts[static_cast<int>(status)];
}

const std::string& Mp3StatusText(Mp3Status status) {
  static const std::string texts[] = {
      "",         Gb("无标签"), Gb("非MP3文件"), Gb("标签已写入"), Gb("标签写入失败"), Gb("文件名不符，未写入"),
      Gb("标签编码已转换"), Gb("标签无需转换"), Gb("有文字无法按所选编码读取，未转换")};
  return texts[static_cast<int>(status)];
}

namespace {

std::string SystemReasonText(int err) {
  switch (err) {
    case EACCES:
    case EPERM:
      return Gb("没有权限");
    case EROFS:
      return Gb("文件系统是只读的");
    case ENOENT:
      return Gb("文件已不存在");
    case EEXIST:
    case ENOTEMPTY:
      return Gb("目录中已有同名文件");
    case EBUSY:
    case ETXTBSY:
      return Gb("文件正在使用中");
    case ENAMETOOLONG:
      return Gb("文件名过长");
    case ENOSPC:
    case EDQUOT:
      return Gb("磁盘空间不足");
    case EIO:
      return Gb("磁盘读写错误");
    default:
      return Gb("系统错误：") + std::string(std::strerror(err));
  }
}

}  // namespace

std::string NameTroubleText(NameTrouble trouble, int systemError) {
  switch (trouble) {
    case NameTrouble::None:
      return "";
    case NameTrouble::EmptyName:
      return Gb("新文件名为空");
    case NameTrouble::DotName:
      return Gb("新文件名不能是“.”或“..”");
    case NameTrouble::HasSlash:
      return Gb("新文件名含有“/”或空字符");
    case NameTrouble::CutCharacter:
      return Gb("新文件名中有字符被截成两半，无法写入磁盘");
    case NameTrouble::TooLong:
      return Gb("新文件名过长，超出文件系统允许的字节数");
    case NameTrouble::NotMp3:
      return Mp3StatusText(Mp3Status::NotMp3);
    case NameTrouble::NoMp3Tag:
      return Mp3StatusText(Mp3Status::NoTag);
    case NameTrouble::DuplicateName:
      return Gb("与上面一行同一目录下的新文件名相同");
    case NameTrouble::ListedTwice:
      return Gb("同一个文件已在上面列出");
    case NameTrouble::TargetExists:
      return Gb("目录中已有同名文件，且不会被改名移开");
    case NameTrouble::FileReplaced:
      return Gb("该名称下已不是列表中的那个文件（已被移走或替换）");
    case NameTrouble::SystemError:
      return SystemReasonText(systemError);
  }
  return "";
}

}  // namespace velkaro
