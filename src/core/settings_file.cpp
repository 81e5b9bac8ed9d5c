/*
 * Reads and writes config.ini: the settings' keys in four sections and the window's place in its
 * own section, all under GB18030 names built once in Keys. Loading turns each key's text back into
 * a value. The default, formatted the same way, is the fallback, so a missing key reads back as
 * its default. Saving formats every value into an IniDocument loaded from the same path and writes
 * it once. Both refuse a path that CheckSettingsPath objects to, and SettingsUnsavedText turns
 * that check's answer into a message for the user.
 */
#include "core/settings_file.h"

#include "platform/codepage.h"
#include "platform/disk_name_text.h"
#include "platform/file_system.h"
#include "platform/ini_file.h"
#include "platform/settings_path.h"
#include "text/numbers.h"

namespace velkaro {
namespace {

struct Keys {
  std::string preview = Gb("预览选项"), autoPreview = Gb("自动预览"), previewAll = Gb("全部预览"),
              previewCount = Gb("预览数量");
  std::string colour = Gb("颜色"), background = Gb("背景颜色"), text = Gb("字体颜色");
  std::string font = Gb("字体"), fontName = Gb("字体名称"), fontSize = Gb("字体大小"), fontStyle = Gb("字体样式");
  std::string on = Gb("开"), off = Gb("关");
  std::string styles[4] = {Gb("常规"), Gb("粗体"), Gb("斜体"), Gb("粗斜体")};  // index: StyleIndex
  std::string tags = Gb("MP3标签"), tagText = Gb("标签文字编码");
  std::string window = Gb("窗口"), left = Gb("左"), top = Gb("上"), width = Gb("宽"), height = Gb("高"),
              columns = Gb("列宽");
};

// One Keys serves the whole program and is built on first use, so each Gb conversion of a key name
// happens only once.
const Keys& K() {
  static const Keys keys;
  return keys;
}

// Bold is bit 0 and italic is bit 1, so bold and italic together gives 3, the fourth style name.
int StyleIndex(int32_t bold, int32_t italic) { return (bold ? 1 : 0) + (italic ? 2 : 0); }

// Only 1 is written as on; any other value is written as off.
const std::string& OnOff(int32_t value) { return value == 1 ? K().on : K().off; }

// A colour is kept as the signed decimal of its 32 bits.
std::string ColourText(uint32_t colour) { return DecimalText(static_cast<int32_t>(colour)); }

}  // namespace

// A folder ending in '/' takes the file name as is, and any other folder gets a '/' first. So
// "/a/b" and "/a/b/" both give "/a/b/config.ini".
std::string ConfigPath(const std::string& settingsFolder) {
  if (!settingsFolder.empty() && settingsFolder.back() == '/') return settingsFolder + "config.ini";
  return settingsFolder + "/config.ini";
}

namespace {

AppSettings SettingsIn(const IniDocument& ini) {
  const AppSettings d = AppSettings::Defaults();
  if (!ini.existed()) return d;
  const Keys& k = K();
  AppSettings s = d;
  // Only the exact on text reads as 1; any other text, such as a misspelt value, reads as 0.
  s.automaticPreview = ini.Read(k.preview, k.autoPreview, OnOff(d.automaticPreview)) == k.on ? 1 : 0;
  s.previewAll = ini.Read(k.preview, k.previewAll, OnOff(d.previewAll)) == k.on ? 1 : 0;
  s.previewCount = TextToInteger(ini.Read(k.preview, k.previewCount, DecimalText(d.previewCount)));
  s.backgroundColour =
      static_cast<uint32_t>(TextToInteger(ini.Read(k.colour, k.background, ColourText(d.backgroundColour))));
  s.textColour = static_cast<uint32_t>(TextToInteger(ini.Read(k.colour, k.text, ColourText(d.textColour))));
  s.fontName = ini.Read(k.font, k.fontName, d.fontName);
  s.fontSize = TextToInteger(ini.Read(k.font, k.fontSize, DecimalText(d.fontSize)));
  // A style of no known name is the default style.
  const std::string style = ini.Read(k.font, k.fontStyle, k.styles[StyleIndex(d.bold, d.italic)]);
  // If no style name matches, bold and italic keep their defaults. A match splits i back into its
  // bits: 2 gives bold 0 and italic 1.
  for (int i = 0; i < 4; ++i) {
    if (style == k.styles[i]) {
      s.bold = i & 1;
      s.italic = i >> 1;
    }
  }
  // A code page of no known name reads automatically.
  const std::string page = ini.Read(k.tags, k.tagText, CodePageLabel(d.tagTextCodePage));
  // A label that matches no code page leaves the default in place.
  for (CodePage p : AllCodePages())
    if (page == CodePageLabel(p)) s.tagTextCodePage = p;
  return s;
}

void PutSettings(IniDocument& ini, const AppSettings& s) {
  const Keys& k = K();
  ini.Set(k.preview, k.autoPreview, OnOff(s.automaticPreview));
  ini.Set(k.preview, k.previewAll, OnOff(s.previewAll));
  ini.Set(k.preview, k.previewCount, DecimalText(s.previewCount));
  ini.Set(k.colour, k.background, ColourText(s.backgroundColour));
  ini.Set(k.colour, k.text, ColourText(s.textColour));
  ini.Set(k.font, k.fontName, s.fontName);
  ini.Set(k.font, k.fontSize, DecimalText(s.fontSize));
  ini.Set(k.font, k.fontStyle, k.styles[StyleIndex(s.bold, s.italic)]);
  ini.Set(k.tags, k.tagText, CodePageLabel(s.tagTextCodePage));
}

void PutWindowPlace(IniDocument& ini, const WindowPlace& place) {
  const Keys& k = K();
  std::string widths;
  // Joins the widths with commas and no trailing comma, so {150, 200} gives "150,200".
  for (int32_t w : place.columnWidths) widths += (widths.empty() ? "" : ",") + DecimalText(w);
  ini.Set(k.window, k.left, DecimalText(place.x));
  ini.Set(k.window, k.top, DecimalText(place.y));
  ini.Set(k.window, k.width, DecimalText(place.width));
  ini.Set(k.window, k.height, DecimalText(place.height));
  ini.Set(k.window, k.columns, widths);
}

WindowPlace WindowPlaceIn(const IniDocument& ini) {
  const WindowPlace d;
  WindowPlace place;
  if (!ini.existed()) return place;
  const Keys& k = K();
  place.x = TextToInteger(ini.Read(k.window, k.left, DecimalText(d.x)));
  place.y = TextToInteger(ini.Read(k.window, k.top, DecimalText(d.y)));
  place.width = TextToInteger(ini.Read(k.window, k.width, DecimalText(d.width)));
  place.height = TextToInteger(ini.Read(k.window, k.height, DecimalText(d.height)));
  // The position counts only with a positive width and height. Otherwise everything read here,
  // column widths included, is thrown away at the end.
  place.known = place.width > 0 && place.height > 0;
  // "150,150,200,100,100": one width per column; anything else is skipped.
  const std::string widths = ini.Read(k.window, k.columns, "");
  size_t start = 0;
  while (start < widths.size()) {
    size_t comma = widths.find(',', start);
    if (comma == std::string::npos) comma = widths.size();
    const int32_t w = TextToInteger(widths.substr(start, comma - start));
    // Non-positive pieces are dropped, so "150,-5,200" gives two widths. A trailing comma ends the
    // loop without adding a piece.
    if (w > 0) place.columnWidths.push_back(w);
    start = comma + 1;
  }
  if (!place.known) place = WindowPlace();
  return place;
}

}  // namespace

SettingsFile LoadSettingsFile(const std::string& path) {
  // Something else under the name (a pipe would not even answer) reads as no file.
  if (!IsExistingFile(path) || CheckSettingsPath(path, SettingsKind::Ini) != SettingsPathProblem::None)
    return {AppSettings::Defaults(), {}};
  const IniDocument ini(path);
  return {SettingsIn(ini), WindowPlaceIn(ini)};
}

bool SaveSettingsFile(const std::string& path, const AppSettings& settings, const std::optional<WindowPlace>& place) {
  if (CheckSettingsPath(path, SettingsKind::Ini) != SettingsPathProblem::None) return false;
  // The constructor loads what the file already holds, so sections and keys not set below are
  // written back unchanged.
  IniDocument ini(path);
  PutSettings(ini, settings);
  if (place) PutWindowPlace(ini, *place);
  return ini.Save();
}

std::string SettingsUnsavedText(const std::string& path) {
  const std::string shown = TextOfDiskPath(DiskPath(path)).bytes();
  switch (CheckSettingsPath(path, SettingsKind::Ini)) {
    case SettingsPathProblem::NotAFile:
      return Gb("设置没有保存：") + shown + Gb(" 不是普通文件（是目录、链接或设备），本程序不会写入它。");
    case SettingsPathProblem::NotOurs:
      return Gb("设置没有保存：") + shown + Gb(" 已有别的内容（不是本程序的设置文件），为免覆盖它，本程序不会写入它。");
    // If the check finds no problem with the path, the write itself failed, and the message after
    // the switch says so.
    case SettingsPathProblem::None:
      break;
  }
  return Gb("设置没有保存：无法写入 ") + shown + Gb("（目录不可写或磁盘已满）。");
}

}  // namespace velkaro
