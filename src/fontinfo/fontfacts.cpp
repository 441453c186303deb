/*
 * Reads the facts of each face in a font file from one block of bytes held in memory. The entry
 * points load the file, readFacts tells a collection, a single sfnt and other formats apart, and
 * readFace fills one result per face. For an sfnt the table directory and naming table are parsed
 * and range-checked here first; FreeType then supplies metrics and characters, and HarfBuzz layout
 * and variations. The names must be read before the layout and the axes, which look up their
 * labels among them. The bytes must outlive the FreeType and HarfBuzz faces, which point into
 * them.
 */
#include "fontinfo/fontfacts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_FONT_FORMATS_H
#include FT_TRUETYPE_TABLES_H
#include FT_TYPE1_TABLES_H
#include <hb-ot.h>
#include <hb.h>
#include <unicode/uloc.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "install/namereader.h"
#include "platform/regularfile.h"
#include "printing/unicodeblocks.h"

namespace tp {

namespace {

// Font files store numbers with the high byte first: the bytes 01 02 give 0x0102, or 258. Neither
// this nor be32 checks a range, so callers do that beforehand.
uint16_t be16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }
uint32_t be32(const uint8_t* p) {
  // Each byte is widened before the shift; as a plain int, a first byte of 0x80 or more would be
  // shifted into the sign bit.
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}
// Reads exactly four characters, so shorter tags need their padding, as in "CFF " with its space.
uint32_t tagOf(const char* s) { return be32(reinterpret_cast<const uint8_t*>(s)); }

QString tagText(uint32_t tag) {
  QString s;
  // Goes from the high byte down, the reverse of tagOf: 0x6B65726E gives "kern".
  for (int shift = 24; shift >= 0; shift -= 8) {
    const char c = char((tag >> shift) & 0xFF);
    // Bytes outside printable ASCII turn into '?', so two different damaged tags can look alike.
    // The text is for display; comparisons use the number.
    s += (c >= 32 && c < 127) ? QChar(c) : QChar(u'?');
  }
  return s;
}

// The bytes of the file, with every range checked before it is used.
struct Bytes {
  // Borrowed from the caller's QByteArray, not owned.
  const uint8_t* data;
  uint64_t size;
  // Subtracts instead of adding, so huge values cannot wrap round. With size 12, has(10, 5) asks
  // whether 5 <= 2 and fails; the first test keeps the subtraction from going below zero.
  bool has(uint64_t offset, uint64_t n) const { return offset <= size && n <= size - offset; }
};

struct Table {
  uint32_t tag = 0;
  uint32_t offset = 0, length = 0;
};

// Why a face cannot be read, for the message; empty when it can.
struct Directory {
  // When error is set this may hold just the tables before the bad one, so test error first.
  std::vector<Table> tables;
  uint32_t sfntVersion = 0;
  QString error;
  // Returns the first table with the tag, or null. The pointer leads into the vector and holds as
  // long as the directory is neither changed nor destroyed.
  const Table* find(const char* tag) const {
    const uint32_t t = tagOf(tag);
    for (const Table& table : tables)
      if (table.tag == t) return &table;
    return nullptr;
  }
};

bool isSfntVersion(uint32_t v) {
  // "ttcf" is missing on purpose: readFacts handles a collection before it asks this question.
  return v == 0x00010000 || v == tagOf("true") || v == tagOf("OTTO") || v == tagOf("typ1");
}

// `at` is 0 for a single font and the face's own offset in a collection. The offsets inside the
// table records count from the start of the file in both cases.
Directory readDirectory(const Bytes& b, uint64_t at) {
  Directory d;
  if (!b.has(at, 12)) {
    d.error = QStringLiteral("the face's table directory lies past the end of the file");
    return d;
  }
  d.sfntVersion = be32(b.data + at);
  const unsigned count = be16(b.data + at + 4);
  // Each record takes 16 bytes: ten tables at offset 0 need 12 + 160 = 172 bytes.
  if (!b.has(at + 12, uint64_t(count) * 16)) {
    d.error = QStringLiteral("the table directory (%1 tables) lies past the end of the file").arg(count);
    return d;
  }
  d.tables.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    const uint8_t* r = b.data + at + 12 + 16 * uint64_t(i);
    // The checksum at r + 4 is skipped and not verified.
    Table t{be32(r), be32(r + 8), be32(r + 12)};
    // One table out of range fails the whole face. readNames relies on this, since it adds the
    // table's offset to the data without another check.
    if (!b.has(t.offset, t.length)) {
      d.error = QStringLiteral("the table '%1' says it lies at %2 and holds %3 bytes, but the file has %4 bytes")
                    .arg(tagText(t.tag))
                    .arg(t.offset)
                    .arg(t.length)
                    .arg(b.size);
      return d;
    }
    d.tables.push_back(t);
  }
  return d;
}

