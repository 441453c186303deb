#include "platform/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <optional>

#include "platform/appdir.h"
#include "platform/atomicfile.h"
#include "platform/fonts.h"

namespace tp {

QString userFontsFolder() {
  const QString data = xdgBaseFolder("XDG_DATA_HOME", ".local/share");
  if (data.isEmpty()) return QString();
  const QString fonts = QDir::cleanPath(data + "/fonts");
  QDir().mkpath(fonts);
  return fonts;
}

namespace {

constexpr const char* kTrueTypeSuffix = " (True Type)";

// The store's values; nothing when the file exists but is not a store (it is then never
// overwritten, so a damaged store loses nothing more).
std::optional<QJsonObject> readStore() {
  const QString path = TFontRegistry::storePath();
  if (path.isEmpty()) return std::nullopt;
  QFile f(path);
  if (!f.exists()) return QJsonObject();
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
  if (!doc.isObject()) return std::nullopt;
  return doc.object().value(QStringLiteral("values")).toObject();
}

bool writeStore(const QJsonObject& values) {
  const QString path = TFontRegistry::storePath();
  if (path.isEmpty()) return false;
  QDir().mkpath(QFileInfo(path).path());
  QJsonObject root;
  root.insert(QStringLiteral("values"), values);
  return replaceFile(path, QJsonDocument(root).toJson(QJsonDocument::Indented));
}

}  // namespace

QString TFontRegistry::storePath() {
  const QString data = xdgBaseFolder("XDG_DATA_HOME", ".local/share");
  if (data.isEmpty()) return QString();
  return QDir::cleanPath(data + "/typarium/installed-fonts.json");
}

bool TFontRegistry::ValueExists(const QString& name) {
  if (auto store = readStore(); store && store->contains(name)) return true;
  // A font fontconfig lists by this full name is installed, whoever installed it.
  if (name.endsWith(QLatin1String(kTrueTypeSuffix))) {
    const QString full = name.left(name.size() - int(qstrlen(kTrueTypeSuffix)));
    if (fontSource().hasFullName(full)) return true;
  }
  return false;
}

bool TFontRegistry::WriteString(const QString& name, const QString& data) {
  auto store = readStore();
  if (!store) return false;
  store->insert(name, data);
  return writeStore(*store);
}

bool TFontRegistry::DeleteValue(const QString& name) {
  auto store = readStore();
  if (!store || !store->contains(name)) return false;
  store->remove(name);
  return writeStore(*store);
}

QList<QPair<QString, QString>> TFontRegistry::Values() {
  QList<QPair<QString, QString>> out;
  if (auto store = readStore())
    for (auto it = store->constBegin(); it != store->constEnd(); ++it)
      out.append({it.key(), it.value().toString()});
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
  });
  return out;
}

QString TFontRegistry::ReadString(const QString& name) {
  if (auto store = readStore()) return store->value(name).toString();
  return QString();
}

}  // namespace tp
