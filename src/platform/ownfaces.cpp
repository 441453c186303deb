#include "platform/ownfaces.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QDir>
#include <QHash>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "platform/freetype.h"
#include "platform/instances.h"
#include "platform/pathbytes.h"
#include "platform/regularfile.h"
#include "platform/runfiles.h"

namespace tp {

namespace {

// The caller must have checked that both bytes exist. The unsigned casts keep a byte of 0x80 or
// more from being sign-extended: 01 80 gives 0x0180.
std::uint16_t be16(const QByteArray& b, qsizetype at) {
  return std::uint16_t(std::uint8_t(b[at]) << 8 | std::uint8_t(b[at + 1]));
}
std::uint32_t be32(const QByteArray& b, qsizetype at) {
  return std::uint32_t(be16(b, at)) << 16 | be16(b, at + 2);
}
void put16(QByteArray& b, std::uint16_t v) {
  b.append(char(v >> 8));
  b.append(char(v));
}
void put32(QByteArray& b, std::uint32_t v) {
  put16(b, std::uint16_t(v >> 16));
  put16(b, std::uint16_t(v));
}
// Subtracting from the size, rather than adding at and n, cannot overflow. With 100 bytes, 10 at
// 90 fit and 11 do not.
bool inside(const QByteArray& b, std::uint64_t at, std::uint64_t n) {
  return at <= std::uint64_t(b.size()) && n <= std::uint64_t(b.size()) - at;
}

// Adds up big-endian 32-bit words, wrapping at 32 bits. The copy is padded with zeros to make the
// last word whole: 00 00 00 01 02 gives 0x02000001.
std::uint32_t checksum(const QByteArray& table) {
  QByteArray t = table;
  while (t.size() % 4) t.append('\0');
  std::uint32_t sum = 0;
  for (qsizetype i = 0; i < t.size(); i += 4) sum += be32(t, i);
  return sum;
}

constexpr std::uint16_t kFamily = 1, kTypographicFamily = 16, kWwsFamily = 21;

struct NameRecord {
  std::uint16_t platform, encoding, language, nameId;
  QByteArray text;
};

}  // namespace

QByteArray nameTableWith(const QByteArray& table, const std::vector<std::pair<std::uint16_t, QString>>& names,
                         const std::vector<std::uint16_t>& dropped) {
  if (table.size() < 6) return {};
  const std::uint16_t count = be16(table, 2), storage = be16(table, 4);
  auto replaced = [&](std::uint16_t id) {
    return std::find(dropped.begin(), dropped.end(), id) != dropped.end() ||
           std::any_of(names.begin(), names.end(), [id](const auto& n) { return n.first == id; });
  };
  std::vector<NameRecord> records;
  for (std::uint32_t i = 0; i < count; ++i) {
    const qsizetype at = 6 + 12 * qsizetype(i);
    if (!inside(table, at, 12)) return {};
    NameRecord r{be16(table, at), be16(table, at + 2), be16(table, at + 4), be16(table, at + 6), {}};
    const std::uint64_t from = std::uint64_t(storage) + be16(table, at + 10), length = be16(table, at + 8);
    if (replaced(r.nameId)) continue;
    // Language-tag records of a format 1 table refer to tags that are not kept.
    if (r.language >= 0x8000 && r.platform != 1) continue;
    if (!inside(table, from, length)) continue;
    r.text = table.mid(qsizetype(from), qsizetype(length));
    records.push_back(std::move(r));
  }
  for (const auto& [id, text] : names) {
    QByteArray utf16;
    for (QChar c : text) put16(utf16, c.unicode());
    records.push_back({3, 1, 0x409, id, utf16});
    records.push_back({1, 0, 0, id, text.toLatin1()});
  }
  std::stable_sort(records.begin(), records.end(), [](const NameRecord& a, const NameRecord& b) {
    return std::tie(a.platform, a.encoding, a.language, a.nameId) <
           std::tie(b.platform, b.encoding, b.language, b.nameId);
  });
  QByteArray out, strings;
  put16(out, 0);
  put16(out, std::uint16_t(records.size()));
  put16(out, std::uint16_t(6 + 12 * records.size()));
  // A text that several records hold is stored once, as the font itself may store it:
  // written once per record, the texts of a font with many records would not fit the
  // table's 16-bit offsets.
  QHash<QByteArray, std::uint16_t> stored;
  for (const NameRecord& r : records) {
    auto at = stored.constFind(r.text);
    if (at == stored.constEnd()) {
      if (strings.size() + r.text.size() > 0xFFFF) return {};
      at = stored.insert(r.text, std::uint16_t(strings.size()));
      strings += r.text;
    }
    put16(out, r.platform);
    put16(out, r.encoding);
    put16(out, r.language);
    put16(out, r.nameId);
    put16(out, std::uint16_t(r.text.size()));
    put16(out, *at);
  }
  return out + strings;
}

QByteArray sfntOf(std::uint32_t version, const std::vector<std::pair<std::uint32_t, QByteArray>>& tables) {
  const std::uint16_t numTables = std::uint16_t(tables.size());
  QByteArray out;
  put32(out, version);
  put16(out, numTables);
  std::uint16_t entrySelector = 0;
  while ((2u << entrySelector) <= numTables) ++entrySelector;
  const std::uint16_t searchRange = std::uint16_t(16u << entrySelector);
  put16(out, searchRange);
  put16(out, entrySelector);
  put16(out, std::uint16_t(numTables * 16 - searchRange));
  std::uint32_t offset = 12 + 16 * std::uint32_t(numTables);
  QByteArray body;
  for (const auto& [tag, data] : tables) {
    put32(out, tag);
    put32(out, checksum(data));
    put32(out, offset + std::uint32_t(body.size()));
    put32(out, std::uint32_t(data.size()));
    body += data;
    while (body.size() % 4) body.append('\0');
  }
  return out + body;
}

QByteArray singleFaceWithFamily(const QByteArray& file, int index, const QString& family) {
  if (index < 0 || file.size() < 12) return {};
  std::uint64_t base = 0;
  if (file.startsWith("ttcf")) {
    const std::uint32_t n = be32(file, 8);
    if (std::uint32_t(index) >= n || !inside(file, 12 + 4 * std::uint64_t(index), 4)) return {};
    base = be32(file, 12 + 4 * qsizetype(index));
  } else if (index != 0) {
    return {};
  }
  if (!inside(file, base, 12)) return {};
  const std::uint32_t version = be32(file, qsizetype(base));
  const std::uint16_t numTables = be16(file, qsizetype(base + 4));
  struct Table {
    std::uint32_t tag;
    QByteArray data;
  };
  std::vector<Table> tables;
  bool named = false;
  for (std::uint32_t i = 0; i < numTables; ++i) {
    const std::uint64_t at = base + 12 + 16 * std::uint64_t(i);
    if (!inside(file, at, 16)) return {};
    const std::uint32_t tag = be32(file, qsizetype(at));
    const std::uint64_t offset = be32(file, qsizetype(at + 8)), length = be32(file, qsizetype(at + 12));
    if (!inside(file, offset, length)) return {};
    QByteArray data = file.mid(qsizetype(offset), qsizetype(length));
    if (std::memcmp(file.constData() + at, "name", 4) == 0) {
      data = nameTableWith(data, {{kFamily, family}}, {kTypographicFamily, kWwsFamily});
      if (data.isEmpty()) return {};
      named = true;
    }
    tables.push_back({tag, data});
  }
  if (!named || tables.empty()) return {};
  std::vector<std::pair<std::uint32_t, QByteArray>> tagged;
  for (Table& t : tables) tagged.push_back({t.tag, std::move(t.data)});
  return sfntOf(version, tagged);
}

namespace {

const QByteArray kFacesStart = "typarium-faces-";

// The temporary folder, cleared first of the folders of faces that killed runs left.
QString facesParent() {
  removeLeftoversOfGoneRuns(QDir::tempPath(), kFacesStart, QByteArray());
  return QDir::tempPath();
}

struct Registry {
  QHash<QString, std::weak_ptr<const OwnFace>> byFile;  // "path#index"
  QHash<QString, const OwnFace*> byFamily;
  int serial = 0;
  // Removed at exit, and on a signal; those of killed runs go when the next one makes its own.
  RunFolder folder{facesParent(), kFacesStart};
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

namespace {

// The bytes of the file at `path`, or nothing (and the reason in `why`). Opened by its
// bytes (a name that is not UTF-8 too), without waiting, a regular file only.
std::optional<QByteArray> fileBytes(const QString& path, QString* why) {
  const OpenedFile opened = openRegularFile(pathBytes(path).constData());
  if (!opened.ok()) {
    if (why) *why = QString::fromLocal8Bit(openFailureText(opened).c_str());
    return std::nullopt;
  }
  QFile f;
  if (!f.open(opened.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(opened.fd);
    if (why) *why = QStringLiteral("it cannot be read");
    return std::nullopt;
  }
  return f.readAll();
}

// Registers a single font's bytes as they are made by `make` for a family of its own
// under `key`: the face held, or nothing (and the reason in `why`).
std::shared_ptr<const OwnFace> registerFace(const QString& key, const QString& path, int index,
                                            const QString& fullName,
                                            const std::function<QByteArray(const QString& family)>& make,
                                            QString* why);

}  // namespace

std::shared_ptr<const OwnFace> loadOwnFace(const QString& path, int index, const QString& fullName,
                                           QString* why) {
  if (auto held = registry().byFile.value(path + '#' + QString::number(index)).lock()) return held;
  const std::optional<QByteArray> bytes = fileBytes(path, why);
  if (!bytes) return nullptr;
  return registerFace(path + '#' + QString::number(index), path, index, fullName, [&](const QString& family) {
    // A named instance of a variable face (its number plus one in the index's high half)
    // is a static font of its own, made of the instance's outlines.
    const int instance = (index >> 16) - 1;
    return instance < 0 ? singleFaceWithFamily(*bytes, index, family)
                        : singleFaceWithFamily(makeNamedInstance(*bytes, index & 0xFFFF, instance, fullName), 0,
                                               family);
  }, why);
}

std::shared_ptr<const OwnFace> loadDerivedFace(const QString& path, int index, const AxisLocation& axes,
                                               const FeatureSettings& features, const QString& fullName) {
  if (axes.empty() && features.empty()) return loadOwnFace(path, index, fullName);
  const std::optional<QByteArray> bytes = fileBytes(path, nullptr);
  if (!bytes) return nullptr;
  QString key = path + '#' + QString::number(index);
  for (const AxisValue& a : axes) key += QStringLiteral("#%1=%2").arg(a.tag).arg(a.value);
  for (const FeatureSetting& f : features) key += QStringLiteral("#%1%2").arg(f.on ? '+' : '-').arg(f.tag);
  return registerFace(key, path, index, fullName, [&](const QString& family) {
    // The place: the instance's (or the default), with the axes asked for at their values.
    const FaceVariations v = readVariations(*bytes, index);
    QByteArray single;
    // A variable face always becomes a static font of its place, so that what is drawn and
    // embedded is that place and nothing of the variations is left to the font system.
    if (!v.axes.empty()) {
      AxisLocation at;
      const int instance = (index >> 16) - 1;
      for (std::size_t i = 0; i < v.axes.size(); ++i) {
        double value = v.axes[i].defaultValue;
        if (instance >= 0 && std::size_t(instance) < v.instances.size() &&
            i < v.instances[std::size_t(instance)].coordinates.size())
          value = v.instances[std::size_t(instance)].coordinates[i];
        for (const AxisValue& a : axes)
          if (a.tag == v.axes[i].tag) value = a.value;
        at.push_back({v.axes[i].tag, value});
      }
      bool named = instance >= 0 && std::size_t(instance) < v.instances.size();
      for (std::size_t i = 0; named && i < at.size(); ++i) {
        const std::vector<double>& own = v.instances[std::size_t(instance)].coordinates;
        named = i < own.size() && own[i] == at[i].value;
      }
      single = named ? makeNamedInstance(*bytes, index & 0xFFFF, instance, fullName)
                     : makeInstance(*bytes, index & 0xFFFF, at, {{}, fullName, {}});
    } else {
      single = singleFaceWithFamily(*bytes, index & 0xFFFF, family);
    }
    return singleFaceWithFamily(withFeatures(single, features), 0, family);
  }, nullptr);
}

namespace {

std::shared_ptr<const OwnFace> registerFace(const QString& key, const QString& path, int index,
                                            const QString& fullName,
                                            const std::function<QByteArray(const QString& family)>& make,
                                            QString* why) {
  auto refuse = [why](const QString& reason) {
    if (why) *why = reason;
    return nullptr;
  };
  Registry& r = registry();
  if (auto held = r.byFile.value(key).lock()) return held;
  // Unique to this process and this face: no installed family is spelt so.
  const QString family = QStringLiteral("Typarium Own Face %1-%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(++r.serial);
  const QByteArray data = make(family);
  if (data.isEmpty()) return refuse(QStringLiteral("its tables cannot be taken apart"));

  auto face = std::make_shared<OwnFace>();
  face->family = family;
  face->fullName = fullName;
  face->source = path;
  face->sourceIndex = index;
  {
    const FreeTypeFace ft = openFreeTypeFace(data);
    if (!ft) return refuse(QStringLiteral("FreeType cannot read the face"));
    face->bold = ft->style_flags & FT_STYLE_FLAG_BOLD;
    face->italic = ft->style_flags & FT_STYLE_FLAG_ITALIC;
    if (const char* ps = FT_Get_Postscript_Name(ft.get())) face->postscriptName = QString::fromLatin1(ps);
    face->symbol = hasSymbolMapAlone(ft.get());
  }

  // Through a file of its own, never reused: Qt names a font added from memory by its slot
  // in the application fonts, a removed font's slot is given to the next one, and a font
  // engine made for the old one would then draw the new one with the old glyphs.
  if (!r.folder.isValid()) return refuse(QStringLiteral("no private copy can be made: ") + r.folder.errorString());
  const QString file = r.folder.filePath(QString::number(r.serial) + QStringLiteral(".font"));
  {
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size()) {
      QFile::remove(file);
      return refuse(QStringLiteral("its private copy cannot be written"));
    }
  }
  face->file = file;
  face->qtId = QFontDatabase::addApplicationFont(file);
  if (face->qtId < 0 || !QFontDatabase::applicationFontFamilies(face->qtId).contains(family)) {
    if (face->qtId >= 0) QFontDatabase::removeApplicationFont(face->qtId);
    QFile::remove(file);
    return refuse(QStringLiteral("Qt's font database refuses it"));
  }
  const OwnFace* raw = face.get();
  std::shared_ptr<const OwnFace> held(face.get(), [face, key](const OwnFace*) mutable {
    Registry& reg = registry();
    QFontDatabase::removeApplicationFont(face->qtId);
    QFile::remove(face->file);
    reg.byFamily.remove(face->family);
    // A later load of the same face may hold the key by now.
    if (reg.byFile.value(key).expired()) reg.byFile.remove(key);
    face.reset();
  });
  r.byFile.insert(key, held);
  r.byFamily.insert(family, raw);
  return held;
}

}  // namespace

// Null for a family not loaded here. The pointer lasts only as long as someone holds the face's
// shared_ptr.
const OwnFace* ownFaceByFamily(const QString& family) {
  return registry().byFamily.value(family, nullptr);
}

QString shownFaceName(const QString& faceName) {
  const OwnFace* own = ownFaceByFamily(faceName);
  return own && !own->fullName.isEmpty() ? own->fullName : faceName;
}

}  // namespace tp
