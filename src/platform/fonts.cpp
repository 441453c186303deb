#include "platform/fonts.h"

#include <fontconfig/fontconfig.h>
#include <QByteArray>
#include <QFile>
#include <QSet>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <future>
#include <tuple>
#include <utility>

#include "platform/cp1252.h"
#include "platform/faces.h"
#include "platform/foldcase.h"
#include "platform/fontscan.h"
#include "platform/freetype.h"
#include "platform/pathbytes.h"

namespace tp {

namespace {

struct FcDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
  void operator()(FcObjectSet* o) const { FcObjectSetDestroy(o); }
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
template <class T>
using FcPtr = std::unique_ptr<T, FcDeleter>;

QString fcString(FcPattern* p, const char* object, int n = 0) {
  FcChar8* s = nullptr;
  if (FcPatternGetString(p, object, n, &s) != FcResultMatch || !s) return {};
  return QString::fromUtf8(reinterpret_cast<const char*>(s));
}

int fcInt(FcPattern* p, const char* object, int fallback) {
  int v = 0;
  return FcPatternGetInteger(p, object, 0, &v) == FcResultMatch ? v : fallback;
}

bool fcBool(FcPattern* p, const char* object, bool fallback) {
  FcBool v = FcFalse;
  return FcPatternGetBool(p, object, 0, &v) == FcResultMatch ? v != FcFalse : fallback;
}

// fontconfig's FC_FONTFORMAT and FC_SCALABLE to the pitch-and-family byte.
uint8_t pitchAndFamilyFor(const QString& fontFormat, bool scalable) {
  if (!scalable) return 0;
  if (fontFormat == QLatin1String("TrueType")) return TMPF_TRUETYPE;
  return TMPF_VECTOR;  // CFF, Type 1, CID Type 1, ...
}

// OpenType fonts with CFF outlines (fontconfig's "CFF") are told apart from Type 1 fonts,
// which share their pitch-and-family byte.
uint32_t ntmFlagsFor(const QString& fontFormat, bool scalable) {
  return scalable && fontFormat == QLatin1String("CFF") ? NTM_PS_OPENTYPE : 0;
}

bool sameName(const QString& a, const QString& b) {
  return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// Alphabetical without regard to case, one entry per name. Of names that differ only in
// case the one that sorts first case-sensitively survives, whatever the order fontconfig
// lists fonts in. Each name is folded once (a sort that folds in every comparison costs
// several times more with thousands of names).
struct ListedName {
  QString folded, name;
  bool scalable;
  bool operator<(const ListedName& o) const {
    if (const int c = compareUnits(folded, o.folded)) return c < 0;
    if (const int c = compareUnits(name, o.name)) return c < 0;
    return o.scalable < scalable;
  }
};

// The screen's list (every name, and the set of their folded forms) and the scalable one,
// from one sort.
void sortedUnique(std::vector<ListedName>& names, QStringList& all, QSet<QString>& allFolded,
                  QStringList& scalable) {
  std::sort(names.begin(), names.end());
  all.clear();
  scalable.clear();
  all.reserve(qsizetype(names.size()));
  allFolded.clear();
  allFolded.reserve(qsizetype(names.size()));
  scalable.reserve(qsizetype(names.size()));
  const QString* lastAll = nullptr;
  const QString* lastScalable = nullptr;
  for (const ListedName& n : names) {
    if (!lastAll || *lastAll != n.folded) {
      all.append(n.name);
      allFolded.insert(n.folded);
      lastAll = &n.folded;
    }
    // A name's scalable fonts sort before its bitmap ones.
    if (n.scalable && (!lastScalable || *lastScalable != n.folded)) {
      scalable.append(n.name);
      lastScalable = &n.folded;
    }
  }
}

// A font's value of a multi-valued name (style, full name) that goes with its family
// name number i: fontconfig keeps a font's names in parallel lists (typographic name
// first, then the older per-style one), so the i-th style belongs to the i-th family when
// both are in the same language.
QString pairedValue(FcPattern* p, const char* object, const char* langObject, int i) {
  if (i > 0) {
    const QString v = fcString(p, object, i);
    if (!v.isEmpty() && fcString(p, langObject, i) == fcString(p, FC_FAMILYLANG, i)) return v;
  }
  return fcString(p, object, 0);
}

// A configuration of the given folders alone, without the system's rules: every font of
// the folders is listed, bitmaps included. The cache goes where the user's caches go.
FcConfig* privateConfig(const QStringList& fontFolders) {
  QString xml = QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig>\n");
  for (const QString& dir : fontFolders) xml += "<dir>" + dir.toHtmlEscaped() + "</dir>\n";
  xml += QStringLiteral("<cachedir prefix=\"xdg\">fontconfig</cachedir>\n</fontconfig>\n");
  FcConfig* config = FcConfigCreate();
  const QByteArray utf8 = xml.toUtf8();
  FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(utf8.constData()), FcTrue);
  buildFontsGuarded(config);
  return config;
}

class FontconfigSource : public FontSource {
public:
  // No folders: the current configuration of the process (the one Qt uses too);
  // otherwise a private configuration of those folders.
  explicit FontconfigSource(QStringList folders)
      : folders_(std::move(folders)), config_(folders_.isEmpty() ? nullptr : privateConfig(folders_)) {}
  ~FontconfigSource() override {
    if (listing_.valid()) listing_.wait();
    if (config_) FcConfigDestroy(config_);
  }

