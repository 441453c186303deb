// The font system: the screen's face names and one family's fonts from fontconfig (the
// pinned test fonts, and small fonts built here), and the enumeration records.
#include <gtest/gtest.h>
#include <fontconfig/fontconfig.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStandardPaths>
#include <cstring>
#include <utility>

#include "platform/fonts.h"
#include "testenv.h"

namespace {

using tp::FamilyFont;

// --- A TrueType font built byte by byte: one empty glyph, the character maps asked for,
// and a name table with the family name.

struct Bytes {
  QByteArray d;
  void u8(int v) { d.append(char(v & 0xFF)); }
  void u16(int v) {
    u8(v >> 8);
    u8(v);
  }
  void u32(quint32 v) {
    u16(int(v >> 16));
    u16(int(v & 0xFFFF));
  }
  void zeros(int n) { d.append(QByteArray(n, '\0')); }
};

enum class Map { Mac, Symbol, Unicode };

QByteArray cmapTable(const std::vector<Map>& maps) {
  // Each map sends 'A'..'Z' (the symbol one: U+F041..U+F05A) to glyph 1.
  std::vector<QByteArray> subtables;
  for (Map m : maps) {
    Bytes s;
    if (m == Map::Mac) {
      s.u16(0);
      s.u16(262);
      s.u16(0);
      for (int c = 0; c < 256; ++c) s.u8(c >= 'A' && c <= 'Z' ? 1 : 0);
    } else {
      const int first = m == Map::Symbol ? 0xF041 : 0x41, last = first + 25;
      s.u16(4);
      s.u16(32);
      s.u16(0);
      s.u16(4);
      s.u16(4);
      s.u16(1);
      s.u16(0);  // two segments
      s.u16(last);
      s.u16(0xFFFF);
      s.u16(0);
      s.u16(first);
      s.u16(0xFFFF);
      s.u16((1 - first) & 0xFFFF);
      s.u16(1);
      s.u16(0);
      s.u16(0);
    }
    subtables.push_back(s.d);
  }
  Bytes t;
  t.u16(0);
  t.u16(int(maps.size()));
  quint32 offset = 4 + 8 * quint32(maps.size());
  for (size_t i = 0; i < maps.size(); ++i) {
    t.u16(maps[i] == Map::Mac ? 1 : 3);
    t.u16(maps[i] == Map::Mac ? 0 : maps[i] == Map::Symbol ? 0 : 1);
    t.u32(offset);
    offset += quint32(subtables[i].size());
  }
  for (const QByteArray& s : subtables) t.d.append(s);
  return t.d;
}

QByteArray nameTable(const QString& family) {
  const std::pair<int, QString> names[] = {
      {1, family}, {2, "Regular"}, {4, family + " Regular"}, {6, QString(family).remove(' ')}};
  Bytes strings, t;
  t.u16(0);
  t.u16(4);
  t.u16(6 + 12 * 4);
  for (const auto& [id, text] : names) {
    Bytes s;
    for (QChar c : text) s.u16(c.unicode());
    t.u16(3);
    t.u16(1);
    t.u16(0x409);
    t.u16(id);
    t.u16(int(s.d.size()));
    t.u16(int(strings.d.size()));
    strings.d.append(s.d);
  }
  t.d.append(strings.d);
  return t.d;
}

QByteArray trueTypeFont(const QString& family, const std::vector<Map>& maps) {
  Bytes head, hhea, maxp, hmtx, loca, glyf;
  head.u32(0x00010000);
  head.u32(0x00010000);
  head.u32(0);
  head.u32(0x5F0F3CF5);
  head.u16(0x000B);
  head.u16(1000);
  head.zeros(16);
  head.u16(0);
  head.u16(0);
  head.u16(500);
  head.u16(800);
  head.u16(0);
  head.u16(8);
  head.u16(2);
  head.u16(0);
  head.u16(0);
  hhea.u32(0x00010000);
  hhea.u16(800);
  hhea.u16(0x10000 - 200);
  hhea.u16(0);
  hhea.u16(500);
  hhea.zeros(6);
  hhea.u16(1);
  hhea.zeros(2 + 2 + 8 + 2);
  hhea.u16(2);
  maxp.u32(0x00010000);
  maxp.u16(2);
  maxp.zeros(8);
  maxp.u16(2);
  maxp.zeros(16);
  hmtx.u16(500);
  hmtx.u16(0);
  hmtx.u16(500);
  hmtx.u16(0);
  loca.zeros(6);  // both glyphs empty
  glyf.zeros(4);
  const std::pair<const char*, QByteArray> tables[] = {
      {"cmap", cmapTable(maps)}, {"glyf", glyf.d}, {"head", head.d}, {"hhea", hhea.d},
      {"hmtx", hmtx.d},          {"loca", loca.d}, {"maxp", maxp.d}, {"name", nameTable(family)}};
  const int n = int(std::size(tables));
  Bytes f;
  f.u32(0x00010000);
  f.u16(n);
  f.u16(128);
  f.u16(3);
  f.u16(n * 16 - 128);
  quint32 offset = 12 + 16 * quint32(n);
  QByteArray body;
  for (const auto& [tag, data] : tables) {
    QByteArray padded = data;
    while (padded.size() % 4) padded.append('\0');
    quint32 sum = 0;
    for (int i = 0; i < padded.size(); i += 4)
      sum += quint32(uchar(padded[i])) << 24 | quint32(uchar(padded[i + 1])) << 16 |
             quint32(uchar(padded[i + 2])) << 8 | quint32(uchar(padded[i + 3]));
    f.d.append(tag, 4);
    f.u32(sum);
    f.u32(offset);
    f.u32(quint32(data.size()));
    offset += quint32(padded.size());
    body.append(padded);
  }
  f.d.append(body);
  return f.d;
}

QByteArray bdfFont(const QString& family) {
  return QStringLiteral(
             "STARTFONT 2.1\nFONT -test-%1-medium-r-normal--8-80-75-75-c-80-iso8859-1\n"
             "SIZE 8 75 75\nFONTBOUNDINGBOX 8 8 0 0\nSTARTPROPERTIES 6\n"
             "FAMILY_NAME \"%1\"\nWEIGHT_NAME \"Medium\"\nFONT_ASCENT 8\nFONT_DESCENT 0\n"
             "CHARSET_REGISTRY \"ISO8859\"\nCHARSET_ENCODING \"1\"\nENDPROPERTIES\nCHARS 1\n"
             "STARTCHAR A\nENCODING 65\nSWIDTH 1000 0\nDWIDTH 8 0\nBBX 8 8 0 0\nBITMAP\n"
             "18\n24\n42\n42\n7E\n42\n42\n00\nENDCHAR\nENDFONT\n")
      .arg(family)
      .toLatin1();
}

void writeFile(const QString& path, const QByteArray& data) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  ASSERT_EQ(f.write(data), data.size());
}

