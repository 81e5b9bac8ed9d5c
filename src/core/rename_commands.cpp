#include "core/rename_commands.h"

#include "platform/codepage.h"

namespace velkaro {

std::string UndoQuestionText() { return Gb("是否真的撤消上一次操作？"); }

std::string QuestionTitle() { return Gb("询问："); }

std::string JournalBusyText() { return Gb("另一个更名操作正在使用撤消记录，请等它结束后再试。本次没有改动任何文件。"); }

std::string JournalUnwritableText() { return Gb("无法写入撤消记录，本次没有改动任何文件。"); }

}  // namespace velkaro
