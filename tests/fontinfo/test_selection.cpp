// Choosing fonts by what they can do: the terms of the command line, the match of one face,
// and the families of the test's own font list.
#include <gtest/gtest.h>

#include <QSet>

#include "fontinfo/selection.h"
#include "platform/fonts.h"
#include "testenv.h"

namespace sel = tp::selection;

namespace {

// Checks font selection from the text of a request to the families it picks. parseCriteria turns
// comma-separated terms into a Criteria, faceMatches holds that against the traits of one face,
// and FontIndex applies it to whole families and returns their names. The matching tests build
// their faces by hand, so their results do not hang on installed fonts. TheSystemsFonts instead
// reads the real font source and expects certain fonts there, and it has to read the embedding
// data before it asks about embedding.
TEST(Selection, TermsOfTheCommandLine) {
  struct Case {
    QString text;
    bool ok;
    // Null for texts that must be refused. It is called only after a successful parse, and the
    // assertion on ok has by then ended the test for a refused text that parsed.
    std::function<bool(const sel::Criteria&)> check;
  };
  // Values are compared in their normalized form: "zh_TW" becomes "zh-tw", "Ünï" becomes "uni" and
  // "Cyrillic" becomes "Cyrl". A comma separates terms, so one wanted as a character is escaped
  // with a backslash. Outline kinds add up in one mask, a single weight gives equal bounds (600 to
  // 600), and blank terms are skipped, while a range running backwards, such as 900-100, is an
  // error.
  const Case cases[] = {
      {"", true, [](const sel::Criteria& c) { return c.empty(); }},
      {"lang=vi,mono", true,
       [](const sel::Criteria& c) { return c.languages == QStringList{"vi"} && c.monospaced == true; }},
      {"lang=zh_TW", true, [](const sel::Criteria& c) { return c.languages == QStringList{"zh-tw"}; }},
      {"lang=vi-VN", true, [](const sel::Criteria& c) { return c.languages == QStringList{"vi-vn"}; }},
      {"name=Ünï", true, [](const sel::Criteria& c) { return c.name == "uni"; }},
      {"script=Cyrillic,script=arab", true,
       [](const sel::Criteria& c) { return c.scripts == QStringList({"Cyrl", "Arab"}); }},
      {"chars=ẞ\\,€", true, [](const sel::Criteria& c) { return c.characters == std::u32string(U"ẞ,€"); }},
      {"truetype,cff,variable", true,
       [](const sel::Criteria& c) { return c.outlines == (sel::TrueType | sel::Cff) && c.variable && !c.collection; }},
      {"format=Type1,collection", true,
       [](const sel::Criteria& c) { return c.outlines == sel::Type1 && c.collection; }},
      {"proportional", true, [](const sel::Criteria& c) { return c.monospaced == false; }},
      {"weight=Semi-Bold", true, [](const sel::Criteria& c) { return c.weightMin == 600 && c.weightMax == 600; }},
      {"weight=300-500", true, [](const sel::Criteria& c) { return c.weightMin == 300 && c.weightMax == 500; }},
      {"italic", true, [](const sel::Criteria& c) { return c.slant == sel::Slant::Italic; }},
      {"slant=upright", true, [](const sel::Criteria& c) { return c.slant == sel::Slant::Upright; }},
      {"noembed", true, [](const sel::Criteria& c) { return c.embeddable == false; }},
      {"embed=yes", true, [](const sel::Criteria& c) { return c.embeddable == true; }},
      {"  mono , , italic  ", true,
       [](const sel::Criteria& c) { return c.monospaced == true && c.slant == sel::Slant::Italic; }},
      {"lang=xx-nowhere", false, nullptr},
      {"script=Klingon", false, nullptr},
      {"weight=900-100", false, nullptr},
      {"weight=fat", false, nullptr},
      {"format=woff", false, nullptr},
      {"width=wide", false, nullptr},
      {"name=", false, nullptr},
      {"chars=", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    QString error;
    const auto parsed = sel::parseCriteria(c.text, &error);
    ASSERT_EQ(bool(parsed), c.ok) << error.toStdString();
    // A refused text must also leave a message for the user.
    if (parsed) EXPECT_TRUE(c.check(*parsed));
    else EXPECT_FALSE(error.isEmpty());
  }
  QString error;
  // The valid term before the wrong one shows that the message quotes just the term at fault.
  sel::parseCriteria("mono,bold", &error);
  EXPECT_EQ(error, "unknown selection term 'bold'");
}

TEST(Selection, NamesWithoutCaseOrAccents) {
  EXPECT_EQ(sel::foldedKey("DejaVu Sans"), "dejavu sans");
  // Ü, ï and é decompose into a letter and a mark, and the mark is dropped. Unicode gives ø and ß
  // no such decomposition, so they stay.
  EXPECT_EQ(sel::foldedKey(u"Ünïcødé Straße"_qs), u"unicøde straße"_qs);
  // The single ligature character ﬁ comes out as the two letters "fi", so either spelling gives
  // the same key.
  EXPECT_EQ(sel::foldedKey(u"ﬁne Café"_qs), "fine cafe");
}

// A charset and a language set made by hand.
struct Sets {
  // Both sets belong to this object and are released in its destructor, so it has to outlive the
  // use of the faces given its pointers.
  FcCharSet* chars = FcCharSetCreate();
  FcLangSet* langs = FcLangSetCreate();
  Sets(std::u32string cs, QStringList ls) {
    for (char32_t c : cs) FcCharSetAddChar(chars, c);
    // The temporary byte array lives until the end of the full expression, long enough for the
    // call to read the tag.
    for (const QString& l : ls) FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>(l.toLatin1().constData()));
  }
  ~Sets() {
    FcCharSetDestroy(chars);
    FcLangSetDestroy(langs);
  }
};

TEST(Selection, OneFace) {
  Sets latinVi(U"abcăđ", {"en", "vi", "fr"});
  Sets cyr(U"абв", {"ru", "uk"});
  Sets zh(U"中", {"zh-tw"});
  // The number after the slant is the embedding value: in the cases below 0 satisfies "embed", 2
  // satisfies "noembed" and -1 neither.
  sel::FaceTraits mono{sel::TrueType, true, 400, sel::Slant::Upright, 0, latinVi.chars, latinVi.langs};
  sel::FaceTraits boldItalicCff{sel::Cff | sel::Collection, false, 700, sel::Slant::Italic, 2, cyr.chars, cyr.langs};
  sel::FaceTraits varLight{sel::TrueType | sel::Variable, false, 350, sel::Slant::Oblique, -1, zh.chars, zh.langs};
  struct Case {
    const char* criteria;
    // The expected answer for each of the three faces above, by the same names.
    bool mono, boldItalicCff, varLight;
  };
  // Different terms must all hold: "lang=vi,proportional" finds nothing, as the one Vietnamese
  // face is monospaced. Outline kinds are alternatives, so "truetype,cff" takes all three faces.
  // Every character asked for must be in the same face, hence no match for "aб". A named weight
  // takes the nearest class, but a range compares numbers: 300-400 takes both 350 and 400.
  const Case cases[] = {
      {"", true, true, true},
      {"lang=vi,mono", true, false, false},
      {"lang=vi,proportional", false, false, false},
      {"lang=vi-vn", true, false, false},        // another territory of a language counts
      {"lang=zh", false, false, true},
      {"script=Cyrl", false, true, false},
      {"script=Latn", true, false, false},
      {"chars=ăđ", true, false, false},
      {"chars=aб", false, false, false},
      {"truetype", true, false, true},
      {"cff,collection", false, true, false},
      {"truetype,cff", true, true, true},
      {"variable", false, false, true},
      {"weight=bold", false, true, false},
      {"weight=regular", true, false, false},
      {"weight=light", false, false, true},     // a semi-light 350 is nearest to light
      {"weight=300-400", true, false, true},
      {"italic", false, true, false},
      {"oblique", false, false, true},
      {"upright", true, false, false},
      {"embed", true, false, false},             // not read yet: matches neither way
      {"noembed", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.criteria);
    const auto criteria = sel::parseCriteria(c.criteria);
    ASSERT_TRUE(criteria);
    EXPECT_EQ(sel::faceMatches(*criteria, mono), c.mono);
    EXPECT_EQ(sel::faceMatches(*criteria, boldItalicCff), c.boldItalicCff);
    EXPECT_EQ(sel::faceMatches(*criteria, varLight), c.varLight);
  }
}

TEST(Selection, AFamilyMatchesWhenOneFaceMeetsEverything) {
  Sets s(U"a", {"en"});
  sel::FaceTraits regular{sel::TrueType, false, 400, sel::Slant::Upright, 0, s.chars, s.langs};
  sel::FaceTraits boldItalic{sel::TrueType, false, 700, sel::Slant::Italic, 0, s.chars, s.langs};
  const std::vector<sel::FontIndex::Family> families = {
      {"Tp Café", {regular, boldItalic}},
      {"Tp Regular Only", {regular}},
      {"Helvetica", {}},  // a printer's font: no face
  };
  const sel::FontIndex index(families);
  // The parse result is dereferenced unchecked, so the texts passed here must be valid.
  auto names = [&](const char* text) { return index.matchingNames(*sel::parseCriteria(text)); };
  EXPECT_EQ(names("weight=bold,italic"), QStringList{"Tp Café"});
  EXPECT_EQ(names("weight=bold,upright"), QStringList{});  // no one face is both
  // Query and family name are both folded, so "cafe" is found inside "tp café" without its accent.
  EXPECT_EQ(names("name=CAFE"), QStringList{"Tp Café"});
  // A name alone needs no face, so Helvetica is found too; the results keep the order of the list.
  EXPECT_EQ(names("name=e"), QStringList({"Tp Café", "Tp Regular Only", "Helvetica"}));
  // The language has to be met by a face, which drops the family that has none.
  EXPECT_EQ(names("name=e,lang=en"), QStringList({"Tp Café", "Tp Regular Only"}));
  EXPECT_EQ(index.count(*sel::parseCriteria("")), 3);
}

TEST(Selection, TheSystemsFonts) {
  const QStringList listed = tp::fontSource().scalableFaceNames();
  sel::FontIndex index(listed);
  // A face whose embedding is unread matches neither "embed" nor "noembed", so this comes before
  // those queries.
  index.readEmbedding();
  // A name listed more than once makes one family in the index.
  ASSERT_EQ(index.size(), size_t(QSet<QString>(listed.begin(), listed.end()).size()));
  auto names = [&](const char* text) {
    const QStringList n = index.matchingNames(*sel::parseCriteria(text));
    return QSet<QString>(n.begin(), n.end());
  };
  const QSet<QString> mono = names("mono");
  EXPECT_TRUE(mono.contains("DejaVu Sans Mono"));
  EXPECT_TRUE(mono.contains("Liberation Mono"));
  EXPECT_FALSE(mono.contains("DejaVu Sans"));
  EXPECT_TRUE(names("type1").contains("Nimbus Sans"));
  EXPECT_TRUE(names("cff").contains("Nimbus Sans"));
  EXPECT_FALSE(names("cff").contains("DejaVu Sans"));
  EXPECT_TRUE(names("lang=ru,mono").contains("DejaVu Sans Mono"));
  EXPECT_TRUE(names("chars=Ω∀").contains("DejaVu Sans"));
  EXPECT_TRUE(names("weight=bold,italic,name=dejavu").contains("DejaVu Serif"));
  EXPECT_TRUE(names("embed").contains("DejaVu Sans"));
  // The sum of two sets is their union: each family must turn up under at least one of the terms,
  // and may turn up under both.
  EXPECT_EQ(names("embed") + names("noembed"), names(""));
}

TEST(Selection, LanguageAndScriptNames) {
  EXPECT_TRUE(sel::fontconfigLanguageTags().contains("vi"));
  EXPECT_TRUE(sel::fontconfigScripts().contains("Cyrl"));
  EXPECT_TRUE(sel::languagesOfScript("Cyrl").contains("ru"));
  EXPECT_FALSE(sel::languagesOfScript("Cyrl").contains("en"));
  EXPECT_EQ(sel::scriptCode("cyrillic"), "Cyrl");
  EXPECT_EQ(sel::scriptCode("Hani"), "Hani");
  // An unknown script gives an empty code rather than the text passed in.
  EXPECT_EQ(sel::scriptCode("Klingonish"), "");
  EXPECT_FALSE(sel::languageDisplayName("vi").isEmpty());
  EXPECT_FALSE(sel::scriptDisplayName("Cyrl").isEmpty());
}

}  // namespace
