/*
 * Keeps the list of installed fonts as one JSON file. A FontStore is a snapshot: read() fills
 * three JSON objects or an error text, the setters change only memory, and write() puts the whole
 * file back. Changes belong between taking a StoreLock and releasing it, with the read inside the
 * lock, as TFontRegistry's two writing calls do. Plain lookups take no lock, since a write
 * replaces the file in one step. An unreadable store answers lookups as an empty one, so callers
 * that must tell the two apart check readable().
 */
#include "platform/registry.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <algorithm>

#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "platform/appdir.h"
#include "platform/atomicfile.h"
#include "platform/fonts.h"
#include "platform/pathbytes.h"
#include "platform/regularfile.h"

namespace tp {

QString userFontsFolder() {
  const QString data = xdgBaseFolder("XDG_DATA_HOME", ".local/share");
  // Without this return an empty base would yield "/fonts", a folder at the root of the file
  // system.
  if (data.isEmpty()) return QString();
  const QString fonts = QDir::cleanPath(data + "/fonts");
  QDir().mkpath(fonts);
  return fonts;
}

namespace {

constexpr const char* kTrueTypeSuffix = " (True Type)";
const QString kValues = QStringLiteral("values");
const QString kIdentities = QStringLiteral("identities");
const QString kPending = QStringLiteral("pending");
const QString kFile = QStringLiteral("file");

// The store's temporary files are hidden beside it.
const TempPlace kStoreTemp = TempPlace::hidden();

QString systemText(int error) {
  return QString::fromLocal8Bit(std::strerror(error));
}

// The whole file; nothing, with the reason, when it cannot be read.
std::optional<QByteArray> readAll(const QString& path, QString& reason) {
  const OpenedFile f = openRegularFile(tp::pathBytes(path).constData());
  if (!f.ok()) {
    reason = QString::fromLocal8Bit(openFailureText(f).c_str());
    return std::nullopt;
  }
  QByteArray bytes;
  char buffer[65536];
  for (;;) {
    // A read interrupted by a signal (EINTR) matches no branch below and is simply tried again.
    const ssize_t n = ::read(f.fd, buffer, sizeof buffer);
    if (n > 0) {
      bytes.append(buffer, qsizetype(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      // Taken before the close, which may change errno.
      reason = systemText(errno);
      ::close(f.fd);
      return std::nullopt;
    }
  }
  ::close(f.fd);
  return bytes;
}

// Serves both an entry of "identities" and a pending entry, which carries the same two fields
// beside its file name. A missing entry or a field of the wrong type gives no identity rather than
// an error.
std::optional<FileIdentity> identityFromJson(const QJsonValue& v) {
  const QJsonObject o = v.toObject();
  const QJsonValue size = o.value(QStringLiteral("size")), hash = o.value(QStringLiteral("sha256"));
  if (!size.isDouble() || !hash.isString()) return std::nullopt;
  return FileIdentity{qint64(size.toDouble()), hash.toString().toLatin1()};
}

QJsonObject identityToJson(const FileIdentity& id) {
  QJsonObject o;
  // JSON numbers are doubles here, exact for whole numbers up to 2^53, far above a font file's
  // size.
  o.insert(QStringLiteral("size"), double(id.size));
  o.insert(QStringLiteral("sha256"), QString::fromLatin1(id.sha256));
  return o;
}

}  // namespace

std::optional<FileIdentity> fileIdentity(const QString& path) {
  const OpenedFile f = openRegularFile(pathBytes(path).constData());
  if (!f.ok()) return std::nullopt;
  QCryptographicHash hash(QCryptographicHash::Sha256);
  // Counted from the bytes hashed, not taken from the file's status, so that size and hash
  // describe the same content.
  qint64 size = 0;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(f.fd, buffer, sizeof buffer);
    if (n > 0) {
      hash.addData(QByteArrayView(buffer, qsizetype(n)));
      size += n;
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      ::close(f.fd);
      return std::nullopt;
    }
  }
  ::close(f.fd);
  return FileIdentity{size, hash.result().toHex()};
}

FontStore FontStore::read() {
  FontStore s;
  const QString path = TFontRegistry::storePath();
  if (path.isEmpty()) return s;
  struct stat st {};
  // Only a missing file or folder counts as an empty store. Another failure, such as no
  // permission, goes on to readAll, which supplies the reason and so keeps write() from replacing
  // the file.
  if (::stat(tp::pathBytes(path).constData(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR))
    return s;  // none yet
  QString reason;
  const std::optional<QByteArray> bytes = readAll(path, reason);
  if (!bytes) {
    s.error_ = reason;
    return s;
  }
  QJsonParseError parse{};
  const QJsonDocument doc = QJsonDocument::fromJson(*bytes, &parse);
  if (parse.error != QJsonParseError::NoError) {
    s.error_ = QStringLiteral("it is not valid JSON (%1 at byte %2)").arg(parse.errorString()).arg(parse.offset);
    return s;
  }
  const QJsonValue values = doc.object().value(kValues);
  if (!doc.isObject() || !values.isObject()) {
    s.error_ = QStringLiteral("it holds no \"values\" of installed fonts");
    return s;
  }
  s.values_ = values.toObject();
  // Both are optional: when missing or not an object they become empty, and the store stays
  // readable.
  s.identities_ = doc.object().value(kIdentities).toObject();
  s.pending_ = doc.object().value(kPending).toObject();
  return s;
}

std::optional<StoreValue> FontStore::value(const QString& name) const {
  const auto it = values_.constFind(name);
  if (it == values_.constEnd()) return std::nullopt;
  return StoreValue{it->toString(), identityFromJson(identities_.value(name))};
}

QList<QPair<QString, StoreValue>> FontStore::values() const {
  QList<QPair<QString, StoreValue>> out;
  for (auto it = values_.constBegin(); it != values_.constEnd(); ++it)
    out.append({it.key(), *value(it.key())});
  // Names that differ only in case compare equal; the stable sort leaves them in the object's
  // order.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
  });
  return out;
}

void FontStore::set(const QString& name, const StoreValue& value) {
  values_.insert(name, value.data);
  if (value.identity)
    identities_.insert(name, identityToJson(*value.identity));
  else
    identities_.remove(name);
}

void FontStore::remove(const QString& name) {
  values_.remove(name);
  identities_.remove(name);
}

QList<QPair<QString, StoreValue>> FontStore::pendingValues() const {
  QList<QPair<QString, StoreValue>> out;
  for (auto it = pending_.constBegin(); it != pending_.constEnd(); ++it) {
    const QJsonObject o = it->toObject();
    out.append({it.key(), StoreValue{o.value(kFile).toString(), identityFromJson(o)}});
  }
  return out;
}

void FontStore::setPending(const QString& name, const StoreValue& value) {
  // The file name joins the identity in one object: {"size": N, "sha256": HEX, "file": FILE}, or
  // "file" alone without an identity.
  QJsonObject o = value.identity ? identityToJson(*value.identity) : QJsonObject();
  o.insert(kFile, value.data);
  pending_.insert(name, o);
}

void FontStore::removePending(const QString& name) {
  pending_.remove(name);
}

// Takes no lock itself; the caller holds the StoreLock since before read(). The root is built anew
// from the three objects, so a further top-level member would have to be added both here and in
// read().
bool FontStore::write(QString* reason) {
  auto fail = [&](int error) {
    if (reason) *reason = systemText(error);
    return false;
  };
  if (!readable()) return fail(EINVAL);  // a damaged store is never written over
  const QString path = TFontRegistry::storePath();
  if (path.isEmpty()) return fail(ENOENT);
  QDir().mkpath(QFileInfo(path).path());
  QJsonObject root;
  root.insert(kValues, values_);
  if (!identities_.isEmpty()) root.insert(kIdentities, identities_);
  if (!pending_.isEmpty()) root.insert(kPending, pending_);
  if (!replaceFile(path, QJsonDocument(root).toJson(QJsonDocument::Indented), kStoreTemp)) return fail(errno);
  return true;
}

StoreLock::StoreLock() {
  const QString path = TFontRegistry::lockPath();
  if (path.isEmpty()) {
    error_ = QStringLiteral("there is no data folder for the list of installed fonts");
    return;
  }
  QDir().mkpath(QFileInfo(path).path());
  lock_.emplace(path);
  // Only under the lock: without it, a temporary file found here could belong to a write still
  // going on.
  if (lock_->locked()) removeLeftovers(TFontRegistry::storePath(), kStoreTemp);
}

QString StoreLock::error() const {
  if (!error_.isEmpty()) return error_;
  return lock_ ? lock_->error() : QString();
}

QString TFontRegistry::storePath() {
  const QString data = xdgBaseFolder("XDG_DATA_HOME", ".local/share");
  if (data.isEmpty()) return QString();
  return QDir::cleanPath(data + "/typarium/installed-fonts.json");
}

QString TFontRegistry::lockPath() {
  const QString store = storePath();
  // A separate file, because each write replaces the store, and a lock on the store itself would
  // stay with the replaced file.
  return store.isEmpty() ? QString() : QFileInfo(store).path() + QStringLiteral("/installed-fonts.lock");
}

bool TFontRegistry::ValueExists(const QString& name) {
  if (FontStore::read().value(name)) return true;
  // A font fontconfig lists by this full name is installed, whoever installed it.
  if (name.endsWith(QLatin1String(kTrueTypeSuffix))) {
    // "Sans Bold (True Type)" has 21 characters and the suffix 12, so the first 9, "Sans Bold",
    // are looked up.
    const QString full = name.left(name.size() - int(qstrlen(kTrueTypeSuffix)));
    if (fontSource().hasFullName(full)) return true;
  }
  return false;
}

bool TFontRegistry::WriteString(const QString& name, const QString& data) {
  StoreLock lock;
  if (!lock.locked()) return false;
  // Read after the lock is taken; a snapshot from before it could lack another copy's change, and
  // writing it back would undo that change.
  FontStore store = FontStore::read();
  if (!store.readable()) return false;
  store.set(name, {data, std::nullopt});
  return store.write(nullptr);
}

bool TFontRegistry::DeleteValue(const QString& name) {
  StoreLock lock;
  if (!lock.locked()) return false;
  FontStore store = FontStore::read();
  // A name known only to fontconfig ends here too: ValueExists says yes to it, yet there is no
  // value to delete.
  if (!store.readable() || !store.value(name)) return false;
  store.remove(name);
  return store.write(nullptr);
}

QList<QPair<QString, QString>> TFontRegistry::Values() {
  QList<QPair<QString, QString>> out;
  for (const auto& [name, value] : FontStore::read().values()) out.append({name, value.data});
  return out;
}

QString TFontRegistry::ReadString(const QString& name) {
  const auto v = FontStore::read().value(name);
  return v ? v->data : QString();
}

}  // namespace tp
