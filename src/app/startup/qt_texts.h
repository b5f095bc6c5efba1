#pragma once

class QCoreApplication;
class QTranslator;

// Qt's own texts (the Yes, No, Cancel and OK of message boxes and button boxes, the standard dialogs)
// in Japanese, as the rest of the program is, whatever the desktop's language. The installed translator
// (owned by the application), or null when the translation is not installed: those texts then stay
// in English.
QTranslator* InstallJapaneseQtTexts(QCoreApplication& application);
