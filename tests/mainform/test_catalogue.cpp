// The catalogue and the Main tab's details of the current font.
#include <QTest>

#include "mainform/catalogue.h"
#include "mainform_fixture.h"
#include "platform/faces.h"

namespace {

// These lines open the sample for a screen font; the text from txtSample follows them, as the
// expected strings below show by appending it.
const QString kSampleHead =
    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ\r\nabcdefghijklmnopqrstuvwxyz1234567890\r\n");

// The text the sample box holds, with the line breaks the box keeps.
QString sampleText(const TfrmMain& f) {
  // toPlainText separates paragraphs with a bare \n, so a sample written with \r\n has to go
  // through asShown before it is compared.
  return f.memDispFont->toPlainText();
}
// QString::replace edits in place, so the const argument is copied first.
QString asShown(const QString& s) {
  return QString(s).replace("\r\n", "\n");
}

}  // namespace

TEST_F(MainFormTest, CatalogueListsPrinterFontsSortedAndShowsFirstFont) {
  TfrmMain& f = start();
  // Four families come from standardFonts and five from the PDF printer, which makes the nine
  // counted below. "Symbol" sorts ahead of "Symbolic" because it is a prefix of it.
  const QStringList expected = {"Alpha Sans", "Beta Serif", "Courier", "Gamma Mono",  "Helvetica",
                                "Symbol",     "Symbolic",   "Times",   "ZapfDingbats"};
  QStringList listed;
  for (int i = 0; i < f.lstFonts->Count(); ++i) listed << f.lstFonts->Item(i);
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(f.FontCount, 9);
  EXPECT_EQ(f.lblFonts->text(), "Fonts: 9");
  EXPECT_EQ(f.CurrentFontName, "Alpha Sans");
  // Nothing has been clicked yet: starting the window already selects the first entry and makes it
  // current.
  EXPECT_EQ(f.lblSelected->text(), "Selected: 1");
  EXPECT_EQ(f.lblSample->text(), "Sample: Alpha Sans");
  // Each style is added with ", " after it and only the last comma is dropped, so the caption ends
  // in a space.
  EXPECT_EQ(f.lblStyles->text(), "Styles: Regular, Bold, Italic, Bold Italic ");
  EXPECT_EQ(f.lblFontType->text(), "Font Type: TrueType");
  EXPECT_FALSE(f.NoScreenFont);
  EXPECT_EQ(f.memDispFont->font().families().value(0), tp::realFamily("Alpha Sans"));
  EXPECT_EQ(sampleText(f), asShown(kSampleHead + "The quick brown fox jumps over the lazy dog."));
}

TEST_F(MainFormTest, CatalogueIsSortedWithoutRegardToCase) {
  auto fonts = std::make_unique<FakeFonts>();
  for (const char* name : {"beta", "Alpha", "alphabet", "Gamma", "BETAMAX"})
    fonts->add(name, {trueType("Regular")});
  TfrmMain& f = start(std::move(fonts));
  QStringList listed;
  for (int i = 0; i < f.lstFonts->Count(); ++i) listed << f.lstFonts->Item(i);
  // A sort by character code would put "BETAMAX" ahead of "beta" and "alphabet" after every
  // capitalised name. Courier is the printer's own font, and the first six of the ten entries are
  // enough to show the order.
  EXPECT_EQ(listed.mid(0, 6), (QStringList{"Alpha", "alphabet", "beta", "BETAMAX", "Courier", "Gamma"}));
}