  void prepareNames() override {
    if (screenValid_ || listing_.valid()) return;
    // The walk only reads what fontconfig holds; the lists are taken when first asked for.
    listing_ = std::async(std::launch::async, [this] { return readFaceNames(); });
  }

  QStringList screenFaceNames() override {
    if (!screenValid_) listFaceNames();
    return screen_;
  }

  QStringList scalableFaceNames() override {
    if (!scalableValid_) listFaceNames();
    return scalable_;
  }

  QSet<QString> foldedNameSet(const QStringList& names) override {
    if (screenValid_ && names == screen_) return screenFolded_;
    return FontSource::foldedNameSet(names);
  }

  std::vector<FamilyFont> familyFonts(const QString& faceName) override {
    if (faceName.isEmpty()) return {};
    const QString key = faceName.toCaseFolded();
    auto it = families_.constFind(key);
    if (it == families_.constEnd()) it = families_.insert(key, loadFamily(faceName));
    return *it;
  }

  std::vector<FamilyFont> familyStyles(const QString& faceName) override {
    if (faceName.isEmpty()) return {};
    // Known with their character sets already, or read without them (not kept).
    auto it = families_.constFind(faceName.toCaseFolded());
    if (it != families_.constEnd()) {
      std::vector<FamilyFont> fonts = *it;
      for (FamilyFont& f : fonts)
        if (f.charSet == SYMBOL_CHARSET) f.charSet = ANSI_CHARSET;
      return fonts;
    }
    return loadFamily(faceName, false);
  }

  bool hasFullName(const QString& fullName) override {
    if (!fullNamesValid_) {
      fullNames_.clear();
      // The system's fonts only: the fonts this program added for itself (a preview) are
      // not installed.
      FcFontSet* set = FcConfigGetFonts(config_ ? config_ : FcConfigGetCurrent(), FcSetSystem);
      for (int n = 0; set && n < set->nfont; ++n)
        for (int i = 0;; ++i) {
          const QString v = fcString(set->fonts[n], FC_FULLNAME, i);
          if (v.isEmpty()) break;
          fullNames_.insert(v.toCaseFolded());
        }
      fullNamesValid_ = true;
    }
    return fullNames_.contains(fullName.toCaseFolded());
  }

  void prepareLookups() override {
    if (!indexed_) indexFamilies();
  }

