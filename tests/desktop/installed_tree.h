#pragma once
// This build installed by `cmake --install` under a private DESTDIR, and the tools to run
// on it: shared by the tests of the installed tree and of the Debian package's lists.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "testenv.h"

namespace tpt {

struct Result {
  int exitCode = -1;
  QString out;  // standard output and error together
};

inline Result runTool(const QString& program, const QStringList& args,
                      const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  Result r;
  if (!p.waitForStarted(-1)) {
    r.out = program + ": cannot start: " + p.errorString();
    return r;
  }
  p.waitForFinished(-1);
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = QString::fromUtf8(p.readAll());
  return r;
}

inline QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Installs this build with the given prefix under a fresh DESTDIR; returns the DESTDIR.
inline QString installInto(const QString& name, const QString& prefix) {
  const QString destdir = freshFolder(name);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DESTDIR", destdir);
  const Result r = runTool(TYPARIUM_CMAKE, {"--install", TYPARIUM_BUILD_DIR, "--prefix", prefix}, env);
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
  return destdir;
}

// The tree of this build installed with the prefix /usr under a DESTDIR of this test process
// (made on first use): the root of the installed /usr.
inline const QString& usr() {
  static const QString root = installInto("destdir", "/usr") + "usr/";
  return root;
}

}  // namespace tpt
