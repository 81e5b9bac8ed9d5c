#pragma once

namespace velkaro {

// Qt's own texts (the buttons of message boxes, the colour and font dialogs)
// in Chinese like the rest of the program, whatever the desktop's language.
// Without the translation files installed they stay in English.
void LoadQtChineseTexts();

}  // namespace velkaro
