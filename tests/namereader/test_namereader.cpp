// The TrueType name reader: fixture fonts built byte by byte, cut files, files that are
// not fonts, the real fonts of the font packages against fontconfig, and ttfnames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fontbuilder.h"
#include "install/namereader.h"

namespace fs = std::filesystem;
using namespace fixture;
using tp::FontNames;

namespace {

// Builds the expected value of a test with face index 0 and an empty last member. show() prints
// neither of these two, so comparisons made through it cover the full and family names alone.
std::optional<FontNames> names(std::string full, std::string family) {
  return FontNames{std::move(full), std::move(family), 0, {}};
}

// Tests compare this text and not the structs, so a failure prints both pairs of names, and an
// absent result has a form of its own that can be compared like the rest.
std::string show(const std::optional<FontNames>& n) {
  return n ? "{\"" + n->fullName + "\", \"" + n->familyName + "\"}" : "no names";
}

// A private folder under the build tree for the files the tests write, removed at exit.
const fs::path& scratch() {
  // The folder is made on the first call of scratch() and removed by the destructor of the static
  // object at normal exit. mkdtemp gives each run its own name, so test programs running side by
  // side don't overwrite each other's files.
  struct Folder {
    fs::path path;
    Folder() {
      fs::create_directories(NAMEREADER_TEST_TMP);
      std::string tmpl = std::string(NAMEREADER_TEST_TMP) + "/run-XXXXXX";
      // mkdtemp replaces the X's in the buffer it is given, so tmpl must be writable and holds the
      // real folder name afterwards. Without the folder no file test can work, hence the abort.
      if (!::mkdtemp(tmpl.data())) std::abort();
      path = tmpl;
    }
    ~Folder() {
      // The error_code overload keeps a failed removal from throwing out of a destructor, which
      // would end the program.
      std::error_code ec;
      fs::remove_all(path, ec);
    }
  };
  static const Folder folder;
  return folder.path;
}

// Truncation matters because the cut tests write the same name again and again: an old, longer
// file must not leave its tail behind. The stream is flushed and closed on return, so the caller
// can read the file at once. A name with a folder in it, such as "tool/x.ttf", needs that folder
// to exist already.
fs::path writeFile(const std::string& name, const Bytes& bytes) {
  const fs::path p = scratch() / name;
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return p;
}

std::optional<FontNames> fromMemory(const Bytes& b) {
  return tp::readFontNamesFromMemory(b.data(), b.size());
}

Font withRecords(std::vector<Record> records) {
  Font f;
  f.records = std::move(records);
  return f;
}

// --- The table of fixture fonts -------------------------------------------------------

struct Case {
  // Serves both as the gtest parameter name and as the stem of the file written for the case, so
  // it must be unique and made of letters, digits or underscores.
  std::string name;
  Bytes font;
  std::optional<FontNames> expected;
};

// gtest finds this overload by argument-dependent lookup. Without it a failing case would be
// printed as a dump of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

std::vector<Case> cases() {
  std::vector<Case> cs;
  // The font is built into bytes right here, so a block below can change its Font and add it again
  // as the next case without touching the cases already stored.
  auto add = [&](std::string name, const Font& f, std::optional<FontNames> expected) {
    cs.push_back({std::move(name), build(f), std::move(expected)});
  };

  add("MacintoshNamesWinByFileOrder",
      withRecords({macFamily("Mac Family"), macFull("Mac Full"), msFamily(u"MS Family"), msFull(u"MS Full")}),
      names("Mac Full", "Mac Family"));
  add("MicrosoftOnly", withRecords({msFamily(u"Arial"), msFull(u"Arial Bold")}),
      names("Arial Bold", "Arial"));
  // The platform 0 records come first and carry the wanted name IDs 1 and 4, so a reader that
  // looked at the ID alone would return the Unicode names.
  add("UnicodePlatformRecordsPassedOver",
      withRecords({{0, 3, 0, 1, utf16(u"Unicode Family")},
                   {0, 3, 0, 4, utf16(u"Unicode Full")},
                   msFamily(u"Family"),
                   msFull(u"Family Bold")}),
      names("Family Bold", "Family"));
  add("OtherNameIdsPassedOver",
      withRecords({{3, 1, 0x409, 2, utf16(u"Bold")},
                   {3, 1, 0x409, 6, utf16(u"Family-Bold")},
                   msFamily(u"Family"),
                   msFull(u"Family Bold")}),
      names("Family Bold", "Family"));
  add("BlanksAroundRemovedInsideKept",
      withRecords({msFamily(u"  Wide  Family "), msFull(u"   Wide  Family   Bold  ")}),
      names("Wide  Family   Bold", "Wide  Family"));
  // The length is judged after trimming: " X " has three characters in the file but leaves one,
  // which is too short for a full name.
  add("OneCharacterFullName", withRecords({msFamily(u"X"), msFull(u" X ")}), std::nullopt);
  add("BlankFullName", withRecords({msFamily(u"Family"), msFull(u"     ")}), std::nullopt);
  add("EmptyFullName", withRecords({msFamily(u"Family"), msFull(u"")}), std::nullopt);
  // A too short full name is not skipped like a foreign record, it stops the scan. The usable
  // "Family Bold" two records later is therefore not reached.
  add("ShortFullNameEndsScan", withRecords({macFull("X"), msFamily(u"Family"), msFull(u"Family Bold")}),
      std::nullopt);
  // The same stop after a good full name keeps that name. "Late Family" stands behind the short
  // "Y" and is not reached, so the full name stands in for the family.
  add("ShortLaterFullNameKeepsFirst",
      withRecords({msFull(u"First Full"), msFull(u"Y"), msFamily(u"Late Family")}),
      names("First Full", "First Full"));
  add("FullNameBeforeFamilyName", withRecords({msFull(u"Some Font Bold"), msFamily(u"Some Font")}),
      names("Some Font Bold", "Some Font"));
  add("NoFamilyNameGivesFullName", withRecords({msFull(u"Lonely Regular")}),
      names("Lonely Regular", "Lonely Regular"));
  add("BlankFamilyNameGivesFullName", withRecords({msFamily(u"   "), msFull(u"Blank Family")}),
      names("Blank Family", "Blank Family"));
  add("FamilyOnlyGivesNoNames", withRecords({macFamily("Family"), msFamily(u"Family")}), std::nullopt);
  // Until a full name is found, each later family name replaces the one before: "MS Family"
  // overwrites "Mac Family" and is paired with "MS Full".
  add("LastFamilyBeforeFullNameIsAttached",
      withRecords({macFamily("Mac Family"), msFamily(u"MS Family"), msFull(u"MS Full")}),
      names("MS Full", "MS Family"));
  // The scan is over as soon as both names are known, so "Second" cannot replace "First".
  add("FamilyAfterBothNamesIgnored",
      withRecords({msFamily(u"First"), msFull(u"First Bold"), msFamily(u"Second")}),
      names("First Bold", "First"));
  // The first full name is kept, but without a family name the scan goes on past the second full
  // name until it meets "First".
  add("LaterFullNameAddsNothing",
      withRecords({msFull(u"First Bold"), msFull(u"Second Bold"), msFamily(u"First")}),
      names("First Bold", "First"));

  // The naming table among other tables; only the exact lower-case tag counts.
  {
    // One Font serves three cases: the tag is changed between the calls of add while the tables
    // and records stay the same, so the tag alone decides the result.
    Font f = withRecords({msFamily(u"Tables"), msFull(u"Tables Regular")});
    f.tablesBefore = {"OS/2", "cmap", "glyf", "head", "hhea", "loca", "maxp"};
    f.tablesAfter = {"post"};
    add("NamingTableAfterOtherTables", f, names("Tables Regular", "Tables"));
    f.tag = "NAME";
    add("CapitalNameTagIsNotTheNamingTable", f, std::nullopt);
    f.tag = "nam";  // "nam " with a blank
    add("ShortTagIsNotTheNamingTable", f, std::nullopt);
  }
  {
    Font f = withRecords({msFamily(u"Hidden"), msFull(u"Hidden Bold")});
    // The directory entry is still in the file, but the header now counts zero tables, so the
    // entry must not be looked at.
    f.numTables = 0;
    add("NoTables", f, std::nullopt);
    f.tablesBefore = {"OS/2", "cmap"};
    f.numTables = 2;  // the naming table entry is the third, beyond numTables
    add("NamingTableBeyondNumTables", f, std::nullopt);
    // Clears the false count, so that the next case fails for its table offset and not for the
    // number of tables.
    f.numTables = std::nullopt;
    // This offset is 16 below 2^32. Adding 16 or more to it in 32 bits would wrap round to a small
    // number that seems to lie inside the file, so the bounds check has to hold without such a
    // sum.
    f.tableOffset = 0xFFFFFFF0u;
    add("NamingTableOffsetBeyondFile", f, std::nullopt);
  }

  // At most min(count, 100) records.
  {
    // With 99 fillers the full name is record 100 and the family name record 101. The count of 150
    // allows more, but the limit of 100 ends the scan between the two, so the full name is also
    // given as the family.
    std::vector<Record> filler(99, Record{3, 1, 0x409, 2, utf16(u"Regular")});
    Font f = withRecords(filler);
    f.records.push_back(msFull(u"Hundredth Record"));
    f.records.push_back(msFamily(u"Too Late"));
    f.count = 150;
    add("FullNameInRecord100Found", f, names("Hundredth Record", "Hundredth Record"));
    // One more filler in front moves the full name from record 100 to 101, just past the limit,
    // and nothing is found.
    f.records.insert(f.records.begin(), Record{3, 1, 0x409, 2, utf16(u"Regular")});
    add("FullNameInRecord101NotFound", f, std::nullopt);
  }
  {
    Font f = withRecords({msFamily(u"Counted"), msFull(u"Not Counted")});
    // The full name is physically there as the second record, but with a count of 1 only the
    // family name is read, and a family name alone gives no names.
    f.count = 1;
    add("RecordsAfterCountNotRead", f, std::nullopt);
  }

  // The string storage is where stringOffset says.
  {
    // In a format 1 table, language IDs from 0x8000 up refer to language tags stored after the
    // records. The strings then don't start directly behind the records, so a reader that computed
    // their place from the count would go wrong.
    Font f = withRecords({{3, 1, 0x8000, 1, utf16(u"Tagged")}, {3, 1, 0x8001, 4, utf16(u"Tagged Bold")}});
    f.format = 1;
    f.langTags = {utf16(u"en-US"), utf16(u"de-CH")};
    add("Format1WithLanguageTags", f, names("Tagged Bold", "Tagged"));
  }
  {
    Font f = withRecords({msFamily(u"Padded"), msFull(u"Padded Italic")});
    f.padding = 14;
    add("PaddingBeforeStrings", f, names("Padded Italic", "Padded"));
  }

  // Decoding.
  add("CyrillicUtf16", withRecords({msFamily(u"Шрифт"), msFull(u"Шрифт Жирный")}),
      names("Шрифт Жирный", "Шрифт"));
  add("JapaneseUtf16", withRecords({msFamily(u"源ノ角ゴシック"), msFull(u"源ノ角ゴシック Bold")}),
      names("源ノ角ゴシック Bold", "源ノ角ゴシック"));
  // U+1F600 is stored as the two units D83D DE00 and must come back as one four-byte UTF-8
  // character, not as two halves.
  add("SurrogatePairUtf16", withRecords({msFull(u"Emoji \U0001F600 Sans")}),
      names("Emoji \U0001F600 Sans", "Emoji \U0001F600 Sans"));
  // Three ways to be unpaired: a high surrogate followed by a letter, a low one with nothing
  // before it, and a high one at the very end. Each gives one U+FFFD, and the letters next to them
  // survive.
  add("UnpairedSurrogatesReplaced",
      withRecords({{3, 1, 0x409, 4, units({'A', 0xD800, 'B', 0xDC00, 'C', 0xD83D})}}),
      names("A\uFFFDB\uFFFDC\uFFFD", "A\uFFFDB\uFFFDC\uFFFD"));
  {
    Record odd = msFull(u"Odd Length");
    // Ten characters make 20 bytes; this one makes 21. The last byte is half a unit and must
    // neither become a character nor spoil the name.
    odd.text.push_back('Z');
    add("OddLastByteDropped", withRecords({odd}), names("Odd Length", "Odd Length"));
  }
  // In Mac Roman 8E is é, 8F is è, A5 is the bullet and DB the euro sign, so these bytes need a
  // table and cannot be taken as Latin-1.
  add("MacRomanAccented", withRecords({macFamily("Caf\x8E"), macFull("Caf\x8E Cr\x8Fme \xA5 \xDB")}),
      names("Café Crème • €", "Café"));
  // For encodings of platform 1 other than Roman each byte is taken as the code point of the same
  // value: FC gives ü and DF gives ß.
  add("OtherMacintoshEncodingByteByByte", withRecords({{1, 1, 11, 4, mac("Gr\xFC\xDF Dich")}}),
      names("Grüß Dich", "Grüß Dich"));
  add("MicrosoftSymbolEncodingIsUtf16", withRecords({{3, 0, 0x409, 4, utf16(u"Symbol Set")}}),
      names("Symbol Set", "Symbol Set"));
  // Control characters vanish without leaving a blank, so the family becomes "TabFamily". In the
  // full name the outer blanks lie inside 1F and 1B, so they must be trimmed even though control
  // characters enclose them.
  add("ControlCharactersDropped",
      withRecords({msFamily(u"\tTab\u0001Family\n"), macFull("\x1F Ctrl\x07 Font \x1B")}),
      names("Ctrl Font", "TabFamily"));
  {
    // 305 characters, which is 610 bytes of UTF-16, must come back uncut.
    std::u16string longName(300, u'W');
    longName += u" Long";
    const std::string expected = std::string(300, 'W') + " Long";
    add("LongNameReadWhole", withRecords({msFamily(longName), msFull(longName)}), names(expected, expected));
  }

  // Strings outside the file, records cut by its end.
  {
    // The offset 0xFF00 points far behind the end of these small files. Such a record is passed
    // over and the scan goes on, unlike a short full name, which ends it.
    Record outside = msFull(u"Outside");
    outside.offset = 0xFF00;
    add("StringOutsideFilePassedOver", withRecords({outside, msFamily(u"Inside"), msFull(u"Inside Bold")}),
        names("Inside Bold", "Inside"));
    Record partly = msFull(u"Partly");
    // This string starts inside the file, but 65535 bytes from there run past its end. Checking
    // the start alone would not be enough.
    partly.offset = 0;
    partly.length = 0xFFFF;
    add("StringPartlyOutsideFilePassedOver", withRecords({msFamily(u"Whole"), partly, msFull(u"Whole Bold")}),
        names("Whole Bold", "Whole"));
    Record famOutside = msFamily(u"Gone");
    famOutside.offset = 0xFF00;
    add("FamilyStringOutsideFileLeavesNoFamily", withRecords({famOutside, msFull(u"Stays Bold")}),
        names("Stays Bold", "Stays Bold"));
  }
  {
    // The header counts three records, but the file ends four bytes into the second.
    Font f = withRecords({macFull("Kept")});
    // A record takes 12 bytes. "Kept" is stored as four bytes right behind the one real record,
    // just where the second would start, so these four bytes are all there is of it. The name
    // itself is whole and must still be returned.
    f.count = 3;
    add("CutRecordEndsScanKeepingFullName", f, names("Kept", "Kept"));
    // "Fams" is again four bytes long, which keeps the cut at the same place while the file now
    // has no full name.
    f.records = {macFamily("Fams")};
    add("CutRecordEndsScanWithoutFullName", f, std::nullopt);
  }

  // Not fonts.
  {
    // Taken as a font header, bytes 4 and 5 of this text, the blank and the "i", would count
    // 0x2069 = 8297 tables, far more than the file could hold.
    const std::string text = "This is a text file that someone named font.ttf.\n";
    cs.push_back({"TextFile", Bytes(text.begin(), text.end()), std::nullopt});
    cs.push_back({"EmptyFile", {}, std::nullopt});
    cs.push_back({"ZeroBytes", Bytes(4096, 0), std::nullopt});
  }
  return cs;
}

class FixtureFont : public ::testing::TestWithParam<Case> {};

TEST_P(FixtureFont, NamesFromMemory) {
  EXPECT_EQ(show(fromMemory(GetParam().font)), show(GetParam().expected));
}

// Examined means that the file could be opened and looked at, not that it is a font: the text file
// and the empty file get this status too, with no names.
TEST_P(FixtureFont, NamesFromFile) {
  const fs::path p = writeFile(GetParam().name + ".ttf", GetParam().font);
  const tp::FileResult r = tp::examineFontFile(p);
  EXPECT_EQ(r.status, tp::FileStatus::Examined);
  EXPECT_EQ(show(r.names), show(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, FixtureFont, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

// --- Files cut at every byte ----------------------------------------------------------

// For each length of a cut file: the names it must give.
struct CutFixture {
  std::string name;
  Font font;
};
void PrintTo(const CutFixture& c, std::ostream* os) {
  *os << c.name;
}

class CutFont : public ::testing::TestWithParam<CutFixture> {};

// What a prefix of `bytes` may yield: the full name only once its string is wholly
// there, the family name only once its string is; everything else as the whole file.
std::optional<FontNames> expectedForPrefix(std::size_t cut, const Layout& l, const Font& f) {
  if (cut < l.recordsEnd) return std::nullopt;  // every record's string lies after the records
  std::optional<std::string> family, full;
  for (std::size_t i = 0; i < f.records.size(); ++i) {
    const Record& r = f.records[i];
    if (r.platform != 1 && r.platform != 3) continue;
    // A string counts only when its last byte is inside the prefix. In "FullFirst", a cut within
    // the family string leaves "Full First" whole, which is then expected as both names.
    const std::size_t end = l.stringStart[i] + r.text.size();
    if (end > cut) continue;
    std::string ascii;
    // Names are big-endian UTF-16, so "F" is 00 46 and the odd positions hold the ASCII letters.
    for (std::size_t k = 1; k < r.text.size(); k += 2) ascii.push_back(static_cast<char>(r.text[k]));
    // Mirrors the reader's rules: the last family name wins until the full name is there, the
    // first full name is kept, and the scan ends with both.
    if (r.nameId == 1) family = ascii;
    if (r.nameId == 4 && !full) full = ascii;
    if (family && full) break;
  }
  if (!full) return std::nullopt;
  return names(*full, family.value_or(*full));
}

TEST_P(CutFont, EveryPrefixGivesItsOwnNamesOrNone) {
  Layout layout;
  const Bytes whole = build(GetParam().font, &layout);
  const Bytes other = build(withRecords({msFamily(u"Other"), msFull(u"Other Font Bold")}));
  const fs::path otherPath = writeFile("other.ttf", other);
  const fs::path cutPath = scratch() / ("cut-" + GetParam().name + ".ttf");
  // Runs from the empty file to the complete one, both included.
  for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
    SCOPED_TRACE("cut at " + std::to_string(cut) + " of " + std::to_string(whole.size()));
    const Bytes prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
    const std::string expected = show(expectedForPrefix(cut, layout, GetParam().font));
    // A good file read just before must leave nothing behind.
    ASSERT_EQ(show(tp::readFontNames(otherPath)), show(names("Other Font Bold", "Other")));
    EXPECT_EQ(show(fromMemory(prefix)), expected);
    writeFile(cutPath.filename(), prefix);
    EXPECT_EQ(show(tp::readFontNames(cutPath)), expected);
  }
  EXPECT_EQ(show(fromMemory(whole)), show(expectedForPrefix(whole.size(), layout, GetParam().font)));
}

// The two record orders make cuts fall differently: with the family first, a cut in the full name
// gives nothing; with the full name first, a cut in the family still gives a name. The leading
// Unicode record checks that its string, complete early, is not taken for the full name.
std::vector<CutFixture> cutFixtures() {
  Font familyFirst =
      withRecords({{0, 3, 0, 4, utf16(u"Unicode")}, msFamily(u"Family"), msFull(u"Family Bold")});
  familyFirst.tablesBefore = {"OS/2", "cmap"};
  Font fullFirst = withRecords({msFull(u"Full First"), msFamily(u"Family")});
  fullFirst.tablesBefore = {"glyf"};
  return {{"FamilyFirst", familyFirst}, {"FullFirst", fullFirst}};
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CutFont, ::testing::ValuesIn(cutFixtures()),
                         [](const auto& info) { return info.param.name; });

// --- How the file is read ---------------------------------------------------------------

// Records every read the reader asks for.
class RecordingSource : public tp::ByteSource {
public:
  // Keeps a reference and no copy, so the bytes must outlive the source. A temporary must not be
  // passed.
  explicit RecordingSource(const Bytes& b) : bytes_(b) {}
  std::uint64_t size() const override { return bytes_.size(); }
  bool read(std::uint64_t offset, std::uint8_t* out, std::size_t n) override {
    // Noted before the range check, so that a refused read shows up in the list as well.
    reads.emplace_back(offset, n);
    // The first test makes sure the subtraction cannot go below zero, and comparing n with the
    // rest avoids the sum offset + n, which could overflow.
    if (offset > bytes_.size() || n > bytes_.size() - offset) return false;
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), n, out);
    return true;
  }
  std::vector<std::pair<std::uint64_t, std::size_t>> reads;

private:
  const Bytes& bytes_;
};

TEST(NameReaderReads, DirectoryInOneReadHeaderRecordsAndStringsInAnother) {
  Font f = withRecords({{1, 0, 0, 2, mac("Bold")},
                        macFamily("Family"),
                        macFull("Family Bold"),
                        msFamily(u"Family"),
                        msFull(u"Family Bold")});
  f.tablesBefore = {"OS/2", "cmap"};
  f.tablesAfter = {"post"};
  Layout l;
  Bytes b = build(f, &l);
  // Also keeps both reads from being shortened by the end of the file: they ask for 12 + 48 * 16 =
  // 780 and 6 + 1200 + 2048 = 3254 bytes. The layout stays valid because the zeros are added at
  // the end.
  b.insert(b.end(), 100000, 0);  // the rest of a big font, which must stay unread
  RecordingSource source(b);
  ASSERT_EQ(show(tp::readFontNames(source)), show(names("Family Bold", "Family")));
  const std::vector<std::pair<std::uint64_t, std::size_t>> expected = {
      {0, 12 + 48 * 16},               // offset table and directory
      {l.table, 6 + 100 * 12 + 2048},  // naming table header, records, the strings near them
  };
  EXPECT_EQ(source.reads, expected);
}

TEST(NameReaderReads, LongDirectoryAndFarStringsCostOneReadMoreEach) {
  Font f = withRecords({macFamily("Family"), macFull("Family Bold")});
  // Gives the four-character tags t100 to t159. With the naming table that makes 61 directory
  // entries ending at 12 + 61 * 16 = 988, so 208 bytes are left after the first read of 780.
  for (int i = 0; i < 60; ++i) f.tablesBefore.push_back("t" + std::to_string(100 + i));
  // The strings start 6 + 2 * 12 + 5000 = 5030 bytes into the table, behind the 3254 read with the
  // header. Each needed string then costs a read of exactly its own length, 6 and 11 bytes.
  f.padding = 5000;  // the strings lie beyond the block read with the records
  Layout l;
  Bytes b = build(f, &l);
  RecordingSource source(b);
  ASSERT_EQ(show(tp::readFontNames(source)), show(names("Family Bold", "Family")));
  const std::size_t dirGuess = 12 + 48 * 16;
  const std::vector<std::pair<std::uint64_t, std::size_t>> expected = {
      {0, dirGuess},
      {dirGuess, l.directoryEnd - dirGuess},
      {l.table, 6 + 100 * 12 + 2048},
      {l.stringStart[0], 6},
      {l.stringStart[1], 11},
  };
  EXPECT_EQ(source.reads, expected);
}

// --- Files that are not regular files ---------------------------------------------------

TEST(NameReaderFiles, MissingFileCannotBeOpened) {
  const tp::FileResult r = tp::examineFontFile((scratch() / "no-such-font.ttf").string());
  EXPECT_EQ(r.status, tp::FileStatus::CannotOpen);
  EXPECT_EQ(r.sysError, ENOENT);
  EXPECT_FALSE(r.names);
}

TEST(NameReaderFiles, FolderAndFifoAreNotRead) {
  const fs::path folder = scratch() / "folder.ttf";
  fs::create_directories(folder);
  EXPECT_EQ(tp::examineFontFile(folder).status, tp::FileStatus::NotRegularFile);

  // Opening a FIFO for reading would wait for a writer; the reader must not.
  const fs::path fifo = scratch() / "fifo.ttf";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
  const tp::FileResult r = tp::examineFontFile(fifo);
  EXPECT_EQ(r.status, tp::FileStatus::NotRegularFile);
  EXPECT_FALSE(r.names);
  EXPECT_FALSE(tp::readFontNames(fifo.string()));

  // A character device opens and reads without trouble, so it has to be turned away by its file
  // type.
  EXPECT_EQ(tp::examineFontFile("/dev/null").status, tp::FileStatus::NotRegularFile);
}

// --- Real fonts against fontconfig ------------------------------------------------------

std::string run(const std::string& command, int* status = nullptr) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  const int st = ::pclose(p);
  if (status) *status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return out;
}