// Mac language codes to language tags (the codes the naming table's Macintosh records use).
const char* macLanguage(unsigned id) {
  // The position is the language code: 0 is "en", 11 is "ja", 94 is "eo". Inserting an entry would
  // shift all those after it.
  static const char* const low[] = {
      "en", "fr", "de", "it", "nl", "sv", "es", "da", "pt", "nb", "he", "ja", "ar", "fi", "el", "is",
      "mt", "tr", "hr", "zh-Hant", "ur", "hi", "th", "ko", "lt", "pl", "hu", "et", "lv", "se", "fo", "fa",
      "ru", "zh-Hans", "nl-BE", "ga", "sq", "ro", "cs", "sk", "sl", "yi", "sr", "mk", "bg", "uk", "be", "uz",
      "kk", "az-Cyrl", "az-Arab", "hy", "ka", "ro-MD", "ky", "tg", "tk", "mn-Mong", "mn-Cyrl", "ps", "ku", "ks",
      "sd", "bo", "ne", "sa", "mr", "bn", "as", "gu", "pa", "or", "ml", "kn", "ta", "te", "si", "my",
      "km", "lo", "vi", "id", "tl", "ms", "ms-Arab", "am", "ti", "om", "so", "sw", "rw", "rn", "ny", "mg",
      "eo"};
  // Codes continue at 128 after a gap, so 128 is "cy" and 129 is "eu"; 95 to 127 yield null.
  static const char* const high[] = {"cy", "eu", "ca", "la", "qu", "gn", "ay", "tt", "ug", "dz", "jv", "su",
                                     "gl", "af", "br", "iu", "gd", "gv", "ga", "to", "el-polyton", "kl", "az-Latn"};
  if (id < std::size(low)) return low[id];
  if (id >= 128 && id - 128 < std::size(high)) return high[id - 128];
  return nullptr;
}

// Goes through ICU's locale name to a language tag: 0x0409 becomes "en_US", then "en-US", the form
// that bestName looks for. An identifier ICU cannot convert gives an empty string.
QString windowsLanguage(unsigned lcid) {
  char locale[96] = {};
  UErrorCode status = U_ZERO_ERROR;
  // One byte less than the zeroed buffer is offered, so a terminating zero remains even when ICU
  // fills all of it, which it reports as a warning and not as a failure.
  uloc_getLocaleForLCID(lcid, locale, sizeof locale - 1, &status);
  if (U_FAILURE(status) || !locale[0]) return {};
  char tag[128] = {};
  // ICU expects a cleared status on entry, so what the first call left must not carry over.
  status = U_ZERO_ERROR;
  uloc_toLanguageTag(locale, tag, sizeof tag - 1, false, &status);
  if (U_FAILURE(status)) return {};
  return QString::fromLatin1(tag);
}

// An odd last byte is dropped: 5 bytes give 2 units. Surrogate pairs need no work, since QString
// holds UTF-16 too.
QString decodeUtf16Be(const uint8_t* p, uint32_t n) {
  QString s;
  s.resize(n / 2);
  for (uint32_t i = 0; i < n / 2; ++i) s[i] = QChar(be16(p + 2 * i));
  return s;
}

