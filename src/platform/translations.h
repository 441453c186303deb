#pragma once
// The program's texts in the user's language: the window, its dialogs and messages, the
// command line's help. English is the source and needs no translation; a language the
// program has no translation of shows English.
#include <QLocale>

namespace tp {

// Installs the translation for the first of the user's languages (LANGUAGE, else LC_ALL,
// LC_MESSAGES, LANG) that is English or has one, with Qt's own (the standard buttons) in
// the same language; an earlier one goes. Needs the application object.
void loadTranslations(const QLocale& locale = QLocale::system());
// The same for a list of languages, the first preferred ("de_AT", "fr", "en-US", "C").
void loadTranslations(const QStringList& languages);
// The language loaded ("de", "fr"), empty for English.
QString loadedLanguage();

}  // namespace tp