  void refresh() override {
    // Re-read the configuration unconditionally: FcConfigUptoDate compares folder times
    // in whole seconds, so a font copied in the second the configuration was built would
    // go unseen. With fontconfig's caches in place this costs a few milliseconds, and it
    // writes the cache of a changed folder, so programs started later see the font too.
    // A private configuration is built afresh from its folders.
    if (listing_.valid()) listing_.wait();
    listing_ = {};
    if (!config_) {
      reloadFontconfig();  // a named pipe in a font folder cannot hold it
    } else if (FcConfig* fresh = privateConfig(folders_)) {
      FcConfigDestroy(config_);
      config_ = fresh;
    }
    screenValid_ = scalableValid_ = false;
    screen_.clear();
    scalable_.clear();
    screenFolded_.clear();
    families_.clear();
    indexed_ = false;
    listings_ = 0;
    familyIndex_.clear();
    symbolByFile_.clear();
    fullNamesValid_ = false;
    fullNames_.clear();
  }

private:
  // Both lists in one walk over the fonts the configuration holds, read in place: with
  // thousands of fonts, a listing that copies every font costs more than the rest of
  // the start together.
  struct FaceNames {
    QStringList screen, scalable;
    QSet<QString> screenFolded;
  };
  void listFaceNames() {
    FaceNames names = listing_.valid() ? listing_.get() : readFaceNames();
    screen_ = std::move(names.screen);
    scalable_ = std::move(names.scalable);
    screenFolded_ = std::move(names.screenFolded);
    screenValid_ = scalableValid_ = true;
  }
  FaceNames readFaceNames() const {
    std::vector<ListedName> names;
    for (FcSetName which : {FcSetSystem, FcSetApplication}) {
      FcFontSet* set = FcConfigGetFonts(config_, which);
      const FcChar8* previous = nullptr;
      bool previousScalable = false;
      for (int i = 0; set && i < set->nfont; ++i) {
        // The first family name is fontconfig's own name for the font (the typographic
        // family when the font has one), the name Qt resolves it by. The others are older
        // per-style names or translations of the same face, which would list one face
        // twice.
        FcChar8* family = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch || !family || !*family)
          continue;
        const bool isScalable = fcBool(set->fonts[i], FC_SCALABLE, false);
        // The styles of a family mostly lie together; the sort removes the other repeats.
        if (previous && isScalable == previousScalable && FcStrCmp(previous, family) == 0) continue;
        previous = family;
        previousScalable = isScalable;
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(family));
        names.push_back({foldedName(name), name, isScalable});
      }
    }
    FaceNames lists;
    sortedUnique(names, lists.screen, lists.screenFolded, lists.scalable);
    return lists;
  }

  struct Candidate {
    FamilyFont font;
    int rank = 0;  // lower wins among fonts of the same style
    QString file;
    int width = 100, slant = 0, weight = 80;
  };