// The naming table, checked whole: every record and language tag inside the table.
QString readNames(const Bytes& b, const Table& t, std::vector<NameFact>& out) {
  // Returns an empty string on success, otherwise the message. On failure `out` may already hold
  // some records; readFace then drops all its facts.
  if (t.length > kMaxNameTableBytes)
    return QStringLiteral("the naming table is too large: %1 bytes (at most %2 are read)")
        .arg(t.length)
        .arg(kMaxNameTableBytes);
  if (t.length < 6) return QStringLiteral("the naming table is shorter than its header");
  const uint8_t* n = b.data + t.offset;
  const unsigned format = be16(n), count = be16(n + 2), storage = be16(n + 4);
  if (format > 1) return QStringLiteral("the naming table has an unknown format %1").arg(format);
  // Header of 6 bytes plus 12 per record: 20 records end at 246. In format 1 the language tags
  // begin there.
  const uint64_t recordsEnd = 6 + uint64_t(count) * 12;
  if (recordsEnd > t.length)
    return QStringLiteral("the naming table's %1 records run past its end").arg(count);
  // A start exactly at the end is accepted, since records with empty texts still fit.
  if (storage > t.length) return QStringLiteral("the naming table's texts begin past its end");
  std::vector<QString> langTags;
  if (format == 1) {
    if (recordsEnd + 2 > t.length) return QStringLiteral("the naming table's language tags run past its end");
    const unsigned tags = be16(n + recordsEnd);
    if (recordsEnd + 2 + uint64_t(tags) * 4 > t.length)
      return QStringLiteral("the naming table's language tags run past its end");
    for (unsigned i = 0; i < tags; ++i) {
      const uint8_t* r = n + recordsEnd + 2 + 4 * i;
      const unsigned len = be16(r), off = be16(r + 2);
      // Start, offset and length are summed in 64 bits and compared with the table's length, so a
      // text cannot reach into a neighbouring table.
      if (uint64_t(storage) + off + len > t.length)
        return QStringLiteral("language tag %1 of the naming table lies outside it").arg(i);
      // The order matters: a record with language 0x8000 + k means entry k.
      langTags.push_back(decodeUtf16Be(n + storage + off, len));
    }
  }
  // Records may share their text: the texts together are bounded too, so that a small
  // table cannot make the reader decode gigabytes.
  uint64_t textBytes = 0;
  out.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    const uint8_t* r = n + 6 + 12 * i;
    NameFact f;
    f.platformId = be16(r);
    f.encodingId = be16(r + 2);
    f.languageId = be16(r + 4);
    f.nameId = be16(r + 6);
    const unsigned len = be16(r + 8), off = be16(r + 10);
    if (uint64_t(storage) + off + len > t.length)
      return QStringLiteral("name record %1 (name ID %2) lies outside the naming table").arg(i).arg(f.nameId);
    f.byteLength = int(len);
    textBytes += len;
    if (textBytes > 2 * uint64_t(kMaxNameTableBytes))
      return QStringLiteral("the naming table's records hold more than %1 bytes of text").arg(2 * kMaxNameTableBytes);
    const uint8_t* s = n + storage + off;
    // Unicode platform records and the Windows encodings 0, 1 and 10 hold big-endian UTF-16. Mac
    // Roman is converted byte by byte below; any other encoding keeps just its byte length and is
    // marked undecoded.
    if (f.platformId == 0 || (f.platformId == 3 && (f.encodingId == 0 || f.encodingId == 1 || f.encodingId == 10))) {
      f.text = decodeUtf16Be(s, len);
    } else if (f.platformId == 1 && f.encodingId == 0) {
      f.text.reserve(len);
      for (unsigned k = 0; k < len; ++k) f.text += QChar(char16_t(macRomanCharacter(s[k])));  // all in the BMP
    } else {
      f.undecoded = true;
    }
    // From 0x8000 up the number is an index into the table's own tags: 0x8001 picks langTags[1].
    // If there is no such entry the language stays empty. Macintosh records are excluded and use
    // their own code list.
    if (f.languageId >= 0x8000 && f.platformId != 1) {
      const unsigned k = f.languageId - 0x8000;
      if (k < langTags.size()) f.language = langTags[k];
    } else if (f.platformId == 1) {
      if (const char* tag = macLanguage(f.languageId)) f.language = QString::fromLatin1(tag);
    } else if (f.platformId == 3) {
      f.language = windowsLanguage(f.languageId);
    }
    out.push_back(std::move(f));
  }
  return {};
}

FT_Library freeType() {
  // One library per thread, because FreeType does not allow faces of one library to be opened and
  // closed by several threads at once without a lock. If initialisation fails the pointer stays
  // null for that thread, so callers test it.
  thread_local std::unique_ptr<FT_LibraryRec_, void (*)(FT_Library)> lib(
      [] {
        FT_Library l = nullptr;
        return FT_Init_FreeType(&l) == 0 ? l : nullptr;
      }(),
      [](FT_Library l) {
        if (l) FT_Done_FreeType(l);
      });
  return lib.get();
}

struct FaceCloser {
  void operator()(FT_Face f) const { FT_Done_Face(f); }
};
struct HbFaceCloser {
  void operator()(hb_face_t* f) const { hb_face_destroy(f); }
};

// fontconfig's languages with their characters, found once.
struct Language {
  QString tag;
  // Belongs to fontconfig and is not freed here.
  const FcCharSet* chars;
};
const std::vector<Language>& fontconfigLanguages() {
  static const std::vector<Language> langs = [] {
    std::vector<Language> out;
    FcStrSet* set = FcGetLangs();
    FcStrList* list = FcStrListCreate(set);
    while (FcChar8* s = FcStrListNext(list))
      if (const FcCharSet* cs = FcLangGetCharSet(s))
        out.push_back({QString::fromLatin1(reinterpret_cast<const char*>(s)), cs});
    FcStrListDone(list);
    FcStrSetDestroy(set);
    // Sorting here gives the languages of each face in tag order, whatever order fontconfig lists
    // them in.
    std::sort(out.begin(), out.end(), [](const Language& a, const Language& b) { return a.tag < b.tag; });
    return out;
  }();
  return langs;
}

