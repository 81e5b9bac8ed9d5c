/*
 * Defaults are the member initialisers plus the font name, converted by Gb.
 */
#include "core/app_settings.h"

#include "platform/codepage.h"

namespace velkaro {

AppSettings AppSettings::Defaults() {
  AppSettings s;
  s.fontName = Gb("宋体");
  return s;
}

}  // namespace velkaro