// Inside single quotes the shell takes everything literally except the quote itself, so each one
// closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string quoted(const fs::path& p) {
  std::string q = "'";
  for (char c : p.string()) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::vector<fs::path> packageFonts() {
  std::vector<fs::path> fonts;
  for (const char* dir : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/liberation2"}) {
    std::error_code ec;
    // With the error_code a missing folder gives an empty range instead of an exception, so one
    // installed package is enough. Folder order is unspecified, hence the sort below.
    for (const auto& e : fs::recursive_directory_iterator(dir, ec))
      if (e.path().extension() == ".ttf") fonts.push_back(e.path());
  }
  std::sort(fonts.begin(), fonts.end());
  return fonts;
}

TEST(NameReaderRealFonts, FullNameAgreesWithFontconfig) {
  if (run("command -v fc-scan").empty()) GTEST_SKIP() << "fc-scan is not installed";
  const std::vector<fs::path> fonts = packageFonts();
  ASSERT_FALSE(fonts.empty()) << "no fonts of fonts-dejavu or fonts-liberation2 found";
  for (const fs::path& font : fonts) {
    SCOPED_TRACE(font.string());
    // fontconfig lists the full names of every language; the first is the one to match.
    const std::string fc = run("fc-scan --format '%{fullname[0]}' " + quoted(font));
    const auto n = tp::readFontNames(font.string());
    // Must be an ASSERT, since the next lines dereference n.
    ASSERT_TRUE(n);
    EXPECT_EQ(n->fullName, fc);
    EXPECT_FALSE(n->familyName.empty());
  }
}