TEST_F(MainFormTest, PrinterOnlyFontShowsMessageAndKeepsSampleSettings) {
  TfrmMain& f = start();
  // Bold and 16 points are set before the printer-only font is chosen, so the last checks can tell
  // settings that survived from defaults.
  f.chkSampleBold->click();
  f.spnPointSize->setText("16");
  clickFont("Helvetica");
  EXPECT_TRUE(f.NoScreenFont);
  EXPECT_EQ(f.CurrentFontName, "Helvetica");
  EXPECT_EQ(f.memDispFont->font().families().value(0), tp::interfaceFamily());  // the "System" face
  EXPECT_EQ(sampleText(f),
            asShown("This font does not have an equivalent screen font\r\nand cannot be displayed."));
  // Without a screen font there are no styles to list, so even the "Styles: " prefix is gone.
  EXPECT_EQ(f.lblStyles->text(), "");
  EXPECT_EQ(f.lblFontType->text(), "Font Type: Printer Resident");
  EXPECT_EQ(f.lblSample->text(), "Sample: Helvetica");

  // The size and style apply again to the next screen font.
  clickFont("Alpha Sans");
  EXPECT_FALSE(f.NoScreenFont);
  EXPECT_EQ(f.memDispFont->font().families().value(0), tp::realFamily("Alpha Sans"));
  EXPECT_EQ(f.memDispFont->font().pointSize(), 16);
  EXPECT_TRUE(f.memDispFont->font().bold());
  EXPECT_EQ(f.lblFontType->text(), "Font Type: TrueType");
}

TEST_F(MainFormTest, DetailsOfEachKindOfFont) {
  TfrmMain& f = start();
  struct Case {
    const char* face;
    const char* styles;
    const char* type;
    int charPanelSize;
  };
  // Symbolic has to stay last: it leaves the character panel at 20, and the click on Times after
  // the loop can only show that the size is kept if it differs from the usual 30.
  const Case cases[] = {
      {"Beta Serif", "", "Font Type: TrueType", 30},  // its one style name is left out
      {"Gamma Mono", "Styles: Regular ", "Font Type: Adobe Type 1", 30},
      {"Symbolic", "Styles: Regular ", "Font Type: TrueType", 20},
  };
  for (const Case& c : cases) {
    clickFont(c.face);
    EXPECT_EQ(f.lblStyles->text(), c.styles) << c.face;
    EXPECT_EQ(f.lblFontType->text(), c.type) << c.face;
    EXPECT_EQ(f.pnlCurrChar->font().pointSize(), c.charPanelSize) << c.face;
  }
  // A face without a screen font leaves the character panel's size as it was.
  clickFont("Times");
  EXPECT_EQ(f.pnlCurrChar->font().pointSize(), 20);
}

// The system's own fonts: an OpenType family with CFF outlines is "OpenType" (fontconfig
// prefers its .otf files to the same family's Type 1 files), a TrueType one "TrueType".
TEST_F(MainFormTest, FontTypeOfTheSystemsOpenTypeAndTrueTypeFamilies) {
  TfrmMain& f = start(tp::makeFontconfigSource());
  const std::pair<const char*, const char*> cases[] = {{"C059", "Font Type: OpenType"},
                                                       {"Nimbus Sans", "Font Type: OpenType"},
                                                       {"DejaVu Sans", "Font Type: TrueType"},
                                                       {"Liberation Serif", "Font Type: TrueType"}};
  for (const auto& [face, type] : cases) {
    clickFont(face);
    EXPECT_EQ(f.lblFontType->text(), type) << face;
  }
}

// A family with more styles than the two lines hold (DejaVu Sans's nine): the second line
// ends in "…" where the list is cut, never in a bare comma, and the tooltip has them all.
TEST_F(MainFormTest, ALongStylesLineEndsInAnEllipsisAndItsTooltipHasTheWholeList) {
  auto fonts = standardFonts();
  const char* nine[] = {
      "Book",           "Bold",           "Oblique",           "Bold Oblique",          "ExtraLight",
      "Condensed Bold", "Condensed Book", "Condensed Oblique", "Condensed Bold Oblique"};
  std::vector<tp::FamilyFont> styles;
  for (const char* s : nine) styles.push_back(trueType(s));
  fonts->add("Many Styles", styles);
  TfrmMain& f = start(std::move(fonts));
  f.show();
  QString whole = "Styles: ";
  for (const char* s : nine) whole += QString::fromLatin1(s) + ", ";
  // Builds the expected caption the way the form does: the text ends in "Condensed Bold Oblique,
  // ", and removing one character at size - 2 takes the comma and leaves the space.
  whole.remove(whole.size() - 2, 1);

  clickFont("Many Styles");
  EXPECT_EQ(f.lblStyles->text(), whole);  // the caption itself is the whole line
  EXPECT_EQ(f.lblStyles->toolTip(), whole);
  const QStringList shown = f.lblStyles->shownLines();
  const QFontMetrics fm(f.lblStyles->font());
  // Integer division gives the number of whole text lines that fit the label's height. A list that
  // is cut must use all of them.
  ASSERT_EQ(shown.size(), f.lblStyles->height() / fm.lineSpacing());
  EXPECT_TRUE(shown.last().endsWith(QChar(0x2026))) << shown.join('|').toStdString();
  for (const QString& line : shown)
    EXPECT_LE(fm.horizontalAdvance(line), f.lblStyles->contentsRect().width()) << line.toStdString();
  // The lines are broken at spaces, so joining them with a space restores the text; chopped(1)
  // takes off the ellipsis, which is not part of the list.
  EXPECT_TRUE(whole.startsWith(shown.join(' ').chopped(1))) << "the shown lines are the list's beginning";

  // A list that fits shows whole, without the sign.
  clickFont("Alpha Sans");
  // The drawn line loses the trailing space, while the tooltip keeps the caption unchanged.
  EXPECT_EQ(f.lblStyles->shownLines(), QStringList{"Styles: Regular, Bold, Italic, Bold Italic"});
  EXPECT_EQ(f.lblStyles->toolTip(), "Styles: Regular, Bold, Italic, Bold Italic ");
}

