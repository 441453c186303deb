/*
 * Parses a selection text into Criteria and finds the font families that have a face fitting them.
 * parseCriteria checks languages and scripts against tables built once from fontconfig and ICU.
 * FontIndex keeps the faces of its families in one flat array; matches() tests the name first,
 * then hands faces to faceMatches until one fits. The embedding criterion needs each face's
 * fsType, which an index built from a config gets from readEmbedding(), so that call has to come
 * before such a search.
 */
#include "fontinfo/selection.h"

#include <unicode/uchar.h>
#include <unicode/uloc.h>
#include <unicode/uscript.h>

#include <QFile>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <unistd.h>

#include "fontinfo/fontfacts.h"
#include "platform/regularfile.h"

namespace tp::selection {

// The optional fields are tested for presence, so "proportional" (monospaced set to false) still
// counts as a criterion. parseCriteria sets weights of at least 1, which leaves 0 to mean no
// limit. A new criterion has to be added here and to the similar test in FontIndex::matches, or it
// would be passed over.
bool Criteria::empty() const {
  return name.isEmpty() && languages.isEmpty() && scripts.isEmpty() && characters.empty() && !outlines &&
         !collection && !variable && !monospaced && !weightMin && !weightMax && slant == Slant::Any && !embeddable;
}

QString foldedKey(const QString& text) {
  // The common case, plain ASCII, without a decomposition.
  bool ascii = true;
  for (QChar c : text)
    if (c.unicode() >= 0x80) {
      ascii = false;
      break;
    }
  if (ascii) return text.toLower();
  // Compatibility decomposition splits letters from their accents and ligatures into letters; the
  // loop then drops the accents. "Éclair" becomes "eclair". Names and search texts must both go
  // through this function to be comparable.
  const QString decomposed = text.normalized(QString::NormalizationForm_KD);
  QString out;
  out.reserve(decomposed.size());
  for (QChar c : decomposed)
    if (c.category() != QChar::Mark_NonSpacing) out += c;
  return out.toCaseFolded();
}

namespace {

// Brings a typed tag to the spelling that fontconfig lists: " zh_TW " becomes "zh-tw".
QString normalTag(QString tag) { return tag.trimmed().toLower().replace(u'_', u'-'); }

// The languages known to fontconfig, seen in several ways: baseSet has the part before the first
// hyphen, and byScript groups tags by the script that ICU thinks likely for them. A tag whose
// script can't be found is missing from byScript alone.
struct LanguageTables {
  QStringList tags;
  QSet<QString> tagSet, baseSet;
  QMap<QString, QStringList> byScript;
  QStringList scripts;
};

// ICU fills in what the tag leaves out, as in "vi" to "vi_Latn_VN", from which the script "Latn"
// is taken. The result is empty when either step fails.
QString likelyScript(const QString& tag) {
  QByteArray id = tag.toLatin1().replace('-', '_');
  // ICU may fill the given capacity without a closing zero and report that as a mere warning.
  // Zeroing the buffer and holding back its last byte keeps the string terminated.
  char full[128] = {};
  UErrorCode status = U_ZERO_ERROR;
  uloc_addLikelySubtags(id.constData(), full, sizeof full - 1, &status);
  if (U_FAILURE(status)) return {};
  char script[16] = {};
  status = U_ZERO_ERROR;
  uloc_getScript(full, script, sizeof script - 1, &status);
  return U_FAILURE(status) ? QString() : QString::fromLatin1(script);
}

const LanguageTables& tables() {
  // Built on the first call and kept until the program ends, so the references handed out by the
  // functions below stay valid.
  static const LanguageTables t = [] {
    LanguageTables t;
    FcStrSet* set = FcGetLangs();
    FcStrList* list = FcStrListCreate(set);
    while (FcChar8* s = FcStrListNext(list)) t.tags.append(QString::fromLatin1(reinterpret_cast<const char*>(s)));
    FcStrListDone(list);
    FcStrSetDestroy(set);
    // Sorting before the loop also puts each script's list in order, since tags are appended to it
    // in this sequence.
    t.tags.sort();
    for (const QString& tag : std::as_const(t.tags)) {
      t.tagSet.insert(tag);
      t.baseSet.insert(tag.section(u'-', 0, 0));
      const QString script = likelyScript(tag);
      if (!script.isEmpty()) t.byScript[script].append(tag);
    }
    t.scripts = t.byScript.keys();
    return t;
  }();
  return t;
}

bool hasLanguage(const FcLangSet* ls, const QString& tag) {
  if (!ls) return false;
  const QByteArray t = tag.toLatin1();
  // A difference in territory alone is accepted: a font that lists "en" satisfies "en-gb". This is
  // why parseCriteria can take a tag of which just the base is known.
  return FcLangSetHasLang(ls, reinterpret_cast<const FcChar8*>(t.constData())) != FcLangDifferentLang;
}

struct WeightName {
  const char* name;
  int weight;
};
// Spelled in lower case without hyphens or blanks, the form to which weightValue reduces its
// input.
constexpr WeightName kWeights[] = {
    {"thin", 100},     {"hairline", 100}, {"extralight", 200}, {"ultralight", 200}, {"light", 300},
    {"regular", 400},  {"normal", 400},   {"book", 400},       {"medium", 500},     {"semibold", 600},
    {"demibold", 600}, {"bold", 700},     {"extrabold", 800},  {"ultrabold", 800},  {"black", 900},
    {"heavy", 900}};

std::optional<int> weightValue(const QString& v) {
  bool ok = false;
  const int n = v.toInt(&ok);
  // A number is judged by its range alone and not tried as a name, so 0 and 1001 are refused.
  if (ok) return (n >= 1 && n <= 1000) ? std::optional<int>(n) : std::nullopt;
  // "Semi-Bold" and "semi bold" both become "semibold", which gives 600.
  QString w = v.toLower();
  w.remove(u'-');
  w.remove(u' ');
  for (const WeightName& k : kWeights)
    if (w == QLatin1String(k.name)) return k.weight;
  return std::nullopt;
}

// A term's words split at commas not kept by a backslash.
QStringList splitTerms(const QString& text) {
  QStringList terms;
  QString cur;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    // The backslash goes and the next character is taken as it is: "chars=a\,b,bold" gives
    // "chars=a,b" and "bold". A backslash at the very end has nothing to keep and stands for
    // itself.
    if (c == u'\\' && i + 1 < text.size()) {
      cur += text[++i];
    } else if (c == u',') {
      terms.append(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  // The last term has no comma after it. It is added even when empty; parseCriteria skips empty
  // terms.
  terms.append(cur);
  return terms;
}

}  // namespace

const QStringList& fontconfigLanguageTags() { return tables().tags; }
const QStringList& fontconfigScripts() { return tables().scripts; }
const QStringList& languagesOfScript(const QString& script) {
  // Gives an unknown script a lasting object to refer to.
  static const QStringList none;
  const auto& by = tables().byScript;
  const auto it = by.constFind(script);
  return it == by.constEnd() ? none : *it;
}

QString scriptCode(const QString& codeOrName) {
  const QByteArray n = codeOrName.trimmed().toLatin1();
  if (n.isEmpty()) return {};
  // ICU takes short and long names without regard to case, so "cyrl" and "Cyrillic" both lead to
  // "Cyrl", the form used as key in byScript. An unknown name gives a negative value.
  const int code = u_getPropertyValueEnum(UCHAR_SCRIPT, n.constData());
  if (code < 0) return {};
  const char* shortName = uscript_getShortName(UScriptCode(code));
  return shortName ? QString::fromLatin1(shortName) : QString();
}

QString languageDisplayName(const QString& tag) {
  const QByteArray id = tag.toLatin1().replace('-', '_');
  UChar buf[160];
  UErrorCode status = U_ZERO_ERROR;
  // The null locale asks for the name in ICU's default language. A name too long for the buffer
  // counts as a failure, and the tag itself is returned.
  const int32_t n = uloc_getDisplayName(id.constData(), nullptr, buf, 159, &status);
  if (U_FAILURE(status) || n <= 0) return tag;
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(buf), std::min(n, int32_t(159)));
}

QString scriptDisplayName(const QString& code) {
  // "und" is the tag for an undetermined language; ICU needs a whole locale ID to name a script,
  // such as "und_Cyrl".
  const QByteArray id = "und_" + code.toLatin1();
  UChar buf[160];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t n = uloc_getDisplayScript(id.constData(), nullptr, buf, 159, &status);
  if (U_FAILURE(status) || n <= 0) return code;
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(buf), std::min(n, int32_t(159)));
}

// Stops at the first bad term and returns nothing, with the reason in `error` if that is given.
// Languages, scripts and characters add up over repeated terms, while a later name, weight, slant,
// width or embed replaces an earlier one. An empty text is valid and gives criteria that are
// empty().
std::optional<Criteria> parseCriteria(const QString& text, QString* error) {
  Criteria c;
  auto fail = [&](const QString& why) -> std::optional<Criteria> {
    if (error) *error = why;
    return std::nullopt;
  };
  for (const QString& raw : splitTerms(text)) {
    const QString term = raw.trimmed();
    if (term.isEmpty()) continue;
    // Split at the first "=", so a value may itself contain one, as in "chars=+=".
    const qsizetype eq = term.indexOf(u'=');
    QString key = (eq < 0 ? term : term.left(eq)).trimmed().toLower();
    QString value = eq < 0 ? QString() : term.mid(eq + 1);
    const QString word = value.trimmed().toLower();
    // A bare word stands for its key's value: "mono" is width=mono.
    if (eq < 0) {
      static const QHash<QString, QString> bare = {
          {"truetype", "format"}, {"cff", "format"},   {"opentype", "format"}, {"type1", "format"},
          {"bitmap", "format"},   {"collection", "format"}, {"variable", "format"}, {"mono", "width"},
          {"monospaced", "width"}, {"proportional", "width"}, {"upright", "slant"}, {"roman", "slant"},
          {"italic", "slant"},    {"oblique", "slant"},  {"embed", "embed"},     {"embeddable", "embed"},
          {"noembed", "embed"}};
      const auto it = bare.constFind(key);
      if (it == bare.constEnd()) return fail(QStringLiteral("unknown selection term '%1'").arg(term));
      // The word becomes its own value, "italic" giving slant=italic. The embed words differ:
      // "noembed" becomes "no", and the others "yes".
      value = key == QLatin1String("noembed") ? QStringLiteral("no") : key;
      key = *it;
      if (key == QLatin1String("embed") && value != QLatin1String("no")) value = QStringLiteral("yes");
    }
    // Keywords are compared in this folded form. Names, characters and error messages use `value`,
    // which keeps the user's spelling.
    const QString v = value.trimmed().toLower();
    if (key == QLatin1String("name")) {
      if (value.isEmpty()) return fail(QStringLiteral("name= needs a text"));
      c.name = foldedKey(value);
    } else if (key == QLatin1String("lang") || key == QLatin1String("language")) {
      const QString tag = normalTag(value);
      // A tag passes if either it or its base language is known.
      if (!tables().tagSet.contains(tag) && !tables().baseSet.contains(tag.section(u'-', 0, 0)))
        return fail(QStringLiteral("unknown language '%1' (a language tag such as vi, sr, zh-tw)").arg(value));
      c.languages.append(tag);
    } else if (key == QLatin1String("script")) {
      const QString code = scriptCode(value);
      // A script may be known to ICU while no fontconfig language is written in it. It is refused,
      // since faceMatches judges scripts by their languages and no face could ever fit.
      if (code.isEmpty() || languagesOfScript(code).isEmpty())
        return fail(QStringLiteral("unknown script '%1' (a script code or name such as Cyrl, Arabic)").arg(value));
      c.scripts.append(code);
    } else if (key == QLatin1String("chars") || key == QLatin1String("text")) {
      // Going by code points keeps a character outside the basic plane whole instead of as two
      // surrogates. Repeats are dropped to spare faceMatches the second lookup.
      for (char32_t ch : value.toStdU32String())
        if (std::find(c.characters.begin(), c.characters.end(), ch) == c.characters.end()) c.characters.push_back(ch);
      if (c.characters.empty()) return fail(QStringLiteral("chars= needs a text"));
    } else if (key == QLatin1String("format")) {
      // Outline kinds gather in one mask, of which a face needs any one; collection and variable
      // are further demands. "truetype,cff,variable" asks for a variable face with either kind of
      // outline.
      if (v == QLatin1String("truetype")) c.outlines |= TrueType;
      else if (v == QLatin1String("cff") || v == QLatin1String("opentype")) c.outlines |= Cff;
      else if (v == QLatin1String("type1")) c.outlines |= Type1;
      else if (v == QLatin1String("bitmap")) c.outlines |= Bitmap;
      else if (v == QLatin1String("collection")) c.collection = true;
      else if (v == QLatin1String("variable")) c.variable = true;
      else return fail(QStringLiteral("unknown format '%1' (truetype, cff, type1, bitmap, collection, variable)").arg(value));
    } else if (key == QLatin1String("width") || key == QLatin1String("spacing")) {
      if (v == QLatin1String("mono") || v == QLatin1String("monospaced")) c.monospaced = true;
      else if (v == QLatin1String("proportional")) c.monospaced = false;
      else return fail(QStringLiteral("unknown width '%1' (mono, proportional)").arg(value));
    } else if (key == QLatin1String("weight")) {
      // The search starts at 1 so that a leading minus is not read as a range. A range also needs
      // a positive number before the dash: "600-900" splits into two bounds, while "semi-bold"
      // goes whole to weightValue. The upper bound may be a class, so "600-bold" is 600 to 700.
      const qsizetype dash = v.indexOf(u'-', 1);
      std::optional<int> lo, hi;
      if (dash > 0 && v.left(dash).toInt() > 0) {
        lo = weightValue(v.left(dash));
        hi = weightValue(v.mid(dash + 1));
      } else {
        lo = hi = weightValue(v);
      }
      // A reversed range such as 900-600 is refused too.
      if (!lo || !hi || *lo > *hi)
        return fail(QStringLiteral("unknown weight '%1' (a class such as bold, a number 1 to 1000, or a range 600-900)").arg(value));
      // Equal bounds mark a single weight, which faceMatches treats more loosely than a range.
      c.weightMin = *lo;
      c.weightMax = *hi;
    } else if (key == QLatin1String("slant") || key == QLatin1String("style")) {
      if (v == QLatin1String("upright") || v == QLatin1String("roman")) c.slant = Slant::Upright;
      else if (v == QLatin1String("italic")) c.slant = Slant::Italic;
      else if (v == QLatin1String("oblique")) c.slant = Slant::Oblique;
      else return fail(QStringLiteral("unknown slant '%1' (upright, italic, oblique)").arg(value));
    } else if (key == QLatin1String("embed")) {
      if (v == QLatin1String("yes") || v == QLatin1String("embed")) c.embeddable = true;
      else if (v == QLatin1String("no")) c.embeddable = false;
      else return fail(QStringLiteral("unknown embedding '%1' (yes, no)").arg(value));
    } else {
      return fail(QStringLiteral("unknown selection term '%1'").arg(term));
    }
  }
  return c;
}

// Every criterion has to hold for this one face. Lookups in the language and character sets come
// last, after the plain comparisons.
bool faceMatches(const Criteria& c, const FaceTraits& f) {
  if (c.outlines && !(f.formats & c.outlines)) return false;
  if (c.collection && !(f.formats & Collection)) return false;
  if (c.variable && !(f.formats & Variable)) return false;
  if (c.monospaced && *c.monospaced != f.monospaced) return false;
  if (c.weightMin && (f.weight < c.weightMin || f.weight > c.weightMax)) {
    // A class matches the weights nearest to it; one halfway goes to the lighter class
    // (a semi-light 350 is light).
    if (c.weightMin != c.weightMax || (f.weight + 49) / 100 * 100 != c.weightMin) return false;
  }
  if (c.slant != Slant::Any && c.slant != f.slant) return false;
  if (c.embeddable) {
    // A negative fsType means unknown, and such a face fits neither embed=yes nor embed=no.
    if (f.fsType < 0 || embeddingAllowed(uint16_t(f.fsType)) != *c.embeddable) return false;
  }
  for (const QString& lang : c.languages)
    if (!hasLanguage(f.languages, lang)) return false;
  for (const QString& script : c.scripts) {
    bool any = false;
    // One supported language of the script is enough, though each script asked for needs one.
    for (const QString& lang : languagesOfScript(script))
      if (hasLanguage(f.languages, lang)) {
        any = true;
        break;
      }
    if (!any) return false;
  }
  for (char32_t ch : c.characters)
    if (!f.characters || !FcCharSetHasChar(f.characters, ch)) return false;
  return true;
}

// --- The index ---

namespace {

// Goes by the file name, which also catches a collection of which fontconfig lists just the first
// face.
bool isCollectionFile(const QString& path) {
  return path.endsWith(QLatin1String(".ttc"), Qt::CaseInsensitive) ||
         path.endsWith(QLatin1String(".otc"), Qt::CaseInsensitive);
}

QString fcString(FcPattern* p, const char* object) {
  FcChar8* s = nullptr;
  if (FcPatternGetString(p, object, 0, &s) != FcResultMatch || !s) return {};
  return QString::fromUtf8(reinterpret_cast<const char*>(s));
}

}  // namespace

namespace {
bool isAscii(const QString& s) {
  for (QChar c : s)
    if (c.unicode() >= 0x80) return false;
  return true;
}
}  // namespace

// Takes faces whose traits are already known, without a config. No files are recorded, so
// readEmbedding() has nothing to read here, and embeddingRead_ holds just when each face came with
// its fsType.
FontIndex::FontIndex(const std::vector<Family>& families) {
  embeddingRead_ = true;
  // firstFace_ has one entry more than there are families: family i owns the faces from
  // firstFace_[i] up to, not including, firstFace_[i + 1]. Families with 2 and 3 faces give 0, 2,
  // 5.
  firstFace_.push_back(0);
  for (const Family& f : families) {
    names_.append(f.name);
    // An empty key marks an ASCII name, which nameContains can search directly; this saves a
    // second copy of most plain names.
    keys_.append(isAscii(f.name) ? QString() : foldedKey(f.name));
    for (const FaceTraits& t : f.faces) {
      faces_.push_back(t);
      if (t.fsType < 0) embeddingRead_ = false;
    }
    firstFace_.push_back(uint32_t(faces_.size()));
  }
}

FontIndex::FontIndex(const QStringList& listed, FcConfig* config) {
  // The faces below keep pointers to character and language sets that belong to the config's
  // patterns. This reference keeps the config alive for as long as the index; the destructor gives
  // it back.
  config_ = FcConfigReference(config);
  // Each listed name once, in the list's order.
  QHash<QString, uint32_t> byName;
  byName.reserve(listed.size());
  for (const QString& name : listed) {
    // Names that differ in case alone count as one, and the first spelling stays.
    const QString folded = name.toCaseFolded();
    if (byName.contains(folded)) continue;
    // The value is the place the name is about to take, so it has to be read before the append.
    byName.insert(folded, uint32_t(names_.size()));
    names_.append(name);
  }
  if (names_.size() == listed.size()) names_ = listed;  // shares the caller's list
  for (const QString& name : std::as_const(names_)) keys_.append(isAscii(name) ? QString() : foldedKey(name));

  // The faces by family, then laid out family after family.
  struct Found {
    uint32_t family;
    FaceTraits traits;
    QString file;
    int index;
  };
  std::vector<Found> found;
  QSet<QString> collectionFiles;  // files with a face past the first
  for (FcSetName which : {FcSetSystem, FcSetApplication}) {
    FcFontSet* set = config_ ? FcConfigGetFonts(config_, which) : nullptr;
    for (int i = 0; set && i < set->nfont; ++i) {
      FcPattern* p = set->fonts[i];
      FcChar8* family = nullptr;
      // A face is filed under its first family name; other names in the pattern are not looked at.
      if (FcPatternGetString(p, FC_FAMILY, 0, &family) != FcResultMatch || !family) continue;
      const auto it = byName.constFind(QString::fromUtf8(reinterpret_cast<const char*>(family)).toCaseFolded());
      if (it == byName.constEnd()) continue;
      FaceTraits t;
      const QString format = fcString(p, FC_FONTFORMAT);
      // These starting values remain where the pattern lacks a property.
      FcBool outline = FcTrue, variable = FcFalse;
      FcPatternGetBool(p, FC_OUTLINE, 0, &outline);
      FcPatternGetBool(p, FC_VARIABLE, 0, &variable);
      int index = 0, spacing = FC_PROPORTIONAL, slant = FC_SLANT_ROMAN, weight = FC_WEIGHT_REGULAR;
      FcPatternGetInteger(p, FC_INDEX, 0, &index);
      FcPatternGetInteger(p, FC_SPACING, 0, &spacing);
      FcPatternGetInteger(p, FC_SLANT, 0, &slant);
      FcPatternGetInteger(p, FC_WEIGHT, 0, &weight);
      if (!outline)
        t.formats = Bitmap;
      else if (format == QLatin1String("TrueType"))
        t.formats = TrueType;
      else if (format == QLatin1String("CFF"))
        t.formats = Cff;
      else if (format.contains(QLatin1String("Type 1")))
        t.formats = Type1;
      // A nonzero high half of the index means a named instance, which exists in variable fonts
      // alone.
      if (variable || (index >> 16) != 0) t.formats |= Variable;
      // Fontconfig's spacing values rise from proportional through dual and mono to character
      // cell, so dual-width fonts count as monospaced too.
      t.monospaced = spacing >= FC_DUAL;
      // Moves from fontconfig's scale to the OpenType one used by the criteria: 80 becomes 400 and
      // 200 becomes 700.
      t.weight = FcWeightToOpenType(weight);
      // Oblique (110) is above italic (100) on fontconfig's scale and has to be tested first.
      t.slant = slant >= FC_SLANT_OBLIQUE ? Slant::Oblique : slant >= FC_SLANT_ITALIC ? Slant::Italic : Slant::Upright;
      FcCharSet* cs = nullptr;
      if (FcPatternGetCharSet(p, FC_CHARSET, 0, &cs) == FcResultMatch) t.characters = cs;
      FcLangSet* ls = nullptr;
      if (FcPatternGetLangSet(p, FC_LANG, 0, &ls) == FcResultMatch) t.languages = ls;
      QString file = fcString(p, FC_FILE);
      // The file is noted rather than the face marked, because earlier faces of the same file may
      // already be in `found`. The loop after the sort marks them all.
      if ((index & 0xFFFF) > 0 || isCollectionFile(file)) collectionFiles.insert(file);
      found.push_back({*it, t, std::move(file), index});
    }
  }
  // Makes each family's faces adjacent, as firstFace_ requires; being stable, it keeps
  // fontconfig's order within a family.
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.family < b.family; });
  faces_.reserve(found.size());
  files_.reserve(found.size());
  firstFace_.assign(size_t(names_.size()) + 1, 0);
  for (Found& f : found) {
    if (collectionFiles.contains(f.file)) f.traits.formats |= Collection;
    faces_.push_back(f.traits);
    // Runs parallel to faces_, so entry k tells readEmbedding where face k comes from.
    files_.push_back({std::move(f.file), f.index});
    // Counted one place further on, so that the sums below turn counts into starts: families with
    // 2 and 3 faces give 0, 2, 3 and then 0, 2, 5. A family without faces gets two equal bounds
    // and an empty range.
    ++firstFace_[f.family + 1];
  }
  for (size_t i = 1; i < firstFace_.size(); ++i) firstFace_[i] += firstFace_[i - 1];
}