// Finds nothing until f.names is filled, which is why readFace runs readNames before readLayout
// and readVariations.
QString nameText(const FaceFacts& f, int nameId) { return bestName(f, nameId); }

// Bounds on what a font may make the reader walk: real fonts stay far below them.
constexpr unsigned kMaxScripts = 256, kMaxLanguages = 256, kMaxFeatures = 1024, kMaxAxes = 64,
                   kMaxInstances = 1024;

// Adds one entry per table and script, so a script present in both GSUB and GPOS appears twice,
// told apart by its table field.
void readLayout(hb_face_t* face, FaceFacts& f) {
  for (hb_tag_t table : {HB_OT_TAG_GSUB, HB_OT_TAG_GPOS}) {
    hb_tag_t scripts[kMaxScripts];
    // HarfBuzz takes the capacity in this variable and leaves the number written, so scripts past
    // the array are dropped. The other counts here work alike and must be set again before each
    // call.
    unsigned scriptCount = kMaxScripts;
    hb_ot_layout_table_get_script_tags(face, table, 0, &scriptCount, scripts);
    for (unsigned s = 0; s < scriptCount; ++s) {
      ScriptFact sf;
      sf.table = tagText(table);
      sf.script = tagText(scripts[s]);
      hb_tag_t langs[kMaxLanguages];
      unsigned langCount = kMaxLanguages;
      hb_ot_layout_script_get_language_tags(face, table, s, 0, &langCount, langs);
      // Languages of a script often share features; the set keeps each index once.
      std::set<unsigned> featureIndexes;
      auto addFeatures = [&](unsigned langIndex) {
        unsigned indexes[kMaxFeatures];
        unsigned n = kMaxFeatures;
        hb_ot_layout_language_get_feature_indexes(face, table, s, langIndex, 0, &n, indexes);
        for (unsigned i = 0; i < n && featureIndexes.size() < kMaxFeatures; ++i) featureIndexes.insert(indexes[i]);
      };
      // The default language system has no tag and is not listed among the languages, but its
      // features count. A script can thus have features and an empty language list.
      addFeatures(HB_OT_LAYOUT_DEFAULT_LANGUAGE_INDEX);
      for (unsigned l = 0; l < langCount; ++l) {
        sf.languages.append(tagText(langs[l]));
        addFeatures(l);
      }
      // Several feature indexes can carry the same tag; the map joins them into one entry and puts
      // the tags in order.
      std::map<QString, QString> features;
      for (unsigned index : featureIndexes) {
        hb_tag_t tag = 0;
        unsigned one = 1;
        hb_ot_layout_table_get_feature_tags(face, table, index, &one, &tag);
        // No tag came back for this index, so there is nothing to record.
        if (one != 1) continue;
        const QString tagName = tagText(tag);
        QString name;
        hb_ot_name_id_t label = HB_OT_NAME_ID_INVALID;
        // Labels are looked up in GSUB alone; the features of GPOS get their registered names.
        if (table == HB_OT_TAG_GSUB &&
            hb_ot_layout_feature_get_name_ids(face, table, index, &label, nullptr, nullptr, nullptr, nullptr) &&
            label != HB_OT_NAME_ID_INVALID)
          name = nameText(f, int(label));
        if (name.isEmpty()) name = featureRegisteredName(tagName);
        auto& kept = features[tagName];
        // The first name that is not empty stays; later indexes with the same tag do not replace
        // it.
        if (kept.isEmpty()) kept = name;
      }
      for (const auto& [tag, name] : features) sf.features.push_back({tag, name});
      f.scripts.push_back(std::move(sf));
    }
  }
}

