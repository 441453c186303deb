// The translations: every text of each language's file is translated, keeps its letter
// (one & where the English has one, none where it has none), its placeholders and its line
// breaks; the program shows them for the user's language, and English without one.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include "app/cmdline.h"
#include "platform/translations.h"
#include "testenv.h"

namespace {

const QString kTranslations = QStringLiteral(TYPARIUM_SOURCE_DIR "/translations/");

struct Message {
  QString context, source, translation;
  bool finished = true;
};

std::vector<Message> readTs(const QString& path) {
  std::vector<Message> out;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return out;
  QXmlStreamReader xml(&f);
  QString context;
  Message m;
  // lupdate writes a carriage return as <byte value="xd"/>.
  auto readText = [&xml] {
    QString text;
    while (!xml.atEnd()) {
      xml.readNext();
      if (xml.isCharacters()) text += xml.text();
      else if (xml.isStartElement() && xml.name() == QLatin1String("byte")) text += QChar(13);
      else if (xml.isEndElement() && xml.name() != QLatin1String("byte")) break;
    }
    return text;
  };
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    if (xml.name() == QLatin1String("name")) context = xml.readElementText();
    else if (xml.name() == QLatin1String("source")) {
      m = Message{context, readText(), {}, true};
    } else if (xml.name() == QLatin1String("translation")) {
      m.finished = xml.attributes().value(QLatin1String("type")).isEmpty();
      m.translation = readText();
      out.push_back(m);
    }
  }
  return out;
}

int mnemonics(const QString& s) {
  return int(QString(s).replace(QLatin1String("&&"), QString()).count(u'&'));
}

QStringList placeholders(const QString& s) {
  QStringList found;
  static const QRegularExpression re(QStringLiteral("%[0-9]+|%d|%n"));
  for (auto it = re.globalMatch(s); it.hasNext();) found << it.next().captured();
  found.sort();
  return found;
}

}  // namespace

TEST(Translations, EveryTextOfEveryLanguageIsTranslatedWithItsLetterAndPlaceholders) {
  const QStringList files = QDir(kTranslations).entryList({QStringLiteral("typarium_*.ts")}, QDir::Files);
  ASSERT_TRUE(files.contains("typarium_de.ts") && files.contains("typarium_fr.ts")) << files.join(' ').toStdString();
  for (const QString& file : files) {
    const std::vector<Message> messages = readTs(kTranslations + file);
    EXPECT_GT(messages.size(), 200u) << file.toStdString();
    for (const Message& m : messages) {
      const std::string where = (file + " " + m.context + ": " + m.source.left(60)).toStdString();
      EXPECT_TRUE(m.finished && !m.translation.isEmpty()) << where;
      EXPECT_EQ(mnemonics(m.translation), mnemonics(m.source)) << where;
      EXPECT_EQ(placeholders(m.translation), placeholders(m.source)) << where;
      // The line breaks of a message (the help is a text of its own, wrapped anew).
      if (m.source.count(u'\n') < 3) EXPECT_EQ(m.translation.count(u'\n'), m.source.count(u'\n')) << where;
      EXPECT_EQ(m.translation.count(QChar(13)), m.source.count(QChar(13))) << where;
    }
  }
}

// The user's first language that the program has wins; English, the C locale, or a
// language without a translation show the English source.
TEST(Translations, TheFirstOfTheUsersLanguagesThatTheProgramHas) {
  const struct {
    const char* languages;
    const char* loaded;
  } cases[] = {{"de", "de"},        {"fr-CA", "fr"}, {"de_AT:fr", "de"}, {"it:fr:de", "fr"},
               {"de-Latn-DE", "de"}, {"en:de", ""},   {"en-GB:fr", ""},   {"C", ""},
               {"it", ""},          {"", ""}};
  for (const auto& c : cases) {
    tp::loadTranslations(QString::fromLatin1(c.languages).split(u':', Qt::SkipEmptyParts));
    EXPECT_EQ(tp::loadedLanguage(), QString::fromLatin1(c.loaded)) << c.languages;
  }
  tp::loadTranslations(QLocale::c());
  EXPECT_EQ(tp::loadedLanguage(), QString());
}

// The command line's help in the user's language, from the program itself.
TEST(Translations, TheHelpOfTheProgramInTheUsersLanguage) {
  const struct {
    const char* language;
    const char* firstLine;
  } cases[] = {{"", "Usage: typarium [FONTFILE]"},
               {"de", "Aufruf: typarium [SCHRIFTDATEI]"},
               {"fr", "Usage : typarium [FICHIER_DE_POLICE]"}};
  for (const auto& c : cases) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (*c.language) env.insert("LANGUAGE", c.language);
    p.setProcessEnvironment(env);
    p.start(TYPARIUM_BUILD_DIR "/typarium", {"--help"});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(out.section('\n', 0, 0), QString::fromUtf8(c.firstLine)) << c.language;
  }
}

// The desktop entry and the AppStream data speak every language the window speaks.
TEST(Translations, DesktopEntryAndAppStreamDataInEveryLanguage) {
  QFile entry(QStringLiteral(TYPARIUM_SOURCE_DIR "/data/org.typarium.Typarium.desktop.in"));
  QFile meta(QStringLiteral(TYPARIUM_SOURCE_DIR "/data/org.typarium.Typarium.metainfo.xml"));
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly) && meta.open(QIODevice::ReadOnly));
  const QString desktop = QString::fromUtf8(entry.readAll());
  const QString appstream = QString::fromUtf8(meta.readAll());
  for (const char* language : {"de", "fr"}) {
    for (const char* key : {"Name", "GenericName", "Comment", "Keywords"}) {
      const QRegularExpression line(QStringLiteral("^%1\\[%2\\]=.+$").arg(key, language),
                                    QRegularExpression::MultilineOption);
      EXPECT_TRUE(line.match(desktop).hasMatch()) << key << "[" << language << "]";
    }
    for (const char* element : {"name", "summary", "p", "keyword"}) {
      const QString tag = QStringLiteral("<%1 xml:lang=\"%2\">").arg(element, language);
      EXPECT_TRUE(appstream.contains(tag)) << tag.toStdString();
    }
    // As many paragraphs as the English description.
    EXPECT_EQ(appstream.count(QStringLiteral("<p xml:lang=\"%1\">").arg(language)),
              appstream.section(QStringLiteral("<description>"), 1, 1).section(QStringLiteral("</description>"), 0, 0).count(QStringLiteral("<p>")));
  }
}
