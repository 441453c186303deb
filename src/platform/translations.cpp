#include "platform/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace tp {

namespace {

// Built into the program from translations/*.ts.
const QString kFolder = QStringLiteral(":/typarium/i18n");

std::unique_ptr<QTranslator> g_program, g_qt;
QString g_language;

void drop() {
  for (auto* t : {&g_program, &g_qt})
    if (*t) {
      QCoreApplication::removeTranslator(t->get());
      t->reset();
    }
  g_language.clear();
}

}  // namespace

void loadTranslations(const QLocale& locale) {
  loadTranslations(locale.uiLanguages());
}

void loadTranslations(const QStringList& languages) {
  if (!QCoreApplication::instance()) return;
  drop();
  for (QString language : languages) {
    language.replace(u'-', u'_');
    // English, the source, or the C locale: nothing to load, and no later language either.
    if (language == QLatin1String("C") || language == QLatin1String("POSIX") ||
        language.section(u'_', 0, 0) == QLatin1String("en"))
      return;
    // "de_AT" finds "de" when there is no "de_AT".
    for (const QString& name : {language, language.section(u'_', 0, 0)}) {
      auto program = std::make_unique<QTranslator>();
      if (!program->load(QStringLiteral("typarium_") + name, kFolder)) continue;
      g_program = std::move(program);
      QCoreApplication::installTranslator(g_program.get());
      auto qt = std::make_unique<QTranslator>();
      if (qt->load(QStringLiteral("qtbase_") + name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        g_qt = std::move(qt);
        QCoreApplication::installTranslator(g_qt.get());
      }
      g_language = name.section(u'_', 0, 0);
      return;
    }
  }
}

QString loadedLanguage() {
  return g_language;
}

}  // namespace tp
