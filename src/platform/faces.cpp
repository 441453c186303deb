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

#include "platform/layout.h"
#include "platform/scale.h"

namespace tp {

namespace {

QString fcFamily(FcPattern* p, int n) {
  FcChar8* s = nullptr;
  if (FcPatternGetString(p, FC_FAMILY, n, &s) != FcResultMatch || !s) return {};
  return QString::fromUtf8(reinterpret_cast<const char*>(s));
}

// How the system spells a family name it has (any of a font's names, without regard to
// case), or empty. A walk over the fonts fontconfig holds, without copying them: a
// fraction of a match's cost, which weighs every property of every font.
QString listedFamily(const QString& name) {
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

// The family of the font fontconfig chooses for these names, taken in order, with the
// configuration's substitutions (Arial's stand-ins, the sans-serif face).
QString matchedFamily(const QStringList& names) {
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
  if (!match) return {};
  QString family;
  // A match without a file is fontconfig's answer when it has no font at all.
  FcChar8* file = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) family = fcFamily(match, 0);
  FcPatternDestroy(match);
  return family;
}

QString findFamily(const QStringList& names) {
  const QString listed = listedFamily(names.first());
  return listed.isEmpty() ? matchedFamily(names) : listed;
}

struct Found {
  QHash<QString, QString> byName;  // by case-folded face name
  bool interfaceKnown = false;
  QString interface;
  qreal fittedPixels = 0;  // the interface font's pixel size for the design's 13 pixels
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
    {"&Italic", 57, true, Kind::CheckBox},
    {"&Sample Text", 121, true, Kind::CheckBox},
    {"&Character Chart", 133, true, Kind::CheckBox},
    {"F&ull Page Sample", 149, true, Kind::CheckBox},
    {"&Text Paragraphs", 161, true, Kind::CheckBox},
    {"10.5", 61, true, Kind::CheckBox},
    {"11.5", 53, true, Kind::CheckBox},
    {"13", 49, true, Kind::CheckBox},
    {"Size", 31, true, Kind::Label},
    {"Hea&ding Font", 117, true, Kind::Button},
    {"Select A&ll", 117, true, Kind::Button},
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

QString realFamily(const QString& faceName) {
  if (faceName.isEmpty()) return interfaceFamily();
  Found& f = found();
  const QString key = faceName.toCaseFolded();
  auto it = f.byName.constFind(key);
  if (it == f.byName.constEnd()) it = f.byName.insert(key, findFamily({faceName}));
  return *it;
}

QString interfaceFamily() {
  Found& f = found();
  if (!f.interfaceKnown) {
    // Liberation Sans has the widths the layouts were drawn for.
    f.interface = findFamily(
        {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("sans-serif")});
    f.interfaceKnown = true;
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
    if (!family.isEmpty() && QApplication::instance()) {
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

QFont interfaceFont(int designHeight, bool bold) {
  return fontAtPixels(interfaceFamily(), interfacePixelSize(designHeight), bold);
}

QFont realFont(QFont f) {
  const QStringList families = f.families();
  f.setFamilies({realFamily(families.isEmpty() ? f.family() : families.first())});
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

void forgetRealFamilies() {
  found() = Found{};
}

}  // namespace tp
