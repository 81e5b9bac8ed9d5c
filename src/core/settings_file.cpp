#include "core/settings_file.h"

#include "text/numbers.h"
#include "platform/codepage.h"
#include "platform/file_system.h"
#include "platform/ini_file.h"

namespace velkaro {
namespace {

struct Keys {
  std::string preview = Gb("预览选项"), autoPreview = Gb("自动预览"), previewAll = Gb("全部预览"),
              previewCount = Gb("预览数量");
  std::string colour = Gb("颜色"), background = Gb("背景颜色"), text = Gb("字体颜色");
  std::string font = Gb("字体"), fontName = Gb("字体名称"), fontSize = Gb("字体大小"), fontStyle = Gb("字体样式");
  std::string on = Gb("开"), off = Gb("关");
  std::string styles[4] = {Gb("常规"), Gb("粗体"), Gb("斜体"), Gb("粗斜体")};  // index bold + 2 * italic
  std::string songti = Gb("宋体");
  std::string window = Gb("窗口"), left = Gb("左"), top = Gb("上"), width = Gb("宽"), height = Gb("高"),
              columns = Gb("列宽");
};

const Keys& K() {
  static const Keys keys;
  return keys;
}

}  // namespace

std::string ConfigPath(const std::string& settingsFolder) {
  if (!settingsFolder.empty() && settingsFolder.back() == '/') return settingsFolder + "config.ini";
  return settingsFolder + "/config.ini";
}

AppSettings LoadSettings(const std::string& path) {
  AppSettings s = AppSettings::Defaults();
  if (!IsExistingFile(path)) return s;
  const Keys& k = K();
  IniFile ini(path);
  s.automaticPreview = ini.Read(k.preview, k.autoPreview, k.off) == k.on ? 1 : 0;
  s.previewAll = ini.Read(k.preview, k.previewAll, k.off) == k.on ? 1 : 0;
  s.previewCount = TextToInteger(ini.Read(k.preview, k.previewCount, "10"));
  s.backgroundColour = static_cast<uint32_t>(TextToInteger(ini.Read(k.colour, k.background, "8429696")));
  s.textColour = static_cast<uint32_t>(TextToInteger(ini.Read(k.colour, k.text, "8388608")));
  s.fontName = ini.Read(k.font, k.fontName, k.songti);
  s.fontSize = TextToInteger(ini.Read(k.font, k.fontSize, "10"));
  std::string style = ini.Read(k.font, k.fontStyle, k.styles[0]);
  s.bold = s.italic = 0;
  for (int i = 0; i < 4; ++i) {
    if (style == k.styles[i]) {
      s.bold = i & 1;
      s.italic = i >> 1;
    }
  }
  return s;
}

bool SaveSettings(const std::string& path, const AppSettings& s) {
  const Keys& k = K();
  IniFile ini(path);
  bool ok = true;
  ok &= ini.Write(k.preview, k.autoPreview, s.automaticPreview == 1 ? k.on : k.off);
  ok &= ini.Write(k.preview, k.previewAll, s.previewAll == 1 ? k.on : k.off);
  ok &= ini.Write(k.preview, k.previewCount, DecimalText(s.previewCount));
  ok &= ini.Write(k.colour, k.background, DecimalText(static_cast<int32_t>(s.backgroundColour)));
  ok &= ini.Write(k.colour, k.text, DecimalText(static_cast<int32_t>(s.textColour)));
  ok &= ini.Write(k.font, k.fontName, s.fontName);
  ok &= ini.Write(k.font, k.fontSize, DecimalText(s.fontSize));
  ok &= ini.Write(k.font, k.fontStyle, k.styles[(s.bold ? 1 : 0) + (s.italic ? 2 : 0)]);
  return ok;
}

WindowPlace LoadWindowPlace(const std::string& path) {
  WindowPlace place;
  if (!IsExistingFile(path)) return place;
  const Keys& k = K();
  IniFile ini(path);
  place.x = TextToInteger(ini.Read(k.window, k.left, "0"));
  place.y = TextToInteger(ini.Read(k.window, k.top, "0"));
  place.width = TextToInteger(ini.Read(k.window, k.width, "0"));
  place.height = TextToInteger(ini.Read(k.window, k.height, "0"));
  place.known = place.width > 0 && place.height > 0;
  // "150,150,200,100,100": one width per column; anything else is skipped.
  const std::string widths = ini.Read(k.window, k.columns, "");
  size_t start = 0;
  while (start < widths.size()) {
    size_t comma = widths.find(',', start);
    if (comma == std::string::npos) comma = widths.size();
    const int32_t w = TextToInteger(widths.substr(start, comma - start));
    if (w > 0) place.columnWidths.push_back(w);
    start = comma + 1;
  }
  if (!place.known) place = WindowPlace();
  return place;
}

bool SaveWindowPlace(const std::string& path, const WindowPlace& place) {
  const Keys& k = K();
  IniFile ini(path);
  std::string widths;
  for (int32_t w : place.columnWidths) widths += (widths.empty() ? "" : ",") + DecimalText(w);
  bool ok = true;
  ok &= ini.Write(k.window, k.left, DecimalText(place.x));
  ok &= ini.Write(k.window, k.top, DecimalText(place.y));
  ok &= ini.Write(k.window, k.width, DecimalText(place.width));
  ok &= ini.Write(k.window, k.height, DecimalText(place.height));
  ok &= ini.Write(k.window, k.columns, widths);
  return ok;
}

}  // namespace velkaro