void readVariations(hb_face_t* face, FaceFacts& f) {
  hb_ot_var_axis_info_t axes[kMaxAxes];
  unsigned axisCount = kMaxAxes;
  hb_ot_var_get_axis_infos(face, 0, &axisCount, axes);
  for (unsigned i = 0; i < axisCount; ++i) {
    AxisFact a;
    a.tag = tagText(axes[i].tag);
    a.name = nameText(f, int(axes[i].name_id));
    a.minimum = axes[i].min_value;
    a.defaultValue = axes[i].default_value;
    a.maximum = axes[i].max_value;
    a.hidden = axes[i].flags & HB_OT_VAR_AXIS_FLAG_HIDDEN;
    f.axes.push_back(a);
  }
  const unsigned instances = std::min(hb_ot_var_get_named_instance_count(face), kMaxInstances);
  for (unsigned i = 0; i < instances; ++i) {
    InstanceFact in;
    in.name = nameText(f, int(hb_ot_var_named_instance_get_subfamily_name_id(face, i)));
    const hb_ot_name_id_t ps = hb_ot_var_named_instance_get_postscript_name_id(face, i);
    // The PostScript name is optional. Without an identifier it stays empty, and the JSON leaves
    // it out.
    if (ps != HB_OT_NAME_ID_INVALID) in.postScriptName = nameText(f, int(ps));
    float coords[kMaxAxes];
    unsigned n = std::min(axisCount, kMaxAxes);
    // n goes in as capacity and comes out as the number written; a return of 0 means no
    // coordinates, and then n is not trusted. The values are in design units, such as 700 for a
    // weight, in the order of the axes.
    n = hb_ot_var_named_instance_get_design_coords(face, i, &n, coords) ? n : 0;
    for (unsigned k = 0; k < n && k < axisCount; ++k) in.coordinates.push_back(coords[k]);
    f.instances.push_back(std::move(in));
  }
}

// Collects the mapped codes, then derives the count, the blocks and the languages from that one
// list. It leaves another character map selected on the face.
void readCharacters(FT_Face face, FaceFacts& f) {
  bool symbol = false;
  // The symbol map is tried only when the face offers no Unicode map.
  if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) symbol = FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) == 0;
  std::vector<char32_t> mapped;
  if (face->charmap) {
    FT_UInt glyph = 0;
    // A map lists each code once and in order; the bound keeps a damaged one finite.
    for (FT_ULong c = FT_Get_First_Char(face, &glyph); glyph != 0 && mapped.size() < 0x110000;
         c = FT_Get_Next_Char(face, c, &glyph)) {
      // Symbol fonts may list codes below 0x100; these move to the private use area, so 0x41
      // becomes 0xF041. Codes already there stay as they are.
      const FT_ULong code = symbol && c < 0x100 ? 0xF000 + c : c;
      if (code <= 0x10FFFF) mapped.push_back(char32_t(code));
    }
    std::sort(mapped.begin(), mapped.end());
    // The move can create duplicates, for instance when a map lists both 0x41 and 0xF041. unique
    // removes neighbours alone, hence the sort before it.
    mapped.erase(std::unique(mapped.begin(), mapped.end()), mapped.end());
  }
  f.characterCount = int(mapped.size());
  for (const ChartBlock& block : chartBlocks(mapped))
    f.blocks.push_back({block.name, block.first, block.last, block.mapped, block.assigned});
  FcCharSet* chars = FcCharSetCreate();
  for (char32_t c : mapped) FcCharSetAddChar(chars, c);
  for (const Language& lang : fontconfigLanguages())
    if (FcCharSetIsSubset(lang.chars, chars)) f.languages.append(lang.tag);
  FcCharSetDestroy(chars);
}

QString formatOf(FT_Face face, const Directory* dir) {
  // The order decides: a font with both glyf and bitmap tables is called TrueType, and the bitmap
  // label is left for fonts without those outlines. With no directory, or none of these tables,
  // FreeType's own name is used.
  if (dir) {
    if (dir->find("CFF2")) return QStringLiteral("OpenType (CFF2)");
    if (dir->find("CFF ")) return QStringLiteral("OpenType (CFF)");
    if (dir->find("glyf")) return QStringLiteral("TrueType");
    if (dir->find("CBDT") || dir->find("sbix") || dir->find("EBDT") || dir->find("bdat"))
      return QStringLiteral("TrueType (bitmaps)");
  }
  const char* format = FT_Get_Font_Format(face);
  return format ? QString::fromLatin1(format) : QStringLiteral("unknown");
}

// A font of another kind than sfnt (Type 1, PCF, BDF, ...): what FreeType tells of it.
void readOtherFormat(FT_Face face, FaceFacts& f) {
  // Turns FreeType's plain strings into name facts. Platform -1 says that no record stands behind
  // them, and null or empty strings are skipped. The language stays unset, so bestName takes the
  // first match.
  auto add = [&](int id, const char* text) {
    if (!text || !*text) return;
    NameFact n;
    n.nameId = id;
    n.platformId = -1;
    n.text = QString::fromLatin1(text);
    n.byteLength = int(qstrlen(text));
    f.names.push_back(std::move(n));
  };
  PS_FontInfoRec info;
  if (FT_Get_PS_Font_Info(face, &info) == 0) {
    add(0, info.notice);
    add(1, info.family_name);
    add(2, info.weight);
    add(4, info.full_name);
    add(5, info.version);
  } else {
    add(1, face->family_name);
    add(2, face->style_name);
  }
  if (const char* ps = FT_Get_Postscript_Name(face)) add(6, ps);
  f.fsType = FT_Get_FSType_Flags(face);
}