TEST_F(MainFormTest, StyleNameFilterAndClassification) {
  TfrmMain& f = start();
  struct Case {
    QByteArray style;  // the style field's bytes (Windows-1252)
    bool listed;
    uint8_t pitchAndFamily;
    uint8_t charSet;
    const char* type;
    int panelSize;
    uint32_t flags = 0;  // the metrics' flags
  };
  const Case cases[] = {
      {"Regular", true, tp::TMPF_TRUETYPE, 0, "TrueType", 30},
      {"Bold Italic", true, tp::TMPF_TRUETYPE | tp::TMPF_VECTOR, 0, "TrueType", 30},
      {"[Wide]_^`", true, tp::TMPF_VECTOR, 0, "Adobe Type 1", 30},
      {"Book 2", false, tp::TMPF_VECTOR, 0, "Adobe Type 1", 30},
      {"Semi-Bold", false, 0, tp::OEM_CHARSET, "Raster", 30},
      {"Oblique.", false, tp::TMPF_TRUETYPE, tp::SYMBOL_CHARSET, "TrueType", 20},
      {"Negr\xE9ta", false, tp::TMPF_TRUETYPE, 0, "TrueType", 30},
      {"Regular{", false, tp::TMPF_TRUETYPE, 0, "TrueType", 30},
      {"", false, tp::TMPF_TRUETYPE, 0, "TrueType", 30},
      // Neither outline kind and not OEM: still a bitmap font.
      {"Medium", true, 0, 0, "Raster", 30},
      // No zero byte: all 32 characters are the name.
      {QByteArray(32, 'W'), true, tp::TMPF_TRUETYPE, 0, "TrueType", 30},
      // CFF outlines in an OpenType font: a type of their own, not Type 1's.
      {"Regular", true, tp::TMPF_VECTOR, 0, "OpenType", 30, tp::NTM_PS_OPENTYPE},
      {"Regular", true, tp::TMPF_VECTOR, tp::SYMBOL_CHARSET, "OpenType", 20, tp::NTM_PS_OPENTYPE},
      {"Bold", true, tp::TMPF_TRUETYPE, 0, "TrueType", 30, tp::NTM_PS_OPENTYPE},
  };
  for (const Case& c : cases) {
    tp::ENUMLOGFONT elf;
    memcpy(elf.elfStyle, c.style.constData(), std::min<size_t>(c.style.size(), sizeof elf.elfStyle));
    tp::NEWTEXTMETRIC ntm;
    ntm.tmPitchAndFamily = c.pitchAndFamily;
    ntm.tmCharSet = c.charSet;
    ntm.ntmFlags = c.flags;
    f.lblStyles->setText("Styles: ");
    f.FontTypeText = "stale";
    EXPECT_EQ(f.StyleEnumProc(elf, ntm, 0, 0), 1);
    const QString expected = c.listed ? "Styles: " + QString::fromLatin1(c.style) + ", " : "Styles: ";
    EXPECT_EQ(f.lblStyles->text(), expected) << c.style.toStdString();
    EXPECT_EQ(f.FontTypeText, c.type) << c.style.toStdString();
    EXPECT_EQ(f.pnlCurrChar->font().pointSize(), c.panelSize) << c.style.toStdString();
  }
}