// --- ttfnames -----------------------------------------------------------------------------

struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

ToolRun ttfnames(const std::vector<fs::path>& args) {
  std::string cmd = quoted(TTFNAMES_PATH);
  for (const fs::path& a : args) cmd += " " + quoted(a);
  const fs::path errFile = scratch() / "ttfnames.err";
  // run() catches standard output only, so messages go to a file. pclose waits for the shell to
  // end, which makes the file complete before it is read, and the redirection empties it for each
  // new run.
  cmd += " 2>" + quoted(errFile);
  ToolRun r;
  r.out = run(cmd, &r.status);
  std::ifstream in(errFile);
  r.err.assign(std::istreambuf_iterator<char>(in), {});
  return r;
}

TEST(Ttfnames, PrintsOneLinePerFile) {
  // writeFile does not create folders. The blank in the file name below also checks that arguments
  // arrive unsplit.
  fs::create_directories(scratch() / "tool");
  const fs::path named =
      writeFile("tool/Named Font.ttf", build(withRecords({msFamily(u"Tool"), msFull(u"Tool Bold")})));
  const fs::path nameless = writeFile("tool/notafont.ttf", mac("just text\n"));
  const fs::path real = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  // A file without names is an ordinary result: it gets a "(none)" line, no message and exit
  // status 0.
  const ToolRun r = ttfnames({named, nameless, real});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "Named Font.ttf\tTool Bold\tTool\n"
            "notafont.ttf\t(none)\n"
            "DejaVuSans-Bold.ttf\tDejaVu Sans Bold\tDejaVu Sans\n");
  EXPECT_EQ(r.err, "");
}