  // The fonts that list faceName among their family names (fontconfig's listing also
  // takes names that differ in blanks; the records below keep only the same name). The
  // first few names are listed by fontconfig; from then on, with a view or a printout
  // asking for hundreds, the system's fonts come from an index of their names, made in
  // one walk (a listing weighs every font), and the few fonts this process added for
  // itself are read as they are now.
  std::vector<FcPattern*> familyPatterns(const QString& faceName, FcPtr<FcFontSet>& listed, bool many) {
    std::vector<FcPattern*> fonts;
    if (!indexed_ && (many || ++listings_ > kListingsBeforeIndex)) indexFamilies();
    if (!indexed_) {
      FcPtr<FcPattern> pattern(FcPatternCreate());
      const QByteArray utf8 = faceName.toUtf8();
      FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8.constData()));
      FcPtr<FcObjectSet> objects(FcObjectSetBuild(
          FC_FAMILY, FC_FAMILYLANG, FC_STYLE, FC_STYLELANG, FC_FULLNAME, FC_FULLNAMELANG, FC_FONTFORMAT,
          FC_FILE, FC_INDEX, FC_SCALABLE, FC_VARIABLE, FC_WEIGHT, FC_SLANT, FC_WIDTH, nullptr));
      listed.reset(FcFontList(config_, pattern.get(), objects.get()));
      if (listed) fonts.assign(listed->fonts, listed->fonts + listed->nfont);
      return fonts;
    }
    // A configuration read again under this source (by another one) is indexed again.
    FcFontSet* system = FcConfigGetFonts(config_, FcSetSystem);
    if (system != indexedSet_ || (system ? system->nfont : 0) != indexedCount_) indexFamilies();
    const QString folded = faceName.toCaseFolded();
    for (int i : familyIndex_.value(folded)) fonts.push_back(system->fonts[i]);
    if (FcFontSet* app = FcConfigGetFonts(config_, FcSetApplication))
      for (int i = 0; i < app->nfont; ++i)
        if (hasFamily(app->fonts[i], folded)) fonts.push_back(app->fonts[i]);
    return fonts;
  }

  static bool hasFamily(FcPattern* p, const QString& folded) {
    FcChar8* family = nullptr;
    for (int n = 0; FcPatternGetString(p, FC_FAMILY, n, &family) == FcResultMatch; ++n)
      if (family && QString::fromUtf8(reinterpret_cast<const char*>(family)).toCaseFolded() == folded)
        return true;
    return false;
  }

  void indexFamilies() {
    familyIndex_.clear();
    FcFontSet* system = FcConfigGetFonts(config_, FcSetSystem);
    indexedSet_ = system;
    indexedCount_ = system ? system->nfont : 0;
    for (int i = 0; system && i < system->nfont; ++i) {
      FcChar8* family = nullptr;
      QString previous;
      for (int n = 0; FcPatternGetString(system->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n) {
        if (!family) continue;
        const QString folded = QString::fromUtf8(reinterpret_cast<const char*>(family)).toCaseFolded();
        if (folded == previous) continue;  // a name and its translation may agree
        std::vector<int>& fonts = familyIndex_[folded];
        if (fonts.empty() || fonts.back() != i) fonts.push_back(i);
        previous = folded;
      }
    }
    indexed_ = true;
  }

  std::vector<FamilyFont> loadFamily(const QString& faceName, bool charSets = true) {
    FcPtr<FcFontSet> listed;
    // Styles without character sets are asked for the whole list: index at once.
    const std::vector<FcPattern*> fonts = familyPatterns(faceName, listed, !charSets);

    // One record per style: the URW fonts, for one, come as OpenType and as Type 1 files
    // of the same names. TrueType wins over other outlines, outlines over bitmaps, and a
    // variable font's own entry gives way to its named instances.
    QHash<QString, Candidate> byStyle;
    QStringList styleOrder;
    for (FcPattern* p : fonts) {
      // fontconfig also matches names that differ only in blanks; the screen does not.
      int familyIndex = -1;
      for (int i = 0;; ++i) {
        const QString fam = fcString(p, FC_FAMILY, i);
        if (fam.isEmpty()) break;
        if (sameName(fam, faceName)) {
          familyIndex = i;
          break;
        }
      }
      if (familyIndex < 0) continue;

      Candidate c;
      c.font.family = fcString(p, FC_FAMILY, familyIndex);
      c.font.style = pairedValue(p, FC_STYLE, FC_STYLELANG, familyIndex);
      c.font.fullName = fullName(p, c.font.family);
      const QString format = fcString(p, FC_FONTFORMAT);
      const bool scalable = fcBool(p, FC_SCALABLE, false);
      c.file = fcString(p, FC_FILE);
      const int index = fcInt(p, FC_INDEX, 0);
      c.font.pitchAndFamily = pitchAndFamilyFor(format, scalable);
      c.font.ntmFlags = ntmFlagsFor(format, scalable);
      if (!scalable)
        c.font.charSet = OEM_CHARSET;
      else if (charSets && (format == QLatin1String("TrueType") || format == QLatin1String("CFF")))
        c.font.charSet = symbolFont(c.file, index) ? SYMBOL_CHARSET : ANSI_CHARSET;
      c.rank = (!scalable                             ? 30
                : format == QLatin1String("TrueType") ? 0
                : format == QLatin1String("CFF")      ? 10
                                                      : 20) +
               (fcBool(p, FC_VARIABLE, false) ? 5 : 0);
      c.width = fcInt(p, FC_WIDTH, 100);
      c.slant = fcInt(p, FC_SLANT, 0);
      c.weight = fcInt(p, FC_WEIGHT, 80);

      const QString styleKey = c.font.style.toCaseFolded();
      auto it = byStyle.find(styleKey);
      if (it == byStyle.end()) {
        byStyle.insert(styleKey, c);
        styleOrder.append(styleKey);
      } else if (c.rank < it->rank || (c.rank == it->rank && c.file < it->file)) {
        *it = c;
      }
    }

    std::vector<Candidate> kept;
    kept.reserve(styleOrder.size());
    for (const QString& k : styleOrder) kept.push_back(byStyle.value(k));
    // Regular, bold, italic, bold italic: upright before slanted, and within each the
    // weight nearest the regular one first; other widths after the normal one.
    std::sort(kept.begin(), kept.end(), [](const Candidate& a, const Candidate& b) {
      auto key = [](const Candidate& c) {
        return std::make_tuple(std::abs(c.width - 100), c.slant, std::abs(c.weight - FC_WEIGHT_REGULAR),
                               c.weight, c.font.style);
      };
      return key(a) < key(b);
    });
    std::vector<FamilyFont> out;
    out.reserve(kept.size());
    for (Candidate& c : kept) out.push_back(std::move(c.font));
    return out;
  }

  // The full name that goes with the family (OpenType fonts list their PostScript name
  // first), else the first one.
  static QString fullName(FcPattern* p, const QString& family) {
    const QString first = fcString(p, FC_FULLNAME, 0);
    for (int i = 0;; ++i) {
      const QString v = fcString(p, FC_FULLNAME, i);
      if (v.isEmpty()) break;
      if (v.startsWith(family, Qt::CaseInsensitive)) return v;
    }
    return first;
  }

  bool symbolFont(const QString& file, int index) {
    const QString key = file + QLatin1Char('#') + QString::number(index);
    auto it = symbolByFile_.constFind(key);
    if (it != symbolByFile_.constEnd()) return *it;
    const bool symbol = isSymbolFont(file, index);
    symbolByFile_.insert(key, symbol);
    return symbol;
  }

  QStringList folders_;
  FcConfig* config_ = nullptr;
  QStringList screen_, scalable_;
  bool screenValid_ = false, scalableValid_ = false;
  QSet<QString> screenFolded_;
  std::future<FaceNames> listing_;  // the lists being read on another thread
  QHash<QString, std::vector<FamilyFont>> families_;  // by case-folded face name
  static constexpr int kListingsBeforeIndex = 6;
  int listings_ = 0;
  bool indexed_ = false;
  QHash<QString, std::vector<int>> familyIndex_;  // case-folded family: places in the system set
  FcFontSet* indexedSet_ = nullptr;
  int indexedCount_ = 0;
  QHash<QString, bool> symbolByFile_;                 // "file#index"
  QSet<QString> fullNames_;                           // case-folded
  bool fullNamesValid_ = false;
};

