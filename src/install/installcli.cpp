#include "install/installcli.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/cmdline.h"
#include "install/installer.h"
#include "install/namereader.h"
#include "platform/fonts.h"
#include "platform/pathbytes.h"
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

QString escapedField(const QString& text) {
  return escapedName(text);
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
    // Paths are bytes (a name that is not UTF-8 is a name like any other): asked of the
    // system as they are, not through Qt's file classes.
    const QByteArray bytes = tp::pathBytes(path);
    struct stat st {};
    if (::stat(bytes.constData(), &st) != 0) {
      return usage(escapedField(path) + QStringLiteral(": no such file"));
    }
    if (!S_ISREG(st.st_mode) || ::access(bytes.constData(), R_OK) != 0) {
      return usage(escapedField(path) + QStringLiteral(": not a readable file"));
    }
    const QStringList faces = tp::fontFileFaceNames(path);
    if (faces.isEmpty()) {
      return usage(escapedField(path) + QStringLiteral(": no font names in this file"));
    }
    // Names alone make no font: a file from which the system's font library reads no face
    // would be installed and never listed anywhere.
    bool readable = false;
    for (const tp::FontNames& face : tp::readFontFaces(bytes.toStdString()))
      readable = readable || tp::fontFileFaceStyle(path, face.faceIndex).has_value();
    if (!readable) {
      return usage(escapedField(path) + QStringLiteral(": the system's font library reads no font in this file"));
    }
    fonts.push_back({path, faces});
  }
  const QString folder = tp::installFontsFolder();
  if (folder.isEmpty()) {
    err(oneLine(tp::noFontsFolderMessage()));
    return 1;
  }
  // A damaged store is never written over: nothing is installed until it is repaired.
  if (const tp::FontStore store = tp::FontStore::read(); !store.readable()) {
    err(tp::unreadableStoreMessage(store.error()));
    return 1;
  }
  int installed = 0;
  std::vector<tp::InstalledFile> copied;  // what was copied, with the faces each brought
  bool failed = false;
  for (const FontFile& f : fonts) {
    // A collection is copied once, with its first face not yet installed; the faces the
    // store records with it are installed by the same copy.
    QStringList done;
    bool storeBroken = false;
    for (const QString& full : f.faces) {
      if (done.contains(full)) continue;
      const tp::InstallResult r = tp::installFontFile(f.path, folder, full, f.faces);
      if (r.outcome == tp::InstallOutcome::AlreadyInstalled) {
        err(tp::alreadyInstalledMessage(escapedField(full)));
        continue;
      }
      if (r.outcome != tp::InstallOutcome::Installed) {
        err(tp::unableToInstallMessage(escapedField(full)) + (r.reason.isEmpty() ? QString() : ": " + escapedField(r.reason)));
        failed = true;
        storeBroken = r.outcome == tp::InstallOutcome::StoreUnreadable;
        if (storeBroken) break;
        continue;
      }
      copied.push_back({r.fileName, QStringList{full} + r.withIt});
      for (const QString& face : QStringList{full} + r.withIt) {
        ++installed;
        done.append(face);
        out(QStringLiteral("Installed ") + escapedField(face) + QStringLiteral(" as ") + escapedField(folder + r.fileName));
      }
    }
    if (storeBroken) break;
  }
  // One refresh for the whole run, so that programs started now have the fonts.
  if (installed > 0) tp::fontsChanged(folder.chopped(1));
  out(tp::installSummary(copied));
  return failed ? 1 : 0;
}

int listInstalled() {
  const tp::FontStore store = tp::FontStore::read();
  if (!store.readable()) {
    err(tp::unreadableStoreMessage(store.error()));
    return 1;
  }
  const QString suffix = tp::fontValueName(QString());
  const QString folder = tp::installFontsFolder();
  QStringList gone;  // files of listed fonts that are no longer in the font folder
  for (const auto& [name, value] : store.values()) {
    const QString full = name.endsWith(suffix) ? name.chopped(suffix.size()) : name;
    out(escapedField(full) + '\t' + escapedField(value.data));
    if (!gone.contains(value.data) && tp::storedFileMissing(folder, value)) gone.append(value.data);
  }
  // The list stays as the store has it; a file that is gone is told beside it, once.
  for (const QString& file : gone)
    err(escapedField(file) + QStringLiteral(" is gone from ") + escapedField(folder) +
        QStringLiteral(": install it again, or --uninstall its fonts"));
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
  if (const tp::FontStore store = tp::FontStore::read(); !store.readable()) {
    err(tp::unreadableStoreMessage(store.error()));
    return 1;
  }
  const QString folder = tp::installFontsFolder();
  int rc = 0, removed = 0;
  QStringList gone;  // the faces removed with an earlier one's file
  for (const QString& typed : names) {
    if (gone.contains(typed, Qt::CaseInsensitive)) continue;
    const QString name = storedName(typed);
    const tp::UninstallResult r = tp::uninstallFont(name, folder);
    switch (r.outcome) {
      case tp::UninstallOutcome::NotInstalled:
        err(escapedField(name) + QStringLiteral(": not installed by Typarium (see --installed)"));
        rc = 1;
        continue;
      case tp::UninstallOutcome::StoreUnreadable:
        err(r.reason);
        return 1;
      case tp::UninstallOutcome::StoreNotWritten:
      case tp::UninstallOutcome::RemoveFailed:
        err(escapedField(name) + QStringLiteral(": ") + escapedField(r.reason));
        rc = 1;
        continue;
      case tp::UninstallOutcome::FileWasGone:
        out(QStringLiteral("Removed ") + escapedField(name) + QStringLiteral(" (its file ") + escapedField(r.path) +
            QStringLiteral(" was gone already)"));
        break;
      case tp::UninstallOutcome::FileKept:
        out(QStringLiteral("Removed ") + escapedField(name) + QStringLiteral(" from the installed fonts; kept ") + escapedField(r.path) +
            QStringLiteral(", which is no longer the file Typarium installed"));
        break;
      case tp::UninstallOutcome::Removed:
        ++removed;
        out(QStringLiteral("Removed ") + escapedField(name) + QStringLiteral(" (") + escapedField(r.path) + ')');
        break;
    }
    for (const QString& other : r.withIt)
      out(QStringLiteral("Removed ") + escapedField(other) + QStringLiteral(" with it (the same file)"));
    gone += r.withIt;
  }
  if (removed > 0 && !folder.isEmpty()) tp::fontsChanged(folder.chopped(1));
  return rc;
}

}  // namespace

std::optional<int> runInstallCommand(int argc, char** argv) {
  if (argc < 2) return std::nullopt;
  const QString mode = QString::fromLocal8Bit(argv[1]);
  QStringList rest;
  for (int i = 2; i < argc; ++i) rest.append(tp::pathFromBytes(argv[i]));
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