QStringList styles(const std::vector<FamilyFont>& fonts) {
  QStringList s;
  for (const FamilyFont& f : fonts) s << f.style;
  return s;
}

class Fonts : public ::testing::Test {
protected:
  void SetUp() override { tp::setFontSource(nullptr); }
  void TearDown() override { tp::setFontSource(nullptr); }
};

// --- The screen's list from the pinned fonts.

TEST_F(Fonts, ScreenListHasOneEntryPerFaceNameInCaseBlindOrder) {
  const QStringList names = tp::ScreenFonts();
  QSet<QString> seen;
  for (int i = 0; i < names.size(); ++i) {
    const QString& n = names[i];
    EXPECT_FALSE(n.contains('[')) << n.toStdString();  // no foundry suffix
    EXPECT_FALSE(seen.contains(n.toCaseFolded())) << "twice: " << n.toStdString();
    seen.insert(n.toCaseFolded());
    if (i > 0) {
      EXPECT_LT(QString::compare(names[i - 1], n, Qt::CaseInsensitive), 0) << n.toStdString();
    }
  }
  for (const char* face : {"DejaVu Sans", "Liberation Serif", "Nimbus Sans", "Standard Symbols PS"})
    EXPECT_TRUE(names.contains(face)) << face;
  // Aliases of the configuration are not fonts; a typographic family stands for its
  // older per-style names.
  for (const char* absent : {"Sans Serif", "Serif", "Monospace", "sans-serif", "DejaVu Sans Condensed"})
    EXPECT_FALSE(names.contains(absent, Qt::CaseInsensitive)) << absent;
  // The pinned fonts are all outlines, so the printer's share is the whole list.
  EXPECT_EQ(tp::fontSource().scalableFaceNames(), names);
}