TEST_F(MainFormTest, ScreenMembershipIgnoresCaseButNeedsTheWholeName) {
  TfrmMain& f = start();
  // Replacing the list fixes the membership data, whatever fonts the window was started with.
  f.ScreenFonts = {"Alpha Sans", "Beta Serif"};
  const std::pair<const char*, bool> cases[] = {
      {"Alpha Sans", true}, {"ALPHA SANS", true},       {"alpha sans", true},
      {"Alpha", false},     {"Alpha Sans Bold", false}, {"", false},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(f.IsScreenFont(name), expected) << name;
}

TEST_F(MainFormTest, CtrlClickAddsFontAndMakesItCurrent) {
  TfrmMain& f = start();
  clickFont("Gamma Mono", Qt::ControlModifier);
  EXPECT_EQ(f.CurrentFontName, "Gamma Mono");
  // Alpha Sans, selected at start, stays selected beside the new font.
  EXPECT_EQ(f.SelectedCount, 2);
  EXPECT_EQ(f.lblSelected->text(), "Selected: 2");
  EXPECT_EQ(f.lblSample->text(), "Sample: Gamma Mono");
}

TEST_F(MainFormTest, SampleSizeFollowsOnlyValuesInRange) {
  TfrmMain& f = start();
  // The rows depend on their order: "3" and "21" are out of range and keep the 16 of the first
  // row. Text that is not a number gives 4.
  const std::pair<const char*, int> cases[] = {
      {"16", 16}, {"3", 16}, {"21", 16}, {"20", 20}, {"abc", 4}, {"", 4}, {"5", 5},
  };
  for (const auto& [text, size] : cases) {
    // Selecting the old text makes the keys replace it; otherwise "3" typed after "16" would read
    // as 163 or 316.
    f.spnPointSize->editor()->selectAll();
    QTest::keyClicks(f.spnPointSize->editor(), text);
    // keyClicks with an empty string types nothing, so the selected text has to be cleared
    // explicitly.
    if (!*text) f.spnPointSize->editor()->clear();
    EXPECT_EQ(f.memDispFont->font().pointSize(), size) << "typed \"" << text << '"';
  }
}

TEST_F(MainFormTest, BoldAndItalicChangeOnlyTheirOwnStyle) {
  TfrmMain& f = start();
  f.chkSampleItalic->click();
  EXPECT_TRUE(f.memDispFont->font().italic());
  EXPECT_FALSE(f.memDispFont->font().bold());
  // Bold goes on while italic is still on, then italic goes off, so a handler that overwrote the
  // whole style would lose bold here.
  f.chkSampleBold->click();
  f.chkSampleItalic->click();
  EXPECT_TRUE(f.memDispFont->font().bold());
  EXPECT_FALSE(f.memDispFont->font().italic());
  // The chosen size stays; a wider style may be drawn a little smaller to fit the box.
  EXPECT_EQ(f.SampleSize, 12);
  EXPECT_LE(f.memDispFont->font().pointSizeF(), 12);
}

TEST_F(MainFormTest, SelectAllOverLargeCatalogue) {
  auto fonts = std::make_unique<FakeFonts>();
  // Padding to three digits gives "Face 007", so name order matches number order. The PDF
  // printer's five fonts bring 245 up to 250.
  for (int i = 0; i < 245; ++i)
    fonts->add(QStringLiteral("Face %1").arg(i, 3, 10, QLatin1Char('0')), {trueType("Regular")});
  TfrmMain& f = start(std::move(fonts));
  ASSERT_EQ(f.FontCount, 250);
  // An entry other than the first is made current, so that Select All falling back to the first
  // font would be noticed.
  clickFont("Face 007");
  const QString sample = sampleText(f);
  const QString current = f.CurrentFontName;

  f.cmdSelectAll->click();
  EXPECT_EQ(f.SelectedCount, 250);
  EXPECT_EQ(f.lblSelected->text(), "Selected: 250");
  // SelectedCount is the form's own tally and SelCount the list's; both have to agree.
  EXPECT_EQ(f.lstFonts->SelCount(), 250);
  EXPECT_TRUE(f.lstFonts->isVisible());
  EXPECT_EQ(f.CurrentFontName, current);
  EXPECT_EQ(sampleText(f), sample);
}

TEST_F(MainFormTest, EditedSampleTextShowsAtNextClickWithoutSaving) {
  TfrmMain& f = start();
  // The INI file is read after the window has started, so anything written during startup does not
  // count as a change.
  const QByteArray before = iniBytes();
  f.txtSample->setText("Pack my box with five dozen liquor jugs.");
  clickFont("Beta Serif");
  EXPECT_EQ(sampleText(f), asShown(kSampleHead + "Pack my box with five dozen liquor jugs."));
  EXPECT_EQ(iniBytes(), before);
}

TEST_F(MainFormTest, EmptyCatalogueIsHandled) {
  // This printer is not marked as PDF and so adds no resident fonts; together with an empty font
  // source that leaves the list empty.
  tp::PrinterInfo bare;
  bare.name = "Bare queue";
  TfrmMain& f = start(std::make_unique<FakeFonts>(), true, {bare});
  ASSERT_EQ(f.lstFonts->Count(), 0);
  EXPECT_EQ(f.lblFonts->text(), "Fonts: 0");
  EXPECT_EQ(f.lblSelected->text(), "Selected: 0");
  EXPECT_EQ(f.CurrentFontName, "");
  EXPECT_EQ(sampleText(f), "");
  // With nothing to act on, both buttons must leave the count at 0 and show no message.
  f.cmdSelectAll->click();
  f.cmdHeadingFont->click();
  EXPECT_EQ(f.SelectedCount, 0);
  EXPECT_TRUE(tpt::messages().shown.empty());
}

// What the list without a window tells of each entry is what a click on it shows: for
// odd families (no listable style, a screen font without fonts, names that differ only
// in case, a bitmap font) and for the pinned fonts through fontconfig.
TEST_F(MainFormTest, ListWithoutWindowTellsWhatAClickShows) {
  auto odd = standardFonts();
  odd->add("Delta Bitmap", {font("Regular", 0, tp::OEM_CHARSET)});
  odd->add("delta bitmap", {trueType("Bold")});
  odd->add("Empty Face", {});
  odd->add("Long Styles", {trueType("Extra Condensed Semi Bold Italic Wide"), trueType("Ünicode"),
                           trueType("Regular")});
  std::vector<std::unique_ptr<tp::FontSource>> sources;
  sources.push_back(std::move(odd));
  sources.push_back(nullptr);  // fontconfig, the pinned fonts
  for (auto& source : sources) {
    const bool fontconfig = !source;
    TfrmMain& f = start(std::move(source));
    QStringList names;
    for (int i = 0; i < f.lstFonts->Count(); ++i) names << f.lstFonts->Item(i);
    EXPECT_EQ(catalogue::SortedFontList(catalogue::PrinterFonts(tp::Printer())), names);
    const std::vector<catalogue::ListedFont> listed = catalogue::ListFonts(names, tp::ScreenFonts());
    ASSERT_EQ(listed.size(), size_t(names.size()));
    for (int i = 0; i < names.size(); ++i) {
      f.lstFonts->SetItemIndex(i);
      f.lstFontsClick();
      SCOPED_TRACE(names[i].toStdString() + (fontconfig ? " (fontconfig)" : ""));
      EXPECT_EQ(listed[size_t(i)].name, names[i]);
      EXPECT_EQ("Font Type: " + listed[size_t(i)].type, f.lblFontType->text());
      EXPECT_EQ(listed[size_t(i)].styles, f.lblStyles->text().mid(8).trimmed());
    }
    // Some entries, as named: in list order, after the first entry's click.
    const std::vector<int> some = {int(names.size()) - 1, 2, 2};
    const auto chosen = catalogue::ListFonts(names, tp::ScreenFonts(), &some);
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0].name, names[2]);
    EXPECT_EQ(chosen[1].name, names.last());
    form.reset();
  }
}
