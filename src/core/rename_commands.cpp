/*
 * Fixed GB18030 texts for the undo question and for runs refused before any file moved.
 */
#include "core/rename_commands.h"

#include "platform/codepage.h"

namespace velkaro {

std::string UndoQuestionText() { return Gb("是否真的撤消上一次操作？"); }

std::string JournalBusyText() { return Gb("另一个更名操作正在使用撤消记录，请等它结束后再试。本次没有改动任何文件。"); }

std::string JournalUnwritableText() { return Gb("无法写入撤消记录，本次没有改动任何文件。"); }

// Any problem other than NotAFile gets the text about another file at that path.
std::string JournalRefusedText(JournalPathProblem problem) {
  if (problem == JournalPathProblem::NotAFile)
    return Gb("撤消记录的位置不是普通文件（是目录、链接或设备），本次没有改动任何文件。");
  return Gb("撤消记录的位置已有别的文件（不是本程序的撤消记录），为免覆盖它，本次没有改动任何文件。");
}

}  // namespace velkaro