// --- One family's fonts, pinned fonts.

struct FamilyCase {
  const char* face;
  QStringList styles;  // in the order given
  uint8_t pitch;
  uint8_t charSet;
};

TEST_F(Fonts, FamilyFontsOfPinnedFamilies) {
  const FamilyCase cases[] = {
      {"Liberation Serif", {"Regular", "Bold", "Italic", "Bold Italic"}, tp::TMPF_TRUETYPE, tp::ANSI_CHARSET},
      {"liberation SERIF", {"Regular", "Bold", "Italic", "Bold Italic"}, tp::TMPF_TRUETYPE, tp::ANSI_CHARSET},
      {"DejaVu Sans",
       {"Book", "ExtraLight", "Bold", "Oblique", "Bold Oblique", "Condensed", "Condensed Bold",
        "Condensed Oblique", "Condensed Bold Oblique"},
       tp::TMPF_TRUETYPE,
       tp::ANSI_CHARSET},
      // The older name of the condensed fonts still finds them (an installed font's name).
      {"dejavu sans condensed",
       {"Book", "Bold", "Oblique", "Bold Oblique"},
       tp::TMPF_TRUETYPE,
       tp::ANSI_CHARSET},
      // OpenType and Type 1 files of each style: one record per style, outlines but not TrueType.
      {"Nimbus Sans", {"Regular", "Bold", "Italic", "Bold Italic"}, tp::TMPF_VECTOR, tp::ANSI_CHARSET},
      // Symbol fonts by design, but drawn through Unicode maps: text fonts here.
      {"Standard Symbols PS", {"Regular"}, tp::TMPF_VECTOR, tp::ANSI_CHARSET},
      {"D050000L", {"Regular"}, tp::TMPF_VECTOR, tp::ANSI_CHARSET},
      {"No Such Family", {}, 0, 0},
      {"DejaVuSans", {}, 0, 0},  // fontconfig ignores blanks in names; the screen does not
  };
  for (const FamilyCase& c : cases) {
    SCOPED_TRACE(c.face);
    const auto fonts = tp::fontSource().familyFonts(c.face);
    EXPECT_EQ(styles(fonts), c.styles);
    for (const FamilyFont& f : fonts) {
      EXPECT_EQ(f.pitchAndFamily, c.pitch) << f.style.toStdString();
      EXPECT_EQ(f.charSet, c.charSet) << f.style.toStdString();
      EXPECT_EQ(f.family.compare(c.face, Qt::CaseInsensitive), 0);
      EXPECT_TRUE(f.fullName.startsWith(f.family)) << f.fullName.toStdString();
    }
  }
}

