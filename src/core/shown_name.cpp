/*
 * Turns a name's bytes into what the list shows. A name that ReadLegacyText does not take as
 * legacy passes through unchanged. A legacy name becomes its reading, marked with the code page
 * used (or as unknown bytes) in the cell, and gets an explaining tooltip.
 */
#include "core/shown_name.h"

#include "platform/codepage.h"
#include "platform/disk_name_text.h"

namespace velkaro {

std::string ShownNameCell(std::string_view text) {
  const std::optional<LegacyReading> reading = ReadLegacyText(text);
  if (!reading) return std::string(text);
  const std::string mark = reading->unreadable ? Gb("编码不明") : CodePageLabel(reading->page);
  return reading->shown.bytes() + Gb(" 〔") + mark + Gb("〕");
}

std::string ReadableName(std::string_view text) {
  std::optional<LegacyReading> reading = ReadLegacyText(text);
  return reading ? std::move(reading->shown).bytes() : std::string(text);
}

std::string LegacyNameTip(std::string_view text) {
  const std::optional<LegacyReading> reading = ReadLegacyText(text);
  if (!reading) return {};
  const std::string how = reading->unreadable ? Gb("有的字节无法读出，显示为 \\xNN")
                                              : Gb("按 ") + CodePageLabel(reading->page) + Gb(" 读出显示");
  return Gb("旧编码的文件名（不是 UTF-8）：") + how +
         Gb("。改名时磁盘上的字节保持原样；“文件名编码”页可把它转换为 UTF-8。");
}

}  // namespace velkaro