TEST(Ttfnames, FileThatCannotBeExaminedFailsButOthersAreListed) {
  const fs::path named = writeFile("tool2.ttf", build(withRecords({msFull(u"After Missing")})));
  const fs::path missing = scratch() / "missing.ttf";
  const fs::path folder = scratch() / "a-folder";
  fs::create_directories(folder);
  // The good file comes last on purpose: its line shows that the tool goes on after two failures.
  // Both failures still get a "(none)" line on standard output, with the reason on standard error.
  const ToolRun r = ttfnames({missing, folder, named});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "missing.ttf\t(none)\na-folder\t(none)\ntool2.ttf\tAfter Missing\tAfter Missing\n");
  EXPECT_NE(r.err.find(missing.string() + ": No such file or directory"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(folder.string() + ": not a regular file"), std::string::npos) << r.err;
}

TEST(Ttfnames, NoArgumentsIsAUsageError) {
  const ToolRun r = ttfnames({});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("usage: ttfnames FILE..."), std::string::npos) << r.err;
}

// --- OpenType and collections -----------------------------------------------------------

std::string showAll(const std::vector<FontNames>& faces) {
  std::string out;
  for (const FontNames& f : faces)
    out += "{\"" + f.fullName + "\", \"" + f.familyName + "\", #" + std::to_string(f.faceIndex) + "} ";
  return out.empty() ? "no faces" : out;
}