// A source answers its first few names from fontconfig's listing and the rest from an
// index of the names; both give the same records, for the system's fonts and for one
// that this process added for itself after the index was made.
TEST_F(Fonts, ListingAndIndexGiveTheSameFamilies) {
  auto fields = [](const std::vector<FamilyFont>& fonts) {
    QStringList out;
    for (const FamilyFont& f : fonts)
      out << QStringLiteral("%1|%2|%3|%4|%5").arg(f.family, f.style, f.fullName).arg(f.pitchAndFamily).arg(f.charSet);
    return out;
  };
  auto indexed = tp::makeFontconfigSource();
  for (int i = 0; i < 8; ++i) indexed->familyFonts(QStringLiteral("Warm Up %1").arg(i));
  const QString added = tpt::freshFolder("indexed") + "Added.ttf";
  ASSERT_TRUE(QFile::copy("/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf", added));
  ASSERT_TRUE(FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(QFile::encodeName(added).constData())));
  QStringList names = tp::ScreenFonts();
  names << "dejavu sans condensed" << "DejaVuSans" << "No Such Family" << "DEJAVU SANS MONO";
  ASSERT_GT(names.size(), 20);
  for (const QString& name : names) {
    auto listing = tp::makeFontconfigSource();  // its first name: a listing
    EXPECT_EQ(fields(indexed->familyFonts(name)), fields(listing->familyFonts(name))) << name.toStdString();
  }
  EXPECT_EQ(styles(indexed->familyFonts("DejaVu Sans Mono")).count("Bold"), 1);
  FcConfigAppFontClear(nullptr);
}

// --- Fonts of every kind, built here, in a configuration of their own.