std::unique_ptr<FontSource>& current() {
  static std::unique_ptr<FontSource> source;
  return source;
}

}  // namespace

std::vector<char32_t> mappedCharacters(const QString& path, int faceIndex) {
  std::vector<char32_t> out;
  const FreeTypeFace held = openFreeTypeFace(path, faceIndex);
  if (!held) return out;
  FT_Face face = held.get();
  bool symbol = false;
  if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0)
    symbol = FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) == 0;
  if (face->charmap) {
    FT_UInt glyph = 0;
    for (FT_ULong c = FT_Get_First_Char(face, &glyph); glyph != 0; c = FT_Get_Next_Char(face, c, &glyph)) {
      const FT_ULong code = symbol && c < 0x100 ? 0xF000 + c : c;
      if (code <= 0x10FFFF) out.push_back(char32_t(code));
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
  }
  return out;
}

bool isSymbolFont(const QString& path, int faceIndex) {
  const FreeTypeFace face = openFreeTypeFace(path, faceIndex);
  return face && hasSymbolMapAlone(face.get());
}

std::unique_ptr<FontSource> makeFontconfigSource(const QStringList& fontFolders) {
  return std::make_unique<FontconfigSource>(fontFolders);
}

void ListFontSource::add(const QString& faceName, std::vector<FamilyFont> fonts, bool isScalable) {
  screen.append(faceName);
  if (isScalable) scalable.append(faceName);
  setFonts(faceName, std::move(fonts));
}

void ListFontSource::setFonts(const QString& faceName, std::vector<FamilyFont> fonts) {
  fonts_.insert(faceName.toCaseFolded(), std::move(fonts));
}

std::vector<FamilyFont> ListFontSource::familyFonts(const QString& faceName) {
  return fonts_.value(faceName.toCaseFolded());
}

