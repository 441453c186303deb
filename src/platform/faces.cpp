#include "platform/faces.h"

#include <fontconfig/fontconfig.h>
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <cmath>

#include "platform/fonts.h"
#include "platform/layout.h"
#include "platform/ownfaces.h"
#include "platform/scale.h"

namespace tp {

namespace {

QString fcFamily(FcPattern* p, int n) {
  FcChar8* s = nullptr;
  if (FcPatternGetString(p, FC_FAMILY, n, &s) != FcResultMatch || !s) return {};
  return QString::fromUtf8(reinterpret_cast<const char*>(s));
}

// How the system spells a family name it has (any of a font's names, without regard to
// case), or empty. A walk over the fonts fontconfig holds, read in place: a fraction of a
// match's cost, which weighs every property of every font.
QString walkedFamily(const QString& name) {
  const QByteArray utf8 = name.toUtf8();
  const auto* wanted = reinterpret_cast<const FcChar8*>(utf8.constData());
  FcConfig* config = FcConfigGetCurrent();
  for (FcSetName which : {FcSetSystem, FcSetApplication}) {
    FcFontSet* set = FcConfigGetFonts(config, which);
    for (int i = 0; set && i < set->nfont; ++i) {
      FcChar8* family = nullptr;
      for (int n = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n)
        if (family && FcStrCmpIgnoreCase(family, wanted) == 0)
          return QString::fromUtf8(reinterpret_cast<const char*>(family));
    }
  }
  return {};
}

// The families fontconfig lists, by case-folded name. A start asks for a handful of
// names, for which walks cost less than building the index; a view that shows many
// fonts asks for hundreds, and from the ninth name on they are looked up in it.
struct Listed {
  int walks = 0;
  bool indexed = false;
  QHash<QString, QString> byFolded;

  QString family(const QString& name) {
    if (!indexed && ++walks > 8) index();
    return indexed ? byFolded.value(name.toCaseFolded()) : walkedFamily(name);
  }

  void index() {
    FcConfig* config = FcConfigGetCurrent();
    for (FcSetName which : {FcSetSystem, FcSetApplication}) {
      FcFontSet* set = FcConfigGetFonts(config, which);
      const FcChar8* previous = nullptr;
      for (int i = 0; set && i < set->nfont; ++i) {
        FcChar8* family = nullptr;
        for (int n = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n) {
          if (!family) continue;
          // The styles of a family mostly lie together.
          if (n == 0 && previous && FcStrCmp(previous, family) == 0) break;
          if (n == 0) previous = family;
          const QString spelt = QString::fromUtf8(reinterpret_cast<const char*>(family));
          // The first font that lists a name spells it, as in a walk.
          const QString folded = spelt.toCaseFolded();
          if (!byFolded.contains(folded)) byFolded.insert(folded, spelt);
        }
      }
    }
    indexed = true;
  }
};

// The font fontconfig chooses for these names, taken in order, with the configuration's
// substitutions (Arial's stand-ins, the sans-serif face): its family, file and face index.
// The family is empty when the system has no font at all.
struct Matched {
  QString family, file;
  int index = 0;
};
Matched matched(const QStringList& names) {
  FcPattern* pattern = FcPatternCreate();
  for (const QString& n : names) {
    const QByteArray utf8 = n.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8.constData()));
  }
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  Matched m;
  if (!match) return m;
  // A match without a file is fontconfig's answer when it has no font at all.
  FcChar8* file = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
    m.family = fcFamily(match, 0);
    m.file = QString::fromUtf8(reinterpret_cast<const char*>(file));
    FcPatternGetInteger(match, FC_INDEX, 0, &m.index);
  }
  FcPatternDestroy(match);
  return m;
}

// What is known of a face name: its family at once, its symbols when first asked.
struct Face {
  MatchedFace face;
  bool symbolKnown = false;
  bool matched = false;  // file and index are the match's
  QString file;
  int index = 0;
};

struct Found {
  QHash<QString, Face> byName;  // by case-folded face name
  QHash<QString, FaceFile> files;  // by case-folded face name and style
  Listed listed;
  bool interfaceKnown = false;
  QString interface;
  qreal fittedPixels = 0;  // the interface font's pixel size for the design's 13 pixels
  bool fitCaptions = true;
};