FontNames face(std::string full, std::string family, int index) {
  return FontNames{std::move(full), std::move(family), index, {}};
}

Bytes named(std::u16string_view family, std::u16string_view full) {
  return build(withRecords({msFamily(family), msFull(full)}));
}

struct FacesCase {
  std::string name;
  Bytes file;
  std::vector<FontNames> expected;
};
void PrintTo(const FacesCase& c, std::ostream* os) {
  *os << c.name;
}

std::vector<FacesCase> facesCases() {
  Font cff = withRecords({msFamily(u"Cff"), msFull(u"Cff Regular")});
  cff.version = 0x4F54544F;  // "OTTO"
  // With the capital tag this font has no naming table, so it serves as an unreadable face inside
  // a collection.
  Font nameless = withRecords({msFull(u"Hidden Bold")});
  nameless.tag = "NAME";
  const Bytes a = named(u"Coll", u"Coll Regular"), b = named(u"Coll", u"Coll Bold"),
              c = named(u"Coll", u"Coll Italic");
  Bytes huge = collection({a});
  // The face count is a 32-bit number at offset 8. Overwriting its high half turns 1 into
  // 0x7FFF0001, about two thousand million faces.
  put16(huge, 8, 0x7FFF);  // a face count far beyond what the file holds
  // A face that cannot be read is dropped and the others keep their place. In the case with three
  // offsets the header is 12 + 3 * 4 = 24 bytes long, so only the middle offset, 24, meets the
  // font, and the result has index 1. The header alone ends at byte 8, before the face count.
  std::vector<FacesCase> cs = {
      {"OpenTypeCff", build(cff), {face("Cff Regular", "Cff", 0)}},
      {"TwoFaces", collection({a, b}), {face("Coll Regular", "Coll", 0), face("Coll Bold", "Coll", 1)}},
      {"VersionTwoThreeFaces",
       collection({a, b, c}, 2),
       {face("Coll Regular", "Coll", 0), face("Coll Bold", "Coll", 1), face("Coll Italic", "Coll", 2)}},
      {"VersionThreeIsNoCollection", collection({a, b}, 3), {}},
      {"BrokenSecondFaceLeftOut",
       collection({a, build(nameless), c}),
       {face("Coll Regular", "Coll", 0), face("Coll Italic", "Coll", 2)}},
      {"OffsetPastTheEndAndZeroLeftOut",
       collection({a}, 1, std::vector<std::uint32_t>{0, 24, 0xFFFFFF00}),
       {face("Coll Regular", "Coll", 1)}},
      {"CountBeyondTheFile", huge, {face("Coll Regular", "Coll", 0)}},
      {"HeaderAlone", Bytes{'t', 't', 'c', 'f', 0, 1, 0, 0}, {}},
      {"NoFaces", collection({}), {}},
  };
  return cs;
}

