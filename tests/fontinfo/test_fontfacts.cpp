// The facts a font file gives of itself: real files of every kind, a font made for it, and
// damaged files built byte by byte, each of which gets its error and no facts.
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>
#include <fontconfig/fcfreetype.h>

#include <QFile>
#include <QSet>

#include "fontbuilder.h"
#include "fontinfo/fontfacts.h"
#include "testenv.h"

namespace {

// Drives the fact reader by path and by bytes in memory, and checks the list it returns, in which
// a face carries either facts or an error text. Damaged input starts as a fixture::Font with a
// field or two set wrong, is laid out by fixture::build, sometimes patched at a byte position, and
// goes through toBytes to the reader. Language lists are held against fontconfig's own answer for
// the same file. File names are joined straight onto kFiles, so the macro behind it has to end
// with a separator. The tests share just the constants and helpers here and no changing state, so
// their order does not matter.
const QString kFiles = QStringLiteral(TYPARIUM_FONT_FILES);
const QString kDejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

// A file that cannot be opened gives an empty array, the same as an empty file, so a caller has to
// check for that before building on the bytes.
QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// This QByteArray constructor copies, so the result stays valid after the fixture's buffer is
// gone, as it is when build's temporary is passed straight in.
QByteArray toBytes(const fixture::Bytes& b) {
  return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
}

// Gives the language tags fontconfig itself works out for one face, as the yardstick for the
// reader's list. A file fontconfig cannot query gives an empty set, not a failure.
QSet<QString> fontconfigLanguages(const QString& path, int index) {
  int count = 0;
  // The encoded path is a temporary that lives until the end of this whole statement, long enough
  // for the call. The pattern returned belongs to this function.
  FcPattern* p = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(QFile::encodeName(path).constData()), index,
                                 nullptr, &count);
  QSet<QString> out;
  FcLangSet* ls = nullptr;
  // The language set points into the pattern and is not freed by itself; the pattern therefore has
  // to outlive its use.
  if (p && FcPatternGetLangSet(p, FC_LANG, 0, &ls) == FcResultMatch) {
    // Unlike the language set, this string set is newly made for the caller, so it needs its own
    // destroy below.
    FcStrSet* set = FcLangSetGetLangs(ls);
    FcStrList* list = FcStrListCreate(set);
    while (FcChar8* s = FcStrListNext(list)) out.insert(QString::fromLatin1(reinterpret_cast<const char*>(s)));
    // The list walks the set, so it is finished before the set is released. The strings were
    // already copied into QStrings by then.
    FcStrListDone(list);
    FcStrSetDestroy(set);
  }
  if (p) FcPatternDestroy(p);
  return out;
}

