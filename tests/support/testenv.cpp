/*
 * Holds the process's root folder and message log in function-local statics; setTempRoot() must
 * come before freshFolder(), which deletes whatever its folder held.
 */
#include "testenv.h"

#include <QDir>

namespace tpt {

namespace {
QString& rootRef() {
  static QString root;
  return root;
}
}  // namespace

void setTempRoot(const QString& root) {
  rootRef() = root;
}
QString tempRoot() {
  return rootRef();
}

QString freshFolder(const QString& name) {
  QString path = tempRoot() + "/" + name;
  QDir(path).removeRecursively();
  QDir().mkpath(path);
  return path + "/";
}

MessageLog& messages() {
  static MessageLog log;
  return log;
}

}  // namespace tpt