FontIndex::~FontIndex() {
  if (config_) FcConfigDestroy(config_);
}

void FontIndex::readEmbedding() {
  // Many faces share a file (a collection, a variable font's instances): each is read once.
  QHash<QString, int> known;
  for (size_t k = 0; k < faces_.size() && k < files_.size(); ++k) {
    if (faces_[k].fsType >= 0) continue;
    // The instance bits are left out of the key: indexes 0 and 0x20000 of a file both end in "#0"
    // and share one read. A failed read is remembered as well, as -1.
    const QString key = files_[k].first + u'#' + QString::number(files_[k].second & 0xFFFF);
    auto it = known.constFind(key);
    if (it == known.constEnd()) it = known.insert(key, readFsType(files_[k].first, files_[k].second));
    faces_[k].fsType = *it;
  }
  // The files were kept for this alone.
  std::vector<std::pair<QString, int>>().swap(files_);
  // Set even when some files could not be read. Their faces stay at -1, and with the list gone a
  // second call changes nothing.
  embeddingRead_ = true;
}

// `folded` must come from foldedKey, as Criteria::name does; an accent or capital left in it would
// not be found in a stored key.
bool FontIndex::nameContains(size_t i, const QString& folded) const {
  const QString& key = keys_[qsizetype(i)];
  if (key.isEmpty()) return names_[qsizetype(i)].contains(folded, Qt::CaseInsensitive);
  return key.contains(folded);
}