// Returns either complete facts or an error, never half-filled facts. The checks of directory and
// names come before FreeType, so a damaged table is named in the message instead of a general
// refusal.
FaceResult readFace(const Bytes& b, int index, int faceCount, bool collection, uint64_t dirOffset, bool sfnt,
                    const QString& path) {
  FaceResult r;
  r.faceIndex = index;
  FaceFacts f;
  f.path = path;
  f.fileSize = qint64(b.size);
  f.faceIndex = index;
  f.faceCount = faceCount;
  f.collection = collection;

  Directory dir;
  if (sfnt) {
    dir = readDirectory(b, dirOffset);
    if (!dir.error.isEmpty()) {
      r.error = dir.error;
      return r;
    }
    for (const Table& t : dir.tables) f.tables.append(tagText(t.tag));
    // A font without a naming table is still accepted; its names stay empty. A damaged one fails
    // the face.
    if (const Table* name = dir.find("name")) {
      if (const QString e = readNames(b, *name, f.names); !e.isEmpty()) {
        r.error = e;
        return r;
      }
    }
  }

  FT_Face raw = nullptr;
  // FreeType reads straight from b.data and makes no copy, so the bytes must stay in place until
  // the face is closed.
  if (!freeType() || FT_New_Memory_Face(freeType(), b.data, FT_Long(b.size), index, &raw) != 0) {
    r.error = sfnt ? QStringLiteral("FreeType cannot read the face") : QStringLiteral("the file is no font");
    return r;
  }
  const std::unique_ptr<FT_FaceRec_, FaceCloser> face(raw);
  f.format = formatOf(raw, sfnt ? &dir : nullptr);
  f.scalable = FT_IS_SCALABLE(raw);
  f.variable = FT_HAS_MULTIPLE_MASTERS(raw) || (sfnt && dir.find("fvar"));
  f.glyphCount = int(raw->num_glyphs);
  f.unitsPerEm = raw->units_per_EM;
  f.ascender = raw->ascender;
  f.descender = raw->descender;
  // Solves height = ascender - descender + gap, with the descender negative: 1200 - 900 + (-200) =
  // 100.
  f.lineGap = raw->height - raw->ascender + raw->descender;
  if (!sfnt) readOtherFormat(raw, f);

  // Replaces FreeType's figures, which it may have taken from OS/2, by those of the hhea table
  // itself.
  if (const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(raw, FT_SFNT_HHEA))) {
    f.ascender = hhea->Ascender;
    f.descender = hhea->Descender;
    f.lineGap = hhea->Line_Gap;
  }
  // FreeType marks an absent OS/2 table with version 0xFFFF, so a pointer that is not null is not
  // enough.
  if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(raw, FT_SFNT_OS2));
      os2 && os2->version != 0xFFFF) {
    f.hasOs2 = true;
    f.os2Version = os2->version;
    f.weightClass = os2->usWeightClass;
    f.widthClass = os2->usWidthClass;
    std::copy(std::begin(os2->panose), std::end(os2->panose), f.panose.begin());
    f.fsType = os2->fsType;
    // Unprintable bytes become spaces, which the trim below removes at the ends: 'A', 'B', 0, 0
    // gives "AB".
    for (FT_Char c : os2->achVendID) f.vendorId += (c >= 32 && c < 127) ? QChar(c) : QChar(u' ');
    f.vendorId = f.vendorId.trimmed();
    f.typoAscender = os2->sTypoAscender;
    f.typoDescender = os2->sTypoDescender;
    f.typoLineGap = os2->sTypoLineGap;
    f.winAscent = os2->usWinAscent;
    f.winDescent = os2->usWinDescent;
    if (os2->version >= 2) {
      f.xHeight = os2->sxHeight;
      f.capHeight = os2->sCapHeight;
    }
  }
  readCharacters(raw, f);

  if (sfnt) {
    // The blob refers to the same bytes without copying them.
    hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(b.data), unsigned(b.size),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    const std::unique_ptr<hb_face_t, HbFaceCloser> hb(hb_face_create(blob, unsigned(index)));
    // Gives up this function's reference; the face holds its own, so the blob lives until the face
    // is destroyed.
    hb_blob_destroy(blob);
    readLayout(hb.get(), f);
    readVariations(hb.get(), f);
  }
  r.facts = std::move(f);
  return r;
}

}  // namespace

