#include "install/installer.h"

#include <QFile>
#include <QFileInfo>

#include "install/namereader.h"
#include "mainform/iif.h"
#include "platform/atomicfile.h"
#include "platform/registry.h"

namespace tp {

QString fontValueName(const QString& fullName) {
  return fullName + QStringLiteral(" (True Type)");
}

bool isFontInstalled(const QString& fullName) {
  return TFontRegistry::ValueExists(fontValueName(fullName));
}

QString installFontsFolder() {
  const QString folder = userFontsFolder();
  return folder.isEmpty() ? QString() : folder + '/';
}

bool sameFileContents(const QString& a, const QString& b) {
  QFile fa(a), fb(b);
  if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly)) return false;
  if (fa.size() != fb.size()) return false;
  while (!fa.atEnd()) {
    const QByteArray x = fa.read(1 << 16), y = fb.read(1 << 16);
    if (x.isEmpty() || x != y) return false;
  }
  return fb.atEnd();
}

namespace {

// "name.ttf" -> "name-2.ttf"; a name without an extension gets the number at its end.
QString numberedName(const QString& name, int n) {
  const int dot = name.lastIndexOf('.');
  if (dot <= 0) return name + '-' + QString::number(n);
  return name.left(dot) + '-' + QString::number(n) + name.mid(dot);
}

}  // namespace

QStringList fontFileFaceNames(const QString& path) {
  QStringList names;
  for (const FontNames& face : readFontFaces(QFile::encodeName(path).toStdString()))
    names.append(QString::fromStdString(face.fullName).trimmed());
  return names;
}

InstallResult installFontFile(const QString& sourcePath, const QString& fontsFolder, const QString& fullName,
                              const QStringList& otherFaces) {
  InstallResult r;
  const QString name = QFileInfo(sourcePath).fileName();
  QString target = name;
  bool copy = true;
  for (int n = 2;; ++n) {
    const QString dest = fontsFolder + target;
    const QFileInfo info(dest);
    if (!info.exists() && !info.isSymLink()) break;
    if (info.isFile() && sameFileContents(sourcePath, dest)) {
      copy = false;  // this very font is there already
      break;
    }
    if (n > 9999) return r;
    target = numberedName(name, n);
  }
  if (copy && !copyFileAtomically(sourcePath, fontsFolder + target)) return r;
  r.fileName = target;
  if (!TFontRegistry::WriteString(fontValueName(fullName), target)) {
    r.outcome = InstallOutcome::RegisterFailed;
    return r;
  }
  r.outcome = InstallOutcome::Installed;
  for (const QString& other : otherFaces)
    if (other != fullName && !r.withIt.contains(other) && !isFontInstalled(other) &&
        TFontRegistry::WriteString(fontValueName(other), target))
      r.withIt.append(other);
  return r;
}

QString alreadyInstalledMessage(const QString& fullName) {
  return QStringLiteral("The font \"") + fullName + QStringLiteral("\" is already installed");
}

QString unableToInstallMessage(const QString& fullName) {
  return QStringLiteral("Unable to install font ") + fullName;
}

QString noFontsFolderMessage() {
  return QStringLiteral(
      "There is no font folder to install fonts into.\r\nSet HOME (or XDG_DATA_HOME) to a folder you can "
      "write, then try again.");
}

QString installSummary(int installed) {
  return QStringLiteral("Installed ") + QString::number(installed) +
         IIf(installed == 1, QStringLiteral(" font"), QStringLiteral(" fonts"));
}

}  // namespace tp