class FontFaces : public ::testing::TestWithParam<FacesCase> {};

TEST_P(FontFaces, FromMemoryAndFile) {
  const FacesCase& c = GetParam();
  std::vector<FontNames> got = tp::readFontFacesFromMemory(c.file.data(), c.file.size());
  // Behind the one true offset the reader meets the bytes of the font itself and takes them for
  // offsets, so what follows the first face is not laid down. The min keeps resize from adding an
  // empty face when nothing was found.
  if (c.name == "CountBeyondTheFile") got.resize(std::min<std::size_t>(got.size(), 1));
  EXPECT_EQ(showAll(got), showAll(c.expected));
  const tp::FileResult r = tp::examineFontFile(writeFile(c.name + ".ttc", c.file));
  EXPECT_EQ(r.status, tp::FileStatus::Examined);
  if (c.name != "CountBeyondTheFile") {
    EXPECT_EQ(showAll(r.faces), showAll(c.expected));
  }
  // The first face is what the single-font reader gives.
  EXPECT_EQ(show(r.names), show(c.expected.empty() ? std::nullopt
                                                   : std::optional<FontNames>(c.expected.front())));
}

INSTANTIATE_TEST_SUITE_P(Cases, FontFaces, ::testing::ValuesIn(facesCases()),
                         [](const auto& info) { return info.param.name; });