// The design's tightest captions: the room their control leaves them (design pixels wide)
// and how the control draws them. The layouts were drawn for a face of Arial's widths; a
// wider face must be drawn smaller for these to stay whole.
enum class Kind { CheckBox, Button, Tab, Label };
struct Caption {
  const char* text;
  int width;
  bool bold;
  Kind kind;
};
constexpr Caption kCaptions[] = {
    {"&Main", 128, false, Kind::Tab},
    {"&Large Sample", 128, false, Kind::Tab},
    {"F&ont Map", 128, false, Kind::Tab},
    {"Show &All Selected", 128, false, Kind::Tab},
    {"&Edit Sample Text", 128, false, Kind::Tab},
    {"Preview/&Install", 128, false, Kind::Tab},
    {"Bold", 57, true, Kind::CheckBox},
    {"Italic", 57, true, Kind::CheckBox},
    {"&Bold", 57, true, Kind::CheckBox},
    {"I&talic", 57, true, Kind::CheckBox},
    {"&Sample Text", 121, true, Kind::CheckBox},
    {"&Character Chart", 133, true, Kind::CheckBox},
    {"F&ull Page Sample", 149, true, Kind::CheckBox},
    {"Text Para&graphs", 161, true, Kind::CheckBox},
    {"10.5", 61, true, Kind::CheckBox},
    {"11.5", 53, true, Kind::CheckBox},
    {"13", 49, true, Kind::CheckBox},
    {"Size", 31, true, Kind::Label},
    {"Hea&ding Font", 117, true, Kind::Button},
    {"Selec&t All", 117, true, Kind::Button},
    {"P&rint Setup", 117, true, Kind::Button},
    {"&Preview Fonts", 117, true, Kind::Button},
    {"&Cancel", 89, true, Kind::Button},
    {"&Save", 89, true, Kind::Button},
    {"OK", 81, false, Kind::Button},
};

// What a control takes from its width before its caption: the room the style leaves the
// text of a control 200 pixels wide.
int controlExtra(Kind kind, const QFont& font) {
  QStyle* style = designStyle();
  if (kind == Kind::Label) return 0;
  if (kind == Kind::Tab) return S(kTabCaptionPadding);
  const QFontMetrics fm(font);
  const QRect probe(0, 0, 200, 2 * fm.height());
  QStyleOptionButton opt;
  opt.fontMetrics = fm;
  opt.rect = probe;
  opt.text = QStringLiteral("x");
  // Buttons in dialogs are default buttons, which give up the most room.
  if (kind == Kind::Button) opt.features = QStyleOptionButton::AutoDefaultButton;
  const QRect text = style->subElementRect(
      kind == Kind::Button ? QStyle::SE_PushButtonContents : QStyle::SE_CheckBoxContents, &opt);
  return text.isValid() ? probe.width() - text.width() : 0;
}

// A font of the family at a pixel size that may have a fraction (set through points at the
// screen's resolution; whole sizes are set as they are).
QFont fontAtPixels(const QString& family, qreal pixels, bool bold) {
  QFont f;
  f.setFamilies({family});
  f.setStyleHint(QFont::SansSerif);
  f.setStyleStrategy(QFont::NoFontMerging);
  if (pixels == std::floor(pixels)) {
    f.setPixelSize(std::max(1, int(pixels)));
  } else {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96;
    f.setPointSizeF(pixels * 72 / dpi);
  }
  f.setBold(bold);
  return f;
}

// How much the captions would have to shrink at this size to fit (1: they fit).
qreal captionsShrink(const QString& family, qreal pixels) {
  qreal shrink = 1;
  for (bool bold : {false, true}) {
    const QFont f = fontAtPixels(family, pixels, bold);
    const QFontMetrics fm(f);
    int extra[4] = {-1, -1, -1, -1};
    for (const Caption& c : kCaptions) {
      if (c.bold != bold) continue;
      int& e = extra[int(c.kind)];
      if (e < 0) e = controlExtra(c.kind, f);
      const int text = fm.size(Qt::TextShowMnemonic, QString::fromLatin1(c.text)).width();
      if (text > 0 && text + e > S(c.width)) shrink = std::min(shrink, qreal(S(c.width) - e) / text);
    }
  }
  return shrink;
}

Found& found() {
  static Found f;
  return f;
}

}  // namespace

namespace {

Face& faceOf(const QString& faceName) {
  Found& f = found();
  const QString key = faceName.toCaseFolded();
  auto it = f.byName.find(key);
  if (it != f.byName.end()) return *it;
  Face face;
  if (faceName.isEmpty()) {
    face.face.family = interfaceFamily();
    face.symbolKnown = true;
  } else if (const OwnFace* own = ownFaceByFamily(faceName)) {
    // A file's face this program registered: its own family, its own symbol map.
    face.face.family = own->family;
    face.face.symbol = own->symbol;
    face.symbolKnown = true;
  } else {
    // The font list's own names are found without matching: a match weighs every font
    // (milliseconds with thousands), a look-up in the listed names does not.
    face.face.family = f.listed.family(faceName);
    if (face.face.family.isEmpty()) {
      const Matched m = matched({faceName});
      face.face.family = m.family;
      face.file = m.file;
      face.index = m.index;
      face.matched = true;
    }
  }
  return *f.byName.insert(key, face);
}

}  // namespace

