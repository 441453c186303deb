#include "platform/appdir.h"

#include <pwd.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <utility>

// How the installed data folder is reached from the installed program folder.
#ifndef TYPARIUM_DATA_FROM_BIN
#define TYPARIUM_DATA_FROM_BIN "../share"
#endif

namespace tp {

namespace {

QString& programFolderOverride() {
  static QString folder;
  return folder;
}

QString withSlash(QString folder) {
  if (!folder.endsWith('/')) folder += '/';
  return folder;
}

std::optional<QString>& accountHomeOverride() {
  static std::optional<QString> home;
  return home;
}

QString homeFolder() {
  QString home = qEnvironmentVariable("HOME");
  if (!home.isEmpty()) return home;
  if (accountHomeOverride()) return *accountHomeOverride();
  if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_dir && *pw->pw_dir)
    return QString::fromLocal8Bit(pw->pw_dir);
  return QString();
}

// Can a file really be created here? The settings file is later replaced by way of a
// temporary file in the same folder, so this is exactly what writing it will need.
bool canCreateFileIn(const QString& folder) {
  if (!QFileInfo(folder).isDir()) return false;
  QTemporaryFile probe(folder + ".typarium-probe-XXXXXX");
  return probe.open();  // removed again when probe goes
}

}  // namespace

QString programFolder() {
  if (!programFolderOverride().isEmpty()) return programFolderOverride();
  return withSlash(QCoreApplication::applicationDirPath());
}

void setProgramFolderForTesting(const QString& folder) {
  programFolderOverride() = folder.isEmpty() ? QString() : withSlash(folder);
}

void setAccountHomeForTesting(std::optional<QString> home) {
  accountHomeOverride() = std::move(home);
}

QString xdgBaseFolder(const char* variable, const QString& defaultBelowHome) {
  QString value = qEnvironmentVariable(variable);
  if (!value.isEmpty() && QDir::isAbsolutePath(value)) {
    while (value.size() > 1 && value.endsWith('/')) value.chop(1);
    return value;
  }
  const QString home = homeFolder();
  if (home.isEmpty()) return QString();
  return QDir::cleanPath(home + '/' + defaultBelowHome);
}

QString installedDataFolder(const QString& programFolder) {
  return withSlash(QDir::cleanPath(withSlash(programFolder) + QStringLiteral(TYPARIUM_DATA_FROM_BIN) +
                                   QStringLiteral("/typarium")));
}

bool isInstalledCopy(const QString& programFolder) {
  return QFileInfo(installedDataFolder(programFolder)).isDir();
}

QString helpFilePath(const QString& programFolder, const QString& fileName) {
  const QString beside = withSlash(programFolder) + fileName;
  if (QFileInfo::exists(beside)) return beside;
  const QString installed = installedDataFolder(programFolder) + fileName;
  if (QFileInfo::exists(installed)) return installed;
  return beside;
}

QString settingsFolder(const QString& programFolder, const QString& fileName, bool create) {
  const QString folder = withSlash(programFolder);
  if (QFileInfo::exists(folder + fileName)) return folder;
  if (!isInstalledCopy(folder) && canCreateFileIn(folder)) return folder;

  const QString config = xdgBaseFolder("XDG_CONFIG_HOME", ".config");
  if (config.isEmpty()) return folder;  // nowhere else to go; the write will say so
  const QString own = withSlash(config) + "typarium/";
  // When this fails, writing the file there reports it with the file's full path.
  if (create) QDir().mkpath(own);
  return own;
}

}  // namespace tp