bool FontIndex::matches(size_t i, const Criteria& c) const {
  if (!c.name.isEmpty() && !nameContains(i, c.name)) return false;
  // Without a demand on faces the name decides alone, so a family with no faces can still match.
  // With one, it can't.
  const bool faceCriteria = !(c.languages.isEmpty() && c.scripts.isEmpty() && c.characters.empty() && !c.outlines &&
                              !c.collection && !c.variable && !c.monospaced && !c.weightMin &&
                              c.slant == Slant::Any && !c.embeddable);
  if (!faceCriteria) return true;
  // A single face has to meet the criteria together: a family with an upright bold and a regular
  // italic does not match "bold,italic".
  for (uint32_t k = firstFace_[i]; k < firstFace_[i + 1]; ++k)
    if (faceMatches(c, faces_[k])) return true;
  return false;
}

QStringList FontIndex::matchingNames(const Criteria& c) const {
  QStringList out;
  for (size_t i = 0; i < size(); ++i)
    if (matches(i, c)) out.append(names_[qsizetype(i)]);
  return out;
}

int FontIndex::count(const Criteria& c) const {
  int n = 0;
  for (size_t i = 0; i < size(); ++i) n += matches(i, c);
  return n;
}

// Reads the embedding bits straight from the file. The result is -1 when the file or a needed part
// of it can't be read, and 0 when it is not an sfnt font or has no OS/2 table. The high half of
// faceIndex, the instance, is ignored.
int readFsType(const QString& path, int faceIndex) {
  const OpenedFile file = openRegularFile(QFile::encodeName(path).constData());
  if (!file.ok()) return -1;
  auto readAt = [&](uint64_t offset, uint8_t* out, size_t n) {
    // A short read counts as a failure, so the callers never use a partly filled buffer.
    return ::pread(file.fd, out, n, off_t(offset)) == ssize_t(n);
  };
  // Sfnt numbers are big-endian; putting them together byte by byte works on any machine and at
  // any alignment.
  auto be16 = [](const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); };
  auto be32 = [](const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
  };
  int result = 0;
  uint8_t head[12];
  uint64_t at = 0;
  if (!readAt(0, head, 12)) {
    result = -1;
  } else {
    if (std::equal(head, head + 4, "ttcf")) {
      uint8_t off[4];
      const uint32_t count = be32(head + 8);
      const uint32_t k = uint32_t(faceIndex) & 0xFFFF;
      // The offsets of a collection's faces start at byte 12, four bytes each, so face 2 has its
      // own at byte 20. The last read replaces `head` with the face's own header, and the code
      // below then treats both kinds of file alike.
      if (k >= count || !readAt(12 + 4 * uint64_t(k), off, 4) || !readAt(be32(off), head, 12)) result = -1;
      at = be32(off);
    }
    const uint32_t version = be32(head);
    const bool sfnt = version == 0x00010000 || std::equal(head, head + 4, "OTTO") || std::equal(head, head + 4, "true");
    if (result == 0 && sfnt) {
      const unsigned tables = be16(head + 4);
      // Each table has a 16-byte record: tag, checksum, offset and length, four bytes apiece. The
      // records follow the 12-byte header.
      std::vector<uint8_t> dir(size_t(tables) * 16);
      if (!readAt(at + 12, dir.data(), dir.size())) {
        result = -1;
      } else {
        for (unsigned i = 0; i < tables; ++i) {
          const uint8_t* r = dir.data() + 16 * i;
          if (std::equal(r, r + 4, "OS/2")) {
            uint8_t fs[2];
            // fsType takes bytes 8 and 9 of the table, hence the length of at least 10. Table
            // offsets count from the start of the file, in collections too, so `at` is not added.
            result = be32(r + 12) >= 10 && readAt(uint64_t(be32(r + 8)) + 8, fs, 2) ? be16(fs) : -1;
            break;
          }
        }
      }
    }
  }
  ::close(file.fd);
  return result;
}

}  // namespace tp::selection