TEST(FontFacts, FilesOfEveryKind) {
  struct Case {
    QString path;
    QString format;
    int faces;
    bool collection, variable;
    QString family;  // of the first face
  };
  const Case cases[] = {
      {kDejaVu, "TrueType", 1, false, false, "DejaVu Sans"},
      {kFiles + "cff.otf", "OpenType (CFF)", 1, false, false, "Tpfile Cff"},
      {kFiles + "pair.ttc", "TrueType", 2, true, false, "Tpfile Pair"},
      {kFiles + "trio.otc", "OpenType (CFF)", 3, true, false, "Tpfile Trio"},
      {kFiles + "symbol.ttf", "TrueType", 1, false, false, "Tpfile Symbol"},
      {QStringLiteral(TYPARIUM_INFO_FONT), "TrueType", 1, false, true, "Tpinfo Var"},
      {"/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf", "OpenType (CFF)", 1, false, false,
       "Nimbus Sans"},
      {"/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1", "Type 1", 1, false, false, "Nimbus Sans"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    const std::vector<tp::FaceResult> faces = tp::readFontFileFacts(c.path);
    // An assertion and not an expectation, because faces[0] is read after the loop and a wrong
    // count could make that an access past the end.
    ASSERT_EQ(int(faces.size()), c.faces);
    for (const tp::FaceResult& r : faces) {
      // The checks below dereference the facts, so a face without them ends the test here and
      // prints the reader's error.
      ASSERT_TRUE(r.facts) << r.error.toStdString();
      EXPECT_TRUE(r.error.isEmpty());
      EXPECT_EQ(r.facts->format, c.format);
      EXPECT_EQ(r.facts->faceCount, c.faces);
      EXPECT_EQ(r.facts->collection, c.collection);
      EXPECT_EQ(r.facts->variable, c.variable);
      // The size is that of the whole file, also for a face of a collection: both faces of
      // pair.ttc report the same number.
      EXPECT_EQ(r.facts->fileSize, QFile(c.path).size());
      EXPECT_GT(r.facts->glyphCount, 0);
      EXPECT_GT(r.facts->characterCount, 0);
      EXPECT_FALSE(r.facts->blocks.empty());
    }
    // Name ID 1 is the family name; ID 2, used below, is the style within the family.
    EXPECT_EQ(tp::bestName(*faces[0].facts, 1), c.family);
  }
  // A collection's faces are told apart by their index and their names.
  const auto trio = tp::readFontFileFacts(kFiles + "trio.otc");
  EXPECT_EQ(tp::bestName(*trio[2].facts, 2), "Italic");
  // Indexes count from 0, so the last of the three faces is 2, and 3, asked for below, is the
  // first that does not exist.
  EXPECT_EQ(trio[2].faceIndex, 2);
  const tp::FaceResult one = tp::readFontFileFaceFacts(kFiles + "trio.otc", 1);
  ASSERT_TRUE(one.facts);
  EXPECT_EQ(tp::bestName(*one.facts, 2), "Bold");
  EXPECT_FALSE(tp::readFontFileFaceFacts(kFiles + "trio.otc", 3).facts);
  // A symbol font's characters are where the system draws them.
  const auto symbol = tp::readFontFileFacts(kFiles + "symbol.ttf");
  EXPECT_EQ(symbol[0].facts->blocks.front().name, "Private Use Area");
}

TEST(FontFacts, LanguagesAreFontconfigs) {
  for (const QString& path : {kDejaVu, QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"),
                              kFiles + "cff.otf", QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf")}) {
    SCOPED_TRACE(path.toStdString());
    const auto faces = tp::readFontFileFacts(path);
    // at(0) throws on an empty list, which fails the test; once it has passed, the plain faces[0]
    // below is in range.
    ASSERT_TRUE(faces.at(0).facts);
    const QStringList langs = faces[0].facts->languages;
    // Compared as sets, so the order of the reader's list and repeated tags go unchecked; a
    // missing or an extra language fails.
    EXPECT_EQ(QSet<QString>(langs.begin(), langs.end()), fontconfigLanguages(path, 0));
  }
}

TEST(FontFacts, WhatAFontSaysOfItself) {
  const auto faces = tp::readFontFileFacts(QStringLiteral(TYPARIUM_INFO_FONT));
  ASSERT_EQ(faces.size(), 1u);
  ASSERT_TRUE(faces[0].facts);
  const tp::FaceFacts& f = *faces[0].facts;
  // Name records in each language and platform the font gives.
  struct Want {
    // Platform 3 is Windows and 1 is Macintosh. The language text differs with it: the Windows
    // records expected below say en-US where the Macintosh one says en.
    int id, platform;
    QString language, text;
  };
  const Want wants[] = {{1, 3, "en-US", "Tpinfo Var"},       {1, 3, "de-DE", "Tpinfo Var"},
                        {1, 3, "ja-JP", u"Tpinfo ヴァー"_qs},     {4, 1, "en", "Tpinfo Var Mac"},
                        {9, 3, "en-US", "A. Designer"},      {14, 3, "en-US", "https://example.org/licence"}};
  for (const Want& w : wants) {
    // All four fields have to match in one and the same record. Further records in the font do no
    // harm, as the wanted ones are just looked for.
    const bool found = std::any_of(f.names.begin(), f.names.end(), [&](const tp::NameFact& n) {
      return n.nameId == w.id && n.platformId == w.platform && n.language == w.language && n.text == w.text;
    });
    EXPECT_TRUE(found) << w.id << " " << w.language.toStdString();
  }
  EXPECT_TRUE(tp::bestName(f, 13).startsWith("Licensed under the Tpinfo Test Licence"));
  // Classes, embedding, vendor, metrics.
  EXPECT_EQ(f.os2Version, 4);
  EXPECT_EQ(f.weightClass, 400);
  EXPECT_EQ(tp::weightClassName(f.weightClass), "Regular");
  EXPECT_EQ(tp::widthClassName(f.widthClass), "Normal");
  EXPECT_EQ(f.fsType, 4);
  EXPECT_EQ(tp::embeddingText(f.fsType), "Preview and print embedding");
  EXPECT_EQ(f.vendorId, "TPTS");
  EXPECT_EQ(f.unitsPerEm, 1000);
  EXPECT_EQ(f.ascender, 800);
  EXPECT_EQ(f.descender, -200);
  EXPECT_EQ(f.xHeight, 500);
  EXPECT_EQ(f.capHeight, 700);
  // Features by script, the stylistic set under the font's own name.
  auto features = [&](const QString& table, const QString& script) {
    // Gathers tag=name pairs from every entry with this table and script, in the order the facts
    // hold them. The lists are compared with their order, so a feature that is repeated or moved
    // fails the test.
    QStringList out;
    for (const tp::ScriptFact& s : f.scripts)
      if (s.table == table && s.script == script)
        for (const tp::FeatureFact& ft : s.features) out.append(ft.tag + "=" + ft.name);
    return out;
  };
  // liga gets its registered name, but ss01 gets the name the font itself gives; the registered
  // one would be of the form Stylistic Set 1.
  EXPECT_EQ(features("GSUB", "latn"), QStringList({"liga=Standard Ligatures", "ss01=Round dots"}));
  EXPECT_EQ(features("GPOS", "latn"), QStringList({"kern=Kerning"}));
  // Axes and named instances.
  ASSERT_EQ(f.axes.size(), 1u);
  EXPECT_EQ(f.axes[0].tag, "wght");
  EXPECT_EQ(f.axes[0].name, "Weight");
  EXPECT_EQ(f.axes[0].minimum, 100);
  EXPECT_EQ(f.axes[0].maximum, 900);
  ASSERT_EQ(f.instances.size(), 2u);
  EXPECT_EQ(f.instances[1].name, "Black");
  EXPECT_EQ(f.instances[1].postScriptName, "TpinfoVar-Black");
  // One coordinate for each axis: this font has wght alone, and Black sits at its maximum, 900.
  EXPECT_EQ(f.instances[1].coordinates, std::vector<double>{900});
  EXPECT_TRUE(f.tables.contains("fvar"));
  EXPECT_TRUE(f.tables.contains("GSUB"));
}

TEST(FontFacts, WordsForTheBits) {
  struct Case {
    // The low bits choose the kind of embedding and the higher ones add limits: 0x0104 is 0x0004,
    // preview and print, with 0x0100, no subsetting.
    uint16_t fsType;
    QString text;
    bool allowed;
  };
  const Case cases[] = {
      {0x0000, "Installable embedding", true},
      {0x0002, "Restricted licence: no embedding", false},
      {0x0004, "Preview and print embedding", true},
      {0x0008, "Editable embedding", true},
      {0x0104, "Preview and print embedding, no subsetting", true},
      {0x0200, "Installable embedding, bitmaps only", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tp::embeddingText(c.fsType), c.text);
    // The verdict is not read off the first words of the text: 0x0200 still says installable, yet
    // bitmaps only makes it not allowed.
    EXPECT_EQ(tp::embeddingAllowed(c.fsType), c.allowed) << c.fsType;
  }
  EXPECT_EQ(tp::weightClassName(700), "Bold");
  // 350 lies midway between Light at 300 and Regular at 400 and goes to the lighter; 351 is the
  // first value that goes to Regular.
  EXPECT_EQ(tp::weightClassName(350), "Light");
  EXPECT_EQ(tp::weightClassName(351), "Regular");
  EXPECT_EQ(tp::widthClassName(3), "Condensed");
  EXPECT_EQ(tp::nameIdLabel(13), "Licence");
  // An ID without a label of its own is shown by its number, while an unknown feature tag, as zzzz
  // below, gives an empty string.
  EXPECT_EQ(tp::nameIdLabel(300), "Name 300");
  // The number is taken from the tag without its leading zero: ss07 becomes 7.
  EXPECT_EQ(tp::featureRegisteredName("ss07"), "Stylistic Set 7");
  EXPECT_EQ(tp::featureRegisteredName("cv12"), "Character Variant 12");
  EXPECT_EQ(tp::featureRegisteredName("zzzz"), "");
}

// A well-formed naming table in an otherwise bare file: what the damaged cases start from.
fixture::Font namedFont() {
  fixture::Font f;
  // The order counts: record 0 is name ID 1 and record 1 is name ID 4, and the expected messages
  // quote both numbers.
  f.records = {fixture::msFamily(u"Tpbad"), fixture::msFull(u"Tpbad Regular")};
  return f;
}

TEST(FontFacts, DamagedFilesGetAnErrorAndNothingElse) {
  struct Case {
    const char* what;
    QByteArray bytes;
    QString error;  // a part of the message
  };
  std::vector<Case> cases;
  {
    fixture::Font f = namedFont();
    // Only the second record is sent astray, so the message also shows that the reader names the
    // right one.
    f.records[1].offset = 0x4000;
    cases.push_back({"a record's text outside the table", toBytes(fixture::build(f)),
                     "name record 1 (name ID 4) lies outside the naming table"});
  }
  {
    fixture::Font f = namedFont();
    // The header claims 400 records where two exist. At 12 bytes each they would need 4800 bytes.
    f.count = 400;
    cases.push_back({"more records than the table holds", toBytes(fixture::build(f)),
                     "the naming table's 400 records run past its end"});
  }
  {
    fixture::Font f = namedFont();
    // Language tags exist only in naming tables of format 1, so the format has to change along
    // with the list.
    f.format = 1;
    f.langTags = {fixture::utf16(u"de")};
    fixture::Bytes b = fixture::build(f);
    fixture::Layout l;
    // Built a second time just to learn the layout; the same description gives the same positions,
    // so they hold for b.
    fixture::build(f, &l);
    // Two bytes past the records because the count of tags comes first; the length of the first
    // tag follows it.
    fixture::put16(b, l.recordsEnd + 2, 0x7000);  // the tag's length
    cases.push_back({"a language tag outside the table", toBytes(b), "language tag"});
  }
  {
    fixture::Font f = namedFont();
    // One byte of padding over the limit is enough, whatever the records themselves add.
    f.padding = tp::kMaxNameTableBytes + 1;
    cases.push_back({"a huge naming table", toBytes(fixture::build(f)), "the naming table is too large"});
  }
  {
    // Records that all point at one long text: a small table, gigabytes of names.
    fixture::Font f = namedFont();
    f.records.assign(2000, fixture::Record(3, 1, 0x409, 10, fixture::Bytes(60000, 0x41)));
    // Record 0 keeps its own place and the other 1999 are pointed at offset 0. Counted record by
    // record the text is 2000 times 60000, or 120000000 bytes, and the 70th record already passes
    // the limit of 4194304.
    for (size_t i = 1; i < f.records.size(); ++i) f.records[i].offset = 0;
    cases.push_back({"records that share one long text", toBytes(fixture::build(f)),
                     "the naming table's records hold more than 4194304 bytes of text"});
  }
  {
    fixture::Font f = namedFont();
    // In decimal this is 2147483632, the number the message has to repeat.
    f.tableOffset = 0x7FFFFFF0;
    cases.push_back({"a table that lies about where it is", toBytes(fixture::build(f)),
                     "the table 'name' says it lies at 2147483632"});
  }
  {
    fixture::Font f = namedFont();
    f.tablesAfter = {"head"};
    fixture::Bytes b = fixture::build(f);
    // The 12-byte file header and the 16-byte entry of the naming table come first; 12 bytes into
    // the next entry, after tag, checksum and offset, is head's length. Only its upper half is
    // overwritten.
    fixture::put16(b, 12 + 16 + 12, 0x0100);  // head's length: 16 MiB
    cases.push_back({"a table that lies about its length", toBytes(b), "the table 'head' says"});
  }
  {
    fixture::Font f = namedFont();
    // The directory would need 12 + 900 * 16 = 14412 bytes, more than the small file has.
    f.numTables = 900;
    cases.push_back({"a directory longer than the file", toBytes(fixture::build(f)),
                     "the table directory (900 tables) lies past the end of the file"});
  }
  {
    fixture::Bytes b;
    fixture::addTag(b, "ttcf");
    fixture::add32(b, 0x00010000);
    // Claims 16777215 faces in a file that ends right after this count, with no offset for even
    // the first.
    fixture::add32(b, 0x00FFFFFF);
    cases.push_back({"a collection of more faces than the file holds", toBytes(b), "the collection says it holds"});
  }
  cases.push_back({"an empty file", QByteArray(), "the file is no font"});
  cases.push_back({"text", QByteArray("This is no font at all, only a few words.\n"), "the file is no font"});
  // The length is given because the text starts with a zero byte and would otherwise be taken as
  // empty. These four bytes are a valid TrueType version, so the reader gets past the font check
  // and fails at the directory.
  cases.push_back({"a header alone", QByteArray("\0\1\0\0", 4), "the face's table directory lies past the end"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<tp::FaceResult> faces = tp::readFontFacts(c.bytes);
    // One result even for the collection that claims millions of faces: an unusable file is
    // reported once, not once for each face.
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_FALSE(faces[0].facts);
    EXPECT_TRUE(faces[0].error.contains(c.error)) << faces[0].error.toStdString();
  }
}

TEST(FontFacts, ACollectionWithBrokenFacesKeepsItsGoodOnes) {
  const QByteArray plain = fileBytes(kFiles + "plain.ttf");
  // Without this an unreadable plain.ttf would put two empty fonts into the collection and the
  // failure would show up far from its cause.
  ASSERT_FALSE(plain.isEmpty());
  fixture::Font broken = namedFont();
  broken.records[0].offset = 0x6000;
  const fixture::Bytes good(plain.begin(), plain.end());
  // The broken face stands between two good ones, so the test shows that reading goes on after it
  // and that the later face keeps index 2.
  fixture::Bytes c = fixture::collection({good, fixture::build(broken), good});
  const auto faces = tp::readFontFacts(toBytes(c), QStringLiteral("mixed.ttc"));
  ASSERT_EQ(faces.size(), 3u);
  EXPECT_TRUE(faces[0].facts);
  EXPECT_FALSE(faces[1].facts);
  EXPECT_TRUE(faces[1].error.contains("name record 0 (name ID 1) lies outside the naming table"));
  ASSERT_TRUE(faces[2].facts);
  EXPECT_EQ(faces[2].facts->faceIndex, 2);
  EXPECT_EQ(tp::bestName(*faces[2].facts, 1), "Tpfile Plain");

  // Face offsets that point past the file.
  fixture::Bytes pointing = fixture::collection({good}, 1, std::vector<uint32_t>{0, 0x7FFFFFFF});
  const auto stray = tp::readFontFacts(toBytes(pointing));
  // The collection holds one font but lists two offsets, and the reader answers for each offset.
  ASSERT_EQ(stray.size(), 2u);
  EXPECT_FALSE(stray[1].facts);
  EXPECT_TRUE(stray[1].error.contains("lies past the end of the file"));
}

TEST(FontFacts, FilesThatCannotBeRead) {
  const QString folder = tpt::freshFolder("unreadable");
  // A missing file still gives one entry, with an error in it, so at(0) is in range.
  EXPECT_FALSE(tp::readFontFileFacts(folder + "missing.ttf").at(0).facts);
  EXPECT_EQ(tp::readFontFileFacts(folder).at(0).error, "not a regular file");
  EXPECT_EQ(tp::readFontFileFacts(kFiles + "notafont.ttf").at(0).error, "the file is no font");
}

}  // namespace