namespace {
// Every face, or the one numbered `only`.
std::vector<FaceResult> readFacts(const QByteArray& data, const QString& path, int only) {
  // A negative `only` reads all faces. A number the file does not have gives an empty list, which
  // readFaceFacts turns into its message; a file that cannot be read as a font gives one result
  // with an error.
  std::vector<FaceResult> out;
  const Bytes b{reinterpret_cast<const uint8_t*>(data.constData()), uint64_t(data.size())};
  if (b.has(0, 4) && be32(b.data) == tagOf("ttcf")) {
    if (!b.has(0, 12)) {
      out.push_back({0, std::nullopt, QStringLiteral("the collection's header is cut short")});
      return out;
    }
    const uint32_t count = be32(b.data + 8);
    // After 12 bytes of header come 4 per face: three faces need 24 bytes. The check comes before
    // the loop reads any offset.
    if (count == 0 || !b.has(12, uint64_t(count) * 4)) {
      out.push_back({0, std::nullopt,
                     QStringLiteral("the collection says it holds %1 faces, which the file cannot hold").arg(count)});
      return out;
    }
    // Each face gets its own result, so one damaged face does not hide the others.
    for (uint32_t i = 0; i < count; ++i)
      if (only < 0 || uint32_t(only) == i)
        out.push_back(readFace(b, int(i), int(count), true, be32(b.data + 12 + 4 * uint64_t(i)), true, path));
    return out;
  }
  const bool sfnt = b.has(0, 4) && isSfntVersion(be32(b.data));
  if (sfnt) {
    if (only <= 0) out.push_back(readFace(b, 0, 1, false, 0, true, path));
    return out;
  }
  // Another kind of font (Type 1, a bitmap font): FreeType says how many faces it holds.
  FT_Face probe = nullptr;
  // Index -1 asks FreeType how many faces there are without loading one. An empty file is refused
  // before that.
  if (!b.size || !freeType() || FT_New_Memory_Face(freeType(), b.data, FT_Long(b.size), -1, &probe) != 0) {
    out.push_back({0, std::nullopt, QStringLiteral("the file is no font")});
    return out;
  }
  // Keeps a damaged count from making the loop endless or empty.
  const int faces = int(std::clamp<FT_Long>(probe->num_faces, 1, 1024));
  FT_Done_Face(probe);
  for (int i = 0; i < faces; ++i)
    if (only < 0 || only == i) out.push_back(readFace(b, i, faces, faces > 1, 0, false, path));
  return out;
}
}  // namespace

std::vector<FaceResult> readFontFacts(const QByteArray& data, const QString& path) {
  return readFacts(data, path, -1);
}

FaceResult readFaceFacts(const QByteArray& data, int faceIndex, const QString& path) {
  // A negative index would mean all faces here, so it is raised to 0; the comparison below still
  // uses the number the caller asked for.
  std::vector<FaceResult> one = readFacts(data, path, std::max(faceIndex, 0));
  // A file that is no font says so, whatever face was asked for.
  if (one.size() == 1 && (one[0].faceIndex == faceIndex || !one[0].facts)) return std::move(one[0]);
  return {faceIndex, std::nullopt, QStringLiteral("the file holds no face %1").arg(faceIndex)};
}