TEST(NameReaderReads, CollectionHeaderOnceThenTwoReadsPerFace) {
  const Bytes file = collection({named(u"Coll", u"Coll Regular"), named(u"Coll", u"Coll Bold")});
  RecordingSource source(file);
  ASSERT_EQ(showAll(tp::readFontFaces(source)),
            showAll({face("Coll Regular", "Coll", 0), face("Coll Bold", "Coll", 1)}));
  // One read for the collection header, then for each of the two faces its directory and its
  // naming table.
  ASSERT_EQ(source.reads.size(), 5u);
  // A small file is read to its end.
  EXPECT_EQ(source.reads[0], (std::pair<std::uint64_t, std::size_t>{0, std::min<std::size_t>(12 + 48 * 16, file.size())}));
  // The header takes 12 bytes plus four for each of two offsets, so the first font starts at 20
  // and the second follows straight after it. Reads 1 and 3 are the two directories.
  const std::uint64_t first = 12 + 4 * 2;
  EXPECT_EQ(source.reads[1].first, first);
  EXPECT_EQ(source.reads[3].first, first + named(u"Coll", u"Coll Regular").size());
}

TEST(NameReaderRealFonts, FontToolsFilesFaceByFace) {
  // Every kind of file the preview takes, made by fontTools; fontconfig reads the same.
  const std::string dir = TYPARIUM_FONT_FILES;
  const struct {
    const char* file;
    std::vector<FontNames> faces;
  } table[] = {
      {"plain.ttf", {face("Tpfile Plain Regular", "Tpfile Plain", 0)}},
      {"cff.otf", {face("Tpfile Cff Regular", "Tpfile Cff", 0)}},
      {"pair.ttc", {face("Tpfile Pair Regular", "Tpfile Pair", 0), face("Tpfile Pair Bold", "Tpfile Pair", 1)}},
      {"trio.otc",
       {face("Tpfile Trio Regular", "Tpfile Trio", 0), face("Tpfile Trio Bold", "Tpfile Trio", 1),
        face("Tpfile Trio Italic", "Tpfile Trio", 2)}},
      {"broken.ttc",
       {face("Tpfile Broken Regular", "Tpfile Broken", 0), face("Tpfile Broken Italic", "Tpfile Broken", 2)}},
      {"CAPS.OTF", {face("Tpfile Caps Regular", "Tpfile Caps", 0)}},
      {"notafont.ttf", {}},
  };
  // The expected names are checked even without fc-scan; only the comparison with fontconfig is
  // left out.
  const bool fcScan = !run("command -v fc-scan").empty();
  for (const auto& row : table) {
    SCOPED_TRACE(row.file);
    // The name is appended as it is, so the folder must be given with a slash at its end.
    const std::string path = dir + row.file;
    EXPECT_EQ(showAll(tp::readFontFaces(path)), showAll(row.faces));
    if (!fcScan) continue;
    // fc-scan prints one line per face, its index and its full name. grep picks the line of this
    // index and cut removes the number, so "2 Tpfile Broken Italic" leaves the name with its line
    // end.
    for (const FontNames& f : row.faces)
      EXPECT_EQ(run("fc-scan --format '%{index} %{fullname[0]}\\n' " + quoted(fs::path(path)) + " | grep '^" +
                    std::to_string(f.faceIndex) + " ' | cut -d' ' -f2-"),
                f.fullName + "\n");
  }
}

// The index is the place in the file and not a running number: the unreadable face 1 gets no line,
// and the next one is still #2.
TEST(Ttfnames, CollectionFacesCarryTheirIndex) {
  const ToolRun r = ttfnames({fs::path(TYPARIUM_FONT_FILES) / "broken.ttc"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "broken.ttc#0\tTpfile Broken Regular\tTpfile Broken\n"
            "broken.ttc#2\tTpfile Broken Italic\tTpfile Broken\n");
}

}  // namespace
