#pragma once
// A private HOME, XDG folders, program folder and runtime folder under a new temporary
// folder, on the offscreen platform without a print server: the benchmarks of the
// Preview/Install tab touch nothing of the user's. Call before the application object.
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdlib>
#include <string>

namespace tpb {

// Returns the new folder (the caller removes it).
inline QString makePrivateHome(const char* name) {
  std::string tmpl = std::string("/tmp/") + name + "-XXXXXX";
  const QString root = QString::fromLocal8Bit(mkdtemp(tmpl.data()));
  for (const char* sub : {"/home", "/data/fonts", "/config", "/cache", "/runtime", "/program"})
    QDir().mkpath(root + sub);
  QFile::setPermissions(root + "/runtime",
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  setenv("HOME", (root + "/home").toLocal8Bit().constData(), 1);
  setenv("XDG_DATA_HOME", (root + "/data").toLocal8Bit().constData(), 1);
  setenv("XDG_CONFIG_HOME", (root + "/config").toLocal8Bit().constData(), 1);
  setenv("XDG_CACHE_HOME", (root + "/cache").toLocal8Bit().constData(), 1);
  setenv("XDG_RUNTIME_DIR", (root + "/runtime").toLocal8Bit().constData(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("CUPS_SERVER", (root + "/no-cups.sock").toLocal8Bit().constData(), 1);
  return root;
}

}  // namespace tpb