namespace {
// Returns the content, or nothing with `error` set. An empty file counts as read and is refused
// later as no font.
std::optional<QByteArray> readWhole(const QString& path, QString& error) {
  const OpenedFile file = openRegularFile(QFile::encodeName(path).constData());
  if (!file.ok()) {
    error = file.error ? QString::fromLocal8Bit(std::strerror(file.error)) : QStringLiteral("not a regular file");
    return std::nullopt;
  }
  QFile f;
  // Until QFile has taken the descriptor over, each early return has to close it by hand.
  if (file.st.st_size > kMaxFontFileBytes) {
    ::close(file.fd);
    error = QStringLiteral("the file is too large for a font (%1 bytes)").arg(qint64(file.st.st_size));
    return std::nullopt;
  }
  // With AutoCloseHandle a successful open passes the descriptor to f, which closes it on every
  // later return; closing it again by hand would be wrong from here on.
  if (!f.open(file.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(file.fd);
    error = f.errorString();
    return std::nullopt;
  }
  // The limit on the read bounds the memory used even if the file has grown since its size was
  // taken.
  QByteArray data = f.read(kMaxFontFileBytes + 1);
  // A failed read may still return some bytes, so the error state decides and not the length.
  if (f.error() != QFileDevice::NoError) {
    error = f.errorString();
    return std::nullopt;
  }
  return data;
}
}  // namespace

std::vector<FaceResult> readFontFileFacts(const QString& path) {
  QString error;
  const std::optional<QByteArray> data = readWhole(path, error);
  // The error result carries no path; factsToJson therefore takes the path from its caller.
  if (!data) return {{0, std::nullopt, error}};
  return readFontFacts(*data, QFileInfo(path).absoluteFilePath());
}

FaceResult readFontFileFaceFacts(const QString& path, int faceIndex) {
  QString error;
  const std::optional<QByteArray> data = readWhole(path, error);
  if (!data) return {faceIndex, std::nullopt, error};
  return readFaceFacts(*data, faceIndex, QFileInfo(path).absoluteFilePath());
}

// The position in the list is the name ID, so "Reserved" has to hold place 15 for 16 to be the
// typographic family. Numbers past the list, such as 256, become "Name 256".
QString nameIdLabel(int id) {
  static const char* const labels[] = {"Copyright",
                                       "Family",
                                       "Style",
                                       "Unique ID",
                                       "Full name",
                                       "Version",
                                       "PostScript name",
                                       "Trademark",
                                       "Manufacturer",
                                       "Designer",
                                       "Description",
                                       "Vendor URL",
                                       "Designer URL",
                                       "Licence",
                                       "Licence URL",
                                       "Reserved",
                                       "Typographic family",
                                       "Typographic style",
                                       "Macintosh full name",
                                       "Sample text",
                                       "PostScript CID name",
                                       "WWS family",
                                       "WWS style",
                                       "Light background palette",
                                       "Dark background palette",
                                       "Variations PostScript prefix"};
  if (id >= 0 && id < int(std::size(labels))) return QString::fromLatin1(labels[id]);
  return QStringLiteral("Name %1").arg(id);
}

QString weightClassName(int w) {
  static const char* const names[] = {"Thin",     "Extra-light", "Light",      "Regular", "Medium",
                                      "Semi-bold", "Bold",        "Extra-bold", "Black"};
  if (w < 1) return QStringLiteral("unknown");
  // Rounds to the nearest hundred, halves going down: 350 gives 399 / 100 = 3, Light, and 351
  // gives 4, Regular. The clamp takes 1 to Thin and 1000 to Black.
  const int k = std::clamp((w + 49) / 100, 1, 9);
  return QString::fromLatin1(names[k - 1]);
}

QString widthClassName(int w) {
  static const char* const names[] = {"Ultra-condensed", "Extra-condensed", "Condensed",
                                      "Semi-condensed",  "Normal",          "Semi-expanded",
                                      "Expanded",        "Extra-expanded",  "Ultra-expanded"};
  // Unlike weights, widths are a plain scale from 1 to 9 with 5 as Normal, so nothing is rounded.
  if (w < 1 || w > 9) return QStringLiteral("unknown");
  return QString::fromLatin1(names[w - 1]);
}

QString embeddingText(uint16_t fsType) {
  QString s;
  // If several permission bits are set, the most generous one is named: 0x000C reads as editable.
  // The two additions below are independent of that choice, so 0x0104 gives "Preview and print
  // embedding, no subsetting".
  if (fsType & 0x0008)
    s = QStringLiteral("Editable embedding");
  else if (fsType & 0x0004)
    s = QStringLiteral("Preview and print embedding");
  else if (fsType & 0x0002)
    s = QStringLiteral("Restricted licence: no embedding");
  else
    s = QStringLiteral("Installable embedding");
  if (fsType & 0x0100) s += QStringLiteral(", no subsetting");
  if (fsType & 0x0200) s += QStringLiteral(", bitmaps only");
  return s;
}

bool embeddingAllowed(uint16_t fsType) {
  // Bitmaps only means that the outlines may not be embedded, so this bit overrules the
  // permissions.
  if (fsType & 0x0200) return false;
  // The restricted bit forbids embedding only when it stands alone: 0x0002 gives false, 0x0006
  // true, and 0, installable, true.
  return (fsType & 0x000C) || !(fsType & 0x0002);
}

// Prefers an English text: "en-US" comes from Windows records, "en" from Macintosh ones. Failing
// that, the first usable record in table order is taken, whatever its language, and an empty
// string when there is none.
QString bestName(const FaceFacts& f, int nameId) {
  const NameFact* first = nullptr;
  for (const NameFact& n : f.names) {
    if (n.nameId != nameId || n.undecoded || n.text.isEmpty()) continue;
    if (n.language == QLatin1String("en-US") || n.language == QLatin1String("en")) return n.text;
    if (!first) first = &n;
  }
  return first ? first->text : QString();
}

}  // namespace tp