MatchedFace matchFace(const QString& faceName) {
  Face& face = faceOf(faceName);
  if (!face.symbolKnown) {
    // The catalogue's view of the name decides first; a name it does not know (a
    // printer-resident one) goes by the file the system draws for it.
    const std::vector<FamilyFont> fonts = fontSource().familyFonts(faceName);
    if (!fonts.empty()) {
      face.face.symbol = fonts.front().charSet == SYMBOL_CHARSET;
    } else {
      if (!face.matched) {
        const Matched m = matched({faceName});
        face.file = m.file;
        face.index = m.index;
        face.matched = true;
      }
      face.face.symbol = !face.file.isEmpty() && isSymbolFont(face.file, face.index & 0xFFFF);
    }
    face.symbolKnown = true;
  }
  return face.face;
}

FaceFile faceFile(const QString& faceName, bool bold, bool italic) {
  Found& f = found();
  const QString key = faceName.toCaseFolded() + u'\n' + QChar(u'0' + (bold ? 1 : 0) + (italic ? 2 : 0));
  auto it = f.files.constFind(key);
  if (it != f.files.constEnd()) return *it;
  FaceFile file;
  const QString family = realFamily(faceName);
  if (!family.isEmpty()) {
    FcPattern* pattern = FcPatternCreate();
    const QByteArray utf8 = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8.constData()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
      file.path = QString::fromUtf8(reinterpret_cast<const char*>(path));
      FcPatternGetInteger(match, FC_INDEX, 0, &file.index);
    }
    if (match) FcPatternDestroy(match);
  }
  f.files.insert(key, file);
  return file;
}

QString realFamily(const QString& faceName) {
  return faceOf(faceName).face.family;
}

QString interfaceFamily() {
  Found& f = found();
  if (!f.interfaceKnown) {
    // Liberation Sans has the widths the layouts were drawn for.
    f.interface = f.listed.family(QStringLiteral("Liberation Sans"));
    if (f.interface.isEmpty())
      f.interface =
          matched({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("sans-serif")})
              .family;
    f.interfaceKnown = true;
    // A family the system lists, under its own name: asked for again, it is known.
    if (!f.interface.isEmpty()) {
      Face face;
      face.face.family = f.interface;
      f.byName.insert(f.interface.toCaseFolded(), face);
    }
  }
  return f.interface;
}

qreal interfacePixelSize(int designHeight) {
  Found& f = found();
  const int designPixels = std::max(1, S(13));
  if (f.fittedPixels <= 0) {
    // The design's size, or as much smaller (down to two thirds, in quarter pixels) as
    // the face found needs for every caption to stay whole.
    const QString family = interfaceFamily();
    qreal px = designPixels;
    if (f.fitCaptions && !family.isEmpty() && QApplication::instance()) {
      const qreal smallest = std::max(1.0, designPixels * 2.0 / 3);
      for (qreal shrink = captionsShrink(family, px); shrink < 1 && px > smallest;
           shrink = captionsShrink(family, px))
        px = std::max(smallest, std::min(px - 0.25, std::floor(px * shrink * 4) / 4));
    }
    f.fittedPixels = px;
  }
  if (designHeight == 13) return f.fittedPixels;
  return std::max(1.0, std::round(S(designHeight) * f.fittedPixels / designPixels * 4) / 4);
}

void keepDesignInterfaceSize() {
  found().fitCaptions = false;
}

QFont interfaceFont(int designHeight, bool bold) {
  return fontAtPixels(interfaceFamily(), interfacePixelSize(designHeight), bold);
}

QFont realFont(QFont f) {
  const QStringList families = f.families();
  f.setFamilies({realFamily(families.isEmpty() ? f.family() : families.first())});
  f.setStyleStrategy(QFont::StyleStrategy(f.styleStrategy() | QFont::NoFontMerging));
  return f;
}

QFont withFace(QFont f, const QString& faceName) {
  f.setFamilies({realFamily(faceName)});
  f.setStyleStrategy(QFont::StyleStrategy(f.styleStrategy() | QFont::NoFontMerging));
  return f;
}

QFont sampleFont(const QString& faceName, qreal pointSize) {
  QFont f;
  f.setFamilies({realFamily(faceName)});
  f.setStyleStrategy(QFont::NoFontMerging);
  if (pointSize > 0) f.setPointSizeF(pointSize);
  // Every property stated, so that nothing is taken over from the widget's parent.
  f.setWeight(QFont::Normal);
  f.setStyle(QFont::StyleNormal);
  return f;
}

void prepareFaceLookups() {
  Found& f = found();
  if (!f.listed.indexed) f.listed.index();
}

void forgetFaces() {
  found() = Found{};
}

}  // namespace tp