bool ListFontSource::hasFullName(const QString& fullName) {
  for (const auto& fonts : std::as_const(fonts_))
    for (const FamilyFont& f : fonts)
      if (!f.fullName.isEmpty() && sameName(f.fullName, fullName)) return true;
  return false;
}

std::optional<FileFace> fontFileFace(const QString& path) {
  int count = 0;
  const QByteArray file = pathBytes(path);
  FcPattern* p = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.constData()), 0, nullptr, &count);
  if (!p) return std::nullopt;
  FileFace face{fcString(p, FC_FAMILY), fcString(p, FC_STYLE)};
  FcPatternDestroy(p);
  if (face.family.isEmpty()) return std::nullopt;
  return face;
}

std::optional<FamilyFont> fontFileFaceStyle(const QString& path, int faceIndex) {
  int count = 0;
  const QByteArray file = pathBytes(path);
  FcPtr<FcPattern> p(
      FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.constData()), faceIndex, nullptr, &count));
  if (!p) return std::nullopt;
  FamilyFont f;
  f.family = fcString(p.get(), FC_FAMILY);
  f.style = pairedValue(p.get(), FC_STYLE, FC_STYLELANG, 0);
  f.fullName = fcString(p.get(), FC_FULLNAME);
  const bool scalable = fcBool(p.get(), FC_SCALABLE, false);
  const QString format = fcString(p.get(), FC_FONTFORMAT);
  f.pitchAndFamily = pitchAndFamilyFor(format, scalable);
  f.ntmFlags = ntmFlagsFor(format, scalable);
  if (!scalable) f.charSet = OEM_CHARSET;
  return f;
}

QSet<QString> FontSource::foldedNameSet(const QStringList& names) {
  QSet<QString> folded;
  folded.reserve(names.size());
  for (const QString& n : names) folded.insert(foldedName(n));
  return folded;
}

FontSource& fontSource() {
  auto& s = current();
  if (!s) s = makeFontconfigSource();
  return *s;
}

void setFontSource(std::unique_ptr<FontSource> source) {
  current() = std::move(source);
  // What was matched against the old one is no longer known (a new one may even sit at
  // the old one's address).
  forgetFaces();
}

QStringList ScreenFonts() {
  return fontSource().screenFaceNames();
}

namespace {
void copyBytes(char* dest, size_t capacity, const QString& text) {
  const QByteArray bytes = toCp1252(text);
  std::memcpy(dest, bytes.constData(), std::min(capacity, size_t(bytes.size())));
}
}  // namespace

namespace {
int enumerate(const QString& faceName, const std::vector<FamilyFont>& fonts, const FONTENUMPROC& proc,
              intptr_t data) {
  int result = 1;
  for (const FamilyFont& f : fonts) {
    ENUMLOGFONT elf;
    NEWTEXTMETRIC tm;
    copyBytes(elf.elfLogFont.lfFaceName, sizeof elf.elfLogFont.lfFaceName - 1,
              f.family.isEmpty() ? faceName : f.family);
    elf.elfLogFont.lfCharSet = f.charSet;
    copyBytes(elf.elfFullName, sizeof elf.elfFullName, f.fullName);
    copyBytes(elf.elfStyle, sizeof elf.elfStyle, f.style);
    tm.tmPitchAndFamily = f.pitchAndFamily;
    tm.tmCharSet = f.charSet;
    tm.ntmFlags = f.ntmFlags;
    const int type = (f.pitchAndFamily & TMPF_TRUETYPE) ? TRUETYPE_FONTTYPE
                     : (f.pitchAndFamily & TMPF_VECTOR) ? 0
                                                        : RASTER_FONTTYPE;
    result = proc(elf, tm, type, data);
    if (result == 0) break;
  }
  return result;
}
}  // namespace

int EnumFontFamilies(const QString& faceName, const FONTENUMPROC& proc, intptr_t data) {
  return enumerate(faceName, fontSource().familyFonts(faceName), proc, data);
}

int EnumFontStyles(const QString& faceName, const FONTENUMPROC& proc, intptr_t data) {
  return enumerate(faceName, fontSource().familyStyles(faceName), proc, data);
}

}  // namespace tp
