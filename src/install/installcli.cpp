#include "install/installcli.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <vector>

#include "app/cmdline.h"
#include "install/installer.h"
#include "install/namereader.h"
#include "platform/fontschanged.h"
#include "platform/registry.h"

namespace {

// Progress and results; a failed write is told at the end (finishStandardOutput).
void out(const QString& line) {
  writeStandardOutput((line + '\n').toUtf8());
}

void err(const QString& line) {
  std::fputs((QStringLiteral("typarium: ") + line + '\n').toUtf8().constData(), stderr);
}

// A full name or file name on one line: a backslash, a tab, a line break and the other
// control characters written as in C (\\, \t, \n, \ooo), so that every font is one line.
QString escapedField(const QString& text) {
  QString escaped;
  escaped.reserve(text.size());
  for (const QChar c : text) {
    switch (c.unicode()) {
      case '\\': escaped += QLatin1String("\\\\"); break;
      case '\t': escaped += QLatin1String("\\t"); break;
      case '\n': escaped += QLatin1String("\\n"); break;
      case '\r': escaped += QLatin1String("\\r"); break;
      default:
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
          escaped += QStringLiteral("\\%1").arg(c.unicode(), 3, 8, QLatin1Char('0'));
        else
          escaped += c;
    }
  }
  return escaped;
}

// A usage error in the usual form: what is wrong, then where to read more. Status 2.
int usage(const QString& line) {
  std::fputs(usageErrorText(line).toUtf8().constData(), stderr);
  return 2;
}

// Messages break their lines with a carriage return; a terminal wants one line.
QString oneLine(QString s) {
  return s.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace('\r', ' ');
}

struct FontFile {
  QString path;
  QStringList faces;  // full names, in index order
};

int install(const QStringList& files) {
  if (files.isEmpty()) {
    return usage(QStringLiteral("--install needs one or more font files"));
  }
  // Every file must give names before anything is installed.
  std::vector<FontFile> fonts;
  for (const QString& path : files) {
    const QFileInfo info(path);
    if (!info.exists()) {
      return usage(path + QStringLiteral(": no such file"));
    }
    if (!info.isFile() || !info.isReadable()) {
      return usage(path + QStringLiteral(": not a readable file"));
    }
    const QStringList faces = tp::fontFileFaceNames(path);
    if (faces.isEmpty()) {
      return usage(path + QStringLiteral(": no font names in this file"));
    }
    fonts.push_back({path, faces});
  }
  const QString folder = tp::installFontsFolder();
  if (folder.isEmpty()) {
    err(oneLine(tp::noFontsFolderMessage()));
    return 1;
  }
  int installed = 0;
  bool failed = false;
  for (const FontFile& f : fonts) {
    // A collection is copied once, with its first face not yet installed; the faces the
    // store records with it are installed by the same copy.
    QStringList done;
    for (const QString& full : f.faces) {
      if (done.contains(full)) continue;
      if (tp::isFontInstalled(full)) {
        err(tp::alreadyInstalledMessage(full));
        continue;
      }
      const tp::InstallResult r = tp::installFontFile(f.path, folder, full, f.faces);
      if (r.outcome != tp::InstallOutcome::Installed) {
        err(tp::unableToInstallMessage(full));
        failed = true;
        continue;
      }
      for (const QString& face : QStringList{full} + r.withIt) {
        ++installed;
        done.append(face);
        out(QStringLiteral("Installed ") + face + QStringLiteral(" as ") + folder + r.fileName);
      }
    }
  }
  // One refresh for the whole run, so that programs started now have the fonts.
  if (installed > 0) tp::fontsChanged(folder.chopped(1));
  out(tp::installSummary(installed));
  return failed ? 1 : 0;
}

int listInstalled() {
  const QString suffix = tp::fontValueName(QString());
  for (const auto& [name, file] : tp::TFontRegistry::Values()) {
    const QString full = name.endsWith(suffix) ? name.chopped(suffix.size()) : name;
    out(escapedField(full) + '\t' + escapedField(file));
  }
  return 0;
}

// The full name of the store that a name on the command line stands for: the one written
// the same way, else one that differs only in case ("dejavu sans" for "DejaVu Sans"), as
// --print finds faces. The name itself when the store has none.
QString storedName(const QString& typed) {
  const QString suffix = tp::fontValueName(QString());
  if (!tp::TFontRegistry::ReadString(tp::fontValueName(typed)).isEmpty()) return typed;
  for (const auto& entry : tp::TFontRegistry::Values()) {
    if (!entry.first.endsWith(suffix)) continue;
    const QString full = entry.first.chopped(suffix.size());
    if (full.compare(typed, Qt::CaseInsensitive) == 0 || full.toCaseFolded() == typed.toCaseFolded())
      return full;
  }
  return typed;
}

int uninstall(const QStringList& names) {
  if (names.isEmpty()) {
    return usage(QStringLiteral("--uninstall needs the full name of one or more fonts (see --installed)"));
  }
  const QString folder = tp::installFontsFolder();
  int rc = 0, removed = 0;
  QStringList gone;  // the faces removed with an earlier one's file
  for (const QString& typed : names) {
    if (gone.contains(typed, Qt::CaseInsensitive)) continue;
    const QString name = storedName(typed);
    const QString value = tp::fontValueName(name);
    const QString file = tp::TFontRegistry::ReadString(value);
    if (file.isEmpty()) {
      err(name + QStringLiteral(": not installed by Typarium (see --installed)"));
      rc = 1;
      continue;
    }
    // Only a plain name inside the font folder is ever removed.
    const bool plain = !file.contains('/') && file != QLatin1String(".") && file != QLatin1String("..");
    const QString path = folder + file;
    if (plain && !folder.isEmpty() && QFileInfo::exists(path) && !QFile::remove(path)) {
      err(name + QStringLiteral(": cannot remove ") + path);
      rc = 1;
      continue;
    }
    // The other faces the store records under the same file (a collection's) go with it.
    QStringList withIt;
    const QString suffix = tp::fontValueName(QString());
    for (const auto& [other, otherFile] : tp::TFontRegistry::Values())
      if (other != value && otherFile == file && other.endsWith(suffix)) withIt.append(other.chopped(suffix.size()));
    bool dropped = tp::TFontRegistry::DeleteValue(value);
    for (const QString& other : withIt) dropped = tp::TFontRegistry::DeleteValue(tp::fontValueName(other)) && dropped;
    if (!dropped) {
      err(name + QStringLiteral(": cannot update ") + tp::TFontRegistry::storePath());
      rc = 1;
      continue;
    }
    ++removed;
    out(QStringLiteral("Removed ") + name + QStringLiteral(" (") + path + ')');
    for (const QString& other : withIt)
      out(QStringLiteral("Removed ") + other + QStringLiteral(" with it (the same file)"));
    gone += withIt;
  }
  if (removed > 0 && !folder.isEmpty()) tp::fontsChanged(folder.chopped(1));
  return rc;
}

}  // namespace

std::optional<int> runInstallCommand(int argc, char** argv) {
  if (argc < 2) return std::nullopt;
  const QString mode = QString::fromLocal8Bit(argv[1]);
  QStringList rest;
  for (int i = 2; i < argc; ++i) rest.append(QFile::decodeName(argv[i]));
  if (mode == QLatin1String("--install")) return finishStandardOutput(install(rest));
  if (mode == QLatin1String("--installed")) {
    if (!rest.isEmpty()) {
      return usage(QStringLiteral("--installed takes no arguments"));
    }
    return finishStandardOutput(listInstalled());
  }
  if (mode == QLatin1String("--uninstall")) return finishStandardOutput(uninstall(rest));
  return std::nullopt;
}