TEST(FontKinds, TechnologyAndCharacterSetFromTheFontFile) {
  const QString dir = tpt::freshFolder("font-kinds");
  writeFile(dir + "sym.ttf", trueTypeFont("Typarium Symbol", {Map::Symbol}));
  writeFile(dir + "symmac.ttf", trueTypeFont("Typarium Symbol Mac", {Map::Mac, Map::Symbol}));
  writeFile(dir + "both.ttf", trueTypeFont("Typarium Both Maps", {Map::Symbol, Map::Unicode}));
  writeFile(dir + "text.ttf", trueTypeFont("Typarium Text", {Map::Mac, Map::Unicode}));
  writeFile(dir + "bitmap.bdf", bdfFont("Typarium Bitmap"));
  writeFile(dir + "accent.ttf", trueTypeFont("Typarium \u00c9cole", {Map::Unicode}));
  ASSERT_TRUE(QFile::copy("/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1", dir + "ns.t1"));
  ASSERT_TRUE(QFile::copy("/usr/share/fonts/opentype/urw-base35/P052-Roman.otf", dir + "p052.otf"));
  auto source = tp::makeFontconfigSource({dir});

  const struct {
    const char* face;
    uint8_t pitch, charSet;
    uint32_t flags = 0;
  } cases[] = {
      {"Typarium Symbol", tp::TMPF_TRUETYPE, tp::SYMBOL_CHARSET},
      {"Typarium Symbol Mac", tp::TMPF_TRUETYPE, tp::SYMBOL_CHARSET},
      {"Typarium Both Maps", tp::TMPF_TRUETYPE, tp::ANSI_CHARSET},
      {"Typarium Text", tp::TMPF_TRUETYPE, tp::ANSI_CHARSET},
      {"Nimbus Sans", tp::TMPF_VECTOR, tp::ANSI_CHARSET},  // Type 1
      {"P052", tp::TMPF_VECTOR, tp::ANSI_CHARSET, tp::NTM_PS_OPENTYPE},  // OpenType with CFF outlines
      {"Typarium Bitmap", 0, tp::OEM_CHARSET},
      {"Typarium \u00c9cole", tp::TMPF_TRUETYPE, tp::ANSI_CHARSET},
  };
  QStringList faces;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.face);
    faces << c.face;
    const auto fonts = source->familyFonts(c.face);
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(fonts[0].pitchAndFamily, c.pitch);
    EXPECT_EQ(fonts[0].charSet, c.charSet);
    EXPECT_EQ(fonts[0].ntmFlags, c.flags);
  }
  std::sort(faces.begin(), faces.end(),
            [](auto& a, auto& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  EXPECT_EQ(source->screenFaceNames(), faces);
  faces.removeAll("Typarium Bitmap");
  EXPECT_EQ(source->scalableFaceNames(), faces);

  EXPECT_EQ(source->familyFonts("TYPARIUM \u00e9COLE").size(), 1u);  // case of a letter beyond ASCII

  EXPECT_TRUE(tp::isSymbolFont(dir + "sym.ttf"));
  EXPECT_FALSE(tp::isSymbolFont(dir + "text.ttf"));
  EXPECT_FALSE(tp::isSymbolFont(dir + "missing.ttf"));
}

// A font copied into a folder of the font system appears after refresh(), and goes
// again once removed: the process's configuration (the user's font folder) and a private
// one alike.
TEST_F(Fonts, RefreshSeesAFontNewInAFontFolder) {
  const QString userFolder = qEnvironmentVariable("XDG_DATA_HOME") + "/fonts/";
  ASSERT_TRUE(QDir().mkpath(userFolder));
  const QString privateFolder = tpt::freshFolder("refresh-private");
  std::unique_ptr<tp::FontSource> privateSource = tp::makeFontconfigSource({privateFolder});
  const struct {
    const char* what;
    tp::FontSource& source;
    QString folder;
    QString face;
  } cases[] = {
      {"the process's configuration", tp::fontSource(), userFolder, "Typarium Fresh User"},
      {"a private configuration", *privateSource, privateFolder, "Typarium Fresh Private"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString& face = c.face;
    tp::FontSource& fs = c.source;
    ASSERT_FALSE(fs.screenFaceNames().contains(face));
    ASSERT_TRUE(fs.familyFonts(face).empty());

    writeFile(c.folder + "fresh.ttf", trueTypeFont(face, {Map::Symbol}));
    fs.refresh();
    EXPECT_TRUE(fs.screenFaceNames().contains(face));
    EXPECT_TRUE(fs.scalableFaceNames().contains(face));
    const auto fonts = fs.familyFonts(face);
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(fonts[0].charSet, tp::SYMBOL_CHARSET);

    QFile::remove(c.folder + "fresh.ttf");
    fs.refresh();
    EXPECT_FALSE(fs.screenFaceNames().contains(face));
  }
}

// Lists read on another thread are the lists read when asked for; a refresh while they are
// being read waits for them and reads the fonts as they are then; a source that goes while
// it reads waits too.
TEST_F(Fonts, NamesReadBesideTheCallerAreTheNamesReadWhenAskedFor) {
  const QString folder = tpt::freshFolder("names-beside");
  writeFile(folder + "one.ttf", trueTypeFont("Typarium Beside One", {Map::Unicode}));
  auto asked = tp::makeFontconfigSource({folder});
  auto beside = tp::makeFontconfigSource({folder});
  beside->prepareNames();
  EXPECT_EQ(beside->screenFaceNames(), asked->screenFaceNames());
  EXPECT_EQ(beside->scalableFaceNames(), asked->scalableFaceNames());
  EXPECT_EQ(beside->screenFaceNames(), QStringList{"Typarium Beside One"});
  // The folded names it keeps are those of its list, and only of its list.
  const QStringList other{"Typarium BESIDE One", "\u00C9cole"};
  EXPECT_EQ(beside->foldedNameSet(beside->screenFaceNames()), QSet<QString>{"typarium beside one"});
  EXPECT_EQ(beside->foldedNameSet(other), (QSet<QString>{"typarium beside one", "\u00E9cole"}));

  auto refreshed = tp::makeFontconfigSource({folder});
  refreshed->prepareNames();
  writeFile(folder + "two.ttf", trueTypeFont("Typarium Beside Two", {Map::Unicode}));
  refreshed->refresh();
  EXPECT_EQ(refreshed->screenFaceNames(), (QStringList{"Typarium Beside One", "Typarium Beside Two"}));
  EXPECT_EQ(refreshed->foldedNameSet(refreshed->screenFaceNames()),
            (QSet<QString>{"typarium beside one", "typarium beside two"}));

  tp::makeFontconfigSource({folder})->prepareNames();  // gone before anyone asks
  auto system = tp::makeFontconfigSource();
  system->prepareNames();
  EXPECT_EQ(system->screenFaceNames(), tp::makeFontconfigSource()->screenFaceNames());
}

// --- The enumeration records.

struct Call {
  QByteArray face, fullName, style;  // the fields' bytes up to a zero, or all of them
  uint8_t lfCharSet, pitch, tmCharSet;
  int fontType;
  intptr_t data;
};

QByteArray field(const char* p, size_t n) {
  return QByteArray(p, int(strnlen(p, n)));
}

std::vector<Call> enumerate(const QString& face, int stopAfter = 1000) {
  std::vector<Call> calls;
  const int last = tp::EnumFontFamilies(
      face,
      [&](const tp::ENUMLOGFONT& elf, const tp::NEWTEXTMETRIC& tm, int type, intptr_t data) {
        calls.push_back({field(elf.elfLogFont.lfFaceName, 32), field(elf.elfFullName, 64),
                         field(elf.elfStyle, 32), elf.elfLogFont.lfCharSet, tm.tmPitchAndFamily, tm.tmCharSet,
                         type, data});
        return int(calls.size()) >= stopAfter ? 0 : 7;
      },
      42);
  EXPECT_EQ(last, calls.empty() ? 1 : int(calls.size()) >= stopAfter ? 0 : 7);
  return calls;
}

TEST_F(Fonts, EnumerationRecordsInWindows1252WithTheirLimits) {
  auto list = std::make_unique<tp::ListFontSource>();
  const QString long40 = QString(40, 'S');
  list->add("Caf\u00e9 Sans",
            {
                {"Regular", "Caf\u00e9 Sans", tp::TMPF_TRUETYPE, tp::ANSI_CHARSET, {}},
                {"Gras \u00e9troit", QString(70, 'F'), tp::TMPF_VECTOR, tp::SYMBOL_CHARSET, {}},
                {long40, "", 0, tp::OEM_CHARSET, "CAF\u00c9 SANS"},
            });
  tp::setFontSource(std::move(list));

  const auto calls = enumerate("caf\u00e9 sans");
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].face, QByteArray("caf\xe9 sans"));  // the name asked for
  EXPECT_EQ(calls[0].style, QByteArray("Regular"));
  EXPECT_EQ(calls[0].fullName, QByteArray("Caf\xe9 Sans"));
  EXPECT_EQ(calls[0].fontType, tp::TRUETYPE_FONTTYPE);
  EXPECT_EQ(calls[1].style, QByteArray("Gras \xe9troit"));
  EXPECT_EQ(calls[1].fullName, QByteArray(64, 'F'));  // cut, no zero byte
  EXPECT_EQ(calls[1].lfCharSet, tp::SYMBOL_CHARSET);
  EXPECT_EQ(calls[1].tmCharSet, tp::SYMBOL_CHARSET);
  EXPECT_EQ(calls[1].pitch, tp::TMPF_VECTOR);
  EXPECT_EQ(calls[1].fontType, 0);
  EXPECT_EQ(calls[2].style, QByteArray(32, 'S'));  // all 32 bytes, no zero byte
  EXPECT_EQ(calls[2].face, QByteArray("CAF\xc9 SANS"));
  EXPECT_EQ(calls[2].fontType, tp::RASTER_FONTTYPE);
  for (const Call& c : calls) EXPECT_EQ(c.data, 42);

  EXPECT_EQ(enumerate("Caf\u00e9 Sans", 2).size(), 2u);  // stops when the callback says 0
  EXPECT_TRUE(enumerate("Unknown").empty());
}

TEST_F(Fonts, EnumerationOfAPinnedFamily) {
  const auto calls = enumerate("Liberation Sans");
  ASSERT_EQ(calls.size(), 4u);
  QByteArrayList got;
  for (const Call& c : calls) {
    got << c.style;
    EXPECT_EQ(c.face, QByteArray("Liberation Sans"));
    EXPECT_EQ(c.pitch, tp::TMPF_TRUETYPE);
    EXPECT_EQ(c.fontType, tp::TRUETYPE_FONTTYPE);
  }
  EXPECT_EQ(got, (QByteArrayList{"Regular", "Bold", "Italic", "Bold Italic"}));
  EXPECT_EQ(calls[3].fullName, QByteArray("Liberation Sans Bold Italic"));
}

}  // namespace
