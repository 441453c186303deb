// Printing font files that are not installed: typarium --print with files beside faces of
// the font list, the faces' own glyphs and names, their styles among the job's files.
#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>

#include "fontbuilder.h"
#include "platform/faces.h"
#include "platform/filecontrols.h"
#include "platform/ownfaces.h"
#include "platform/sheetchoice.h"
#include "print_fixture.h"
#include "app/printcli.h"

namespace {

const QString kFiles = QStringLiteral(TYPARIUM_FONT_FILES);

class PrintFilesTest : public PrintTest {
protected:
  QString out, err, tracePath;
  int run(const QStringList& args) {
    tracePath = pdfPath + ".trace";
    return runPrint(QStringList({"--output", pdfPath, "--resolution", "300", "--trace", tracePath}) + args, out, err);
  }
  void SetUp() override {
    PrintTest::SetUp();
    tp::setFontSource(tp::makeFontconfigSource());
    tp::Printer().setPrintersForTesting({pdfPrinter()}, 0);
  }
  std::vector<TraceLine> traced() const {
    std::vector<TraceLine> t;
    QFile f(tracePath);
    if (!f.open(QIODevice::ReadOnly)) return t;
    for (const QString& l : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts))
      t.push_back(TraceLine{l.split(u'\t')});
    return t;
  }
  // The texts drawn in a face (the trace's face field), in order.
  QStringList textsIn(const QString& face) const {
    QStringList texts;
    for (const TraceLine& l : traced())
      if (l.kind() == "text" && l.f.value(4) == face) texts << l.text();
    return texts;
  }
  // The embedded fonts of the PDF, by PostScript name without the subset tag.
  QStringList embedded() const {
    QProcess p;
    p.start("pdffonts", {pdfPath});
    if (!p.waitForFinished(30000)) return {};
    QStringList names;
    const QStringList rows = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    for (int i = 2; i < rows.size(); ++i) {
      QString name = rows[i].section(' ', 0, 0);
      if (name.size() > 7 && name[6] == '+') name = name.mid(7);
      names << name;
    }
    return names;
  }
};

TEST_F(PrintFilesTest, InstalledFacesThenFilesInArgumentOrderEachFaceByIndex) {
  // A file whose family is an installed one's (DejaVu Sans) beside that installed face.
  ASSERT_EQ(run({"--sheets", "sample", kFiles + "impostor.ttf", kFiles + "trio.otc", "dejavu sans",
                 kFiles + "pair.ttc"}),
            0)
      << err.toStdString();
  EXPECT_EQ(out, "Samples Printed: 0\nSamples Printed: 1\nSamples Printed: 2\nSamples Printed: 3\n"
                 "Samples Printed: 4\nSamples Printed: 5\nSamples Printed: 6\nSamples Printed: 7\n");
  // The names printed in the heading font: the installed face, then each file's faces.
  QStringList names;
  for (const TraceLine& l : traced())
    if (l.kind() == "text" && !l.text().isEmpty() && !l.text().contains("Size:") &&
        !l.text().startsWith("ABCDEF") && !l.text().startsWith("abcdef") && !l.text().startsWith("The quick"))
      names << l.text();
  EXPECT_EQ(names, QStringList({"DejaVu Sans", "DejaVu Sans Book", "Tpfile Trio Regular", "Tpfile Trio Bold",
                                "Tpfile Trio Italic", "Tpfile Pair Regular", "Tpfile Pair Bold"}));
  // Each file's face drew its samples in itself (the trace names it by its full name).
  for (const char* face : {"DejaVu Sans Book", "Tpfile Trio Italic", "Tpfile Pair Bold"})
    EXPECT_EQ(textsIn(face).size(), 3) << face;
  EXPECT_EQ(textsIn("DejaVu Sans").size(), 3);
  // The PDF embeds the file's own face under its PostScript name, beside the installed one.
  const QStringList fonts = embedded();
  for (const char* ps : {"TpImpostor-Regular", "DejaVuSans", "TpfileTrio-Regular", "TpfileTrio-Bold",
                         "TpfileTrio-Italic", "TpfilePair-Regular", "TpfilePair-Bold"})
    EXPECT_TRUE(fonts.contains(ps)) << ps << ": " << fonts.join(' ').toStdString();
  // Nothing was installed, nothing stays registered.
  EXPECT_FALSE(QFileInfo::exists(tpt::tempRoot() + "/data/typarium/installed-fonts.json"));
  EXPECT_FALSE(QDir(tpt::tempRoot() + "/data/fonts").entryList(QDir::Files).contains("impostor.ttf"));
}

TEST_F(PrintFilesTest, BoldAndItalicAreTheFamilysFacesAmongTheFilesElseTheFaceItselfLabelled) {
  ASSERT_EQ(run({"--sheets", "sample,full", "--bold", kFiles + "pair.ttc", kFiles + "plain.ttf"}), 0)
      << err.toStdString();
  // Bold: the pair's regular face prints its bold sister; the plain file has none.
  const QStringList regular = textsIn("Tpfile Pair Regular"), bold = textsIn("Tpfile Pair Bold"),
                    plain = textsIn("Tpfile Plain Regular");
  const QString note = " (Tpfile Plain Regular printed: the files have no bold face of Tpfile Plain)";
  bool named = false;
  for (const TraceLine& l : traced()) named = named || l.text() == "Tpfile Plain Regular" + note;
  EXPECT_TRUE(named);
  // Pair Regular's sample lines went to Pair Bold (3 for each bold face on the sample sheet).
  EXPECT_GE(bold.size(), 6);
  EXPECT_FALSE(plain.isEmpty());
  // The Full Page's style blocks say which face printed where the files have none.
  bool labelled = false;
  for (const TraceLine& l : traced())
    labelled = labelled || l.text() == "Italic (Tpfile Pair Regular printed: the files have no italic face of "
                                       "Tpfile Pair)";
  EXPECT_TRUE(labelled);
  // Nothing asks a face for a weight it lacks, so nothing is synthesised.
  for (const TraceLine& l : traced())
    if (l.kind() == "text" && l.f.value(4).startsWith("Tpfile") && !l.f.value(4).endsWith("Bold")) {
      EXPECT_FALSE(l.f.value(6).contains("bold")) << l.f.join('\t').toStdString();
    }
  // Its own: the Full Page's sizes, Normal, Italic and Bold Italic (none among the files),
  // the extended characters.
  EXPECT_EQ(regular.size(), 12 + 3 + 3 + 3 + 4);
}

TEST_F(PrintFilesTest, AFileThatIsMissingOrNoFontIsAUsageErrorNamingIt) {
  // In printing and in listing alike; a missing file in the words of --install.
  const struct {
    QString arg, message;
  } cases[] = {
      {kFiles + "notafont.ttf", "'" + kFiles + "notafont.ttf' is not a readable font file"},
      {kFiles, "'" + kFiles + "' is not a readable font file"},  // a folder
      {"./no/such/font.otf", "./no/such/font.otf: no such file"},
      {kFiles + "missing.ttc", kFiles + "missing.ttc: no such file"},
  };
  for (const auto& c : cases)
    for (const QStringList& mode : {QStringList{}, QStringList{"--list"}}) {
      SCOPED_TRACE((mode.join(' ') + " " + c.arg).toStdString());
      EXPECT_EQ(run(mode + QStringList{"dejavu sans", kFiles + "plain.ttf", c.arg}), 2);
      EXPECT_EQ(err, "typarium: " + c.message + "\nTry 'typarium --help' for more information.\n");
      EXPECT_TRUE(out.isEmpty()) << out.toStdString();
      EXPECT_FALSE(QFileInfo::exists(pdfPath));
    }
}

// A file whose names are read but whose face cannot be loaded for printing (a naming
// table and nothing else) is named with its face: what else was asked for prints, and the
// status says not all did; alone, it is a usage error and nothing is printed.
TEST_F(PrintFilesTest, AFaceThatCannotBeLoadedIsNamedAndTheOthersPrint) {
  fixture::Font names;
  names.records = {fixture::macFamily("Namesonly"), fixture::macFull("Namesonly Regular")};
  const fixture::Bytes bytes = fixture::build(names);
  const QString bad = tpt::freshFolder("unloadable") + "names.ttf";
  {
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
  }
  const QString told = "typarium: " + bad + ": face 0 (Namesonly Regular) cannot be loaded for printing";
  const struct {
    QStringList args;
    int status;
    QString printed;  // a face printed, or empty: nothing
  } cases[] = {
      {{kFiles + "plain.ttf", bad}, 1, "Tpfile Plain Regular"},
      {{"dejavu sans", bad}, 1, "DejaVu Sans"},
      {{bad}, 2, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    QFile::remove(pdfPath);
    EXPECT_EQ(run(c.args), c.status);
    EXPECT_TRUE(err.startsWith(told)) << err.toStdString();
    EXPECT_EQ(QFileInfo::exists(pdfPath), !c.printed.isEmpty());
    if (!c.printed.isEmpty()) {
      EXPECT_FALSE(textsIn(c.printed).isEmpty());
      EXPECT_TRUE(textsIn("Namesonly Regular").isEmpty());
    } else {
      EXPECT_TRUE(err.endsWith("Try 'typarium --help' for more information.\n")) << err.toStdString();
    }
  }
}

TEST_F(PrintFilesTest, ListTakesFilesAsPrintingDoesAndListsTheirFaces) {
  // Named faces in list order, then each file's faces in index order, each with the type
  // and style the list would show for it once installed.
  const QString dejaVu = "DejaVu Sans\tTrueType\tBook, ExtraLight, Bold, Oblique, Bold Oblique, Condensed, "
                         "Condensed Bold, Condensed Oblique, Condensed Bold Oblique\n";
  const struct {
    QStringList args;
    QString listed;
  } cases[] = {
      {{kFiles + "pair.ttc"}, "Tpfile Pair Regular\tTrueType\tRegular\nTpfile Pair Bold\tTrueType\tBold\n"},
      {{kFiles + "trio.otc", "dejavu sans", kFiles + "CAPS.OTF"},
       dejaVu + "Tpfile Trio Regular\tOpenType\tRegular\nTpfile Trio Bold\tOpenType\tBold\n"
                "Tpfile Trio Italic\tOpenType\tItalic\nTpfile Caps Regular\tOpenType\tRegular\n"},
      // CFF outlines in an OpenType file are "OpenType", as is an installed family whose
      // files fontconfig prefers are such (its Type 1 files beside them notwithstanding).
      {{"/usr/share/fonts/opentype/urw-base35/C059-Bold.otf", "c059"},
       "C059\tOpenType\tRoman, Bold, Italic, Bold Italic\nC059 Bold\tOpenType\tBold\n"},
      // The nameless second face is no face; the third keeps its place after the first.
      {{kFiles + "broken.ttc", kFiles + "symbol.ttf"},
       "Tpfile Broken Regular\tTrueType\tRegular\nTpfile Broken Italic\tTrueType\tItalic\n"
       "Tpfile Symbol Regular\tTrueType\tRegular\n"},
      // A file's family that is an installed one's: the file's face, listed after.
      {{kFiles + "impostor.ttf", "DejaVu Sans"}, dejaVu + "DejaVu Sans Book\tTrueType\tBook\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    EXPECT_EQ(run(QStringList{"--list"} + c.args), 0) << err.toStdString();
    EXPECT_EQ(out, c.listed);
    EXPECT_TRUE(err.isEmpty()) << err.toStdString();
  }
  // Names that the font system cannot read as a font: no type, no style to tell.
  const QString dir = tpt::freshFolder("list-names-only");
  fixture::Font font;
  font.records = {{1, 0, 0, 1, {'F', 'a', 'k', 'e'}}, {1, 0, 0, 4, {'F', 'a', 'k', 'e', ' ', 'O', 'n', 'e'}}};
  const fixture::Bytes bytes = fixture::build(font);
  QFile f(dir + "names-only.ttf");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
  f.close();
  EXPECT_EQ(run({"--list", dir + "names-only.ttf"}), 0) << err.toStdString();
  EXPECT_EQ(out, "Fake One\t\t\n");

  // A file named without a '/' from its own folder is a file too.
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(kFiles));
  EXPECT_EQ(run({"--list", "pair.ttc"}), 0) << err.toStdString();
  QDir::setCurrent(before);
  EXPECT_EQ(out, cases[0].listed);
}

TEST_F(PrintFilesTest, AVariableFilePrintsEachNamedInstanceAsAFontOfItsOwn) {
  ASSERT_EQ(run({"--list", kFiles + "vartt.ttf"}), 0) << err.toStdString();
  EXPECT_EQ(out, "Tpvar Sans Thin\tTrueType\tThin\nTpvar Sans Regular\tTrueType\tRegular\n"
                 "Tpvar Sans Bold\tTrueType\tBold\nTpvar Sans Black\tTrueType\tBlack\n"
                 "Tpvar Sans Condensed Bold\tTrueType\tCondensed Bold\n");
  ASSERT_EQ(run({"--sheets", "sample", kFiles + "varcff2.otf", kFiles + "vartt.ttf"}), 0) << err.toStdString();
  // Each instance under its name, drawn in its own face, embedded under its own name.
  for (const char* face : {"Tpvar Cff Thin", "Tpvar Sans Black", "Tpvar Sans Condensed Bold"})
    EXPECT_EQ(textsIn(face).size(), 3) << face;
  const QStringList fonts = embedded();
  for (const char* ps : {"TpvarCff-Thin", "TpvarCff-Regular", "TpvarCff-Bold", "TpvarCff-Black",
                         "TpvarCff-CondensedBold", "TpvarSans-Thin", "TpvarSans-Black", "TpvarSans-Bold"})
    EXPECT_TRUE(fonts.contains(ps)) << ps << ": " << fonts.join(' ').toStdString();
  // Bold: an instance that is no bold face prints the file's first bold one (nothing is
  // synthesised); the Bold, Black and Condensed Bold instances print themselves.
  ASSERT_EQ(run({"--sheets", "sample", "--bold", kFiles + "vartt.ttf"}), 0) << err.toStdString();
  EXPECT_TRUE(textsIn("Tpvar Sans Thin").isEmpty());
  EXPECT_EQ(textsIn("Tpvar Sans Bold").size(), 3 * 3);
  EXPECT_EQ(textsIn("Tpvar Sans Black").size(), 3);
}

TEST_F(PrintFilesTest, AxesAndFeaturesOfTheCommandLinePrintEveryFaceAtThemAsAFontOfItsOwn) {
  // --axes: each instance at that weight, its other axes where it has them; a face without
  // the axis (installed or a file) as it is.
  ASSERT_EQ(run({"--sheets", "sample", "--axes", "wght=900", kFiles + "vartt.ttf", "DejaVu Sans",
                 kFiles + "static.ttf"}),
            0)
      << err.toStdString();
  const QStringList fonts = embedded();
  for (const char* ps : {"TpvarSans_900wght", "TpvarSans-Black", "TpvarSans_900wght_75wdth", "DejaVuSans",
                         "TpvarStatic-Regular"})
    EXPECT_TRUE(fonts.contains(ps)) << ps << ": " << fonts.join(' ').toStdString();
  EXPECT_FALSE(fonts.contains("TpvarSans-Thin"));
  // The names printed are the faces' own, as without --axes.
  EXPECT_EQ(textsIn("Tpvar Sans Thin").size(), 3);
  EXPECT_EQ(textsIn("DejaVu Sans").size(), 3);

  // --features: switched on in the samples; a feature the face lacks changes nothing. The
  // PDF keeps the text of the alternates.
  const QString inter = QStringLiteral("/usr/share/fonts/truetype/inter-vf/Inter-roman.var.ttf");
  auto page = [&](const QStringList& extra) {
    const QString dir = tpt::freshFolder("features");
    QString o, e;
    EXPECT_EQ(runPrint(QStringList{"--images", dir + "pages", "--sheets", "sample"} + extra + QStringList{inter},
                       o, e),
              0)
        << e.toStdString();
    QFile f(dir + "pages/page-0001.png");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const QByteArray plain = page({});
  ASSERT_FALSE(plain.isEmpty());
  EXPECT_NE(page({"--features", "zero,cv05"}), plain);
  EXPECT_EQ(page({"--features", "smcp"}), plain);
  ASSERT_EQ(run({"--sheets", "sample", "--features", "zero", inter}), 0) << err.toStdString();
  QProcess text;
  text.start("pdftotext", {pdfPath, "-"});
  ASSERT_TRUE(text.waitForFinished(30000));
  EXPECT_TRUE(text.readAllStandardOutput().contains("1234567890"));
}

TEST_F(PrintFilesTest, VariableFontSheetShowsEachVariableFaceAtItsInstancesAndAlongItsAxes) {
  ASSERT_EQ(run({"--sheets", "variable", kFiles + "vartt.ttf", "DejaVu Sans", kFiles + "static.ttf",
                 kFiles + "varcff2.otf"}),
            0)
      << err.toStdString();
  // A face without axes gets nothing, and the progress says so; a file's face once,
  // however many of its instances the job has.
  EXPECT_EQ(out, "Variable Font Sheets Printed: 0\n"
                 "DejaVu Sans has no axes: no Variable Font sheet for it\n"
                 "Variable Font Sheets Printed: 2\nVariable Font Sheets Printed: 3\n"
                 "Variable Font Sheets Printed: 4\nVariable Font Sheets Printed: 5\n"
                 "Variable Font Sheets Printed: 6\n"
                 "Tpvar Static Regular has no axes: no Variable Font sheet for it\n"
                 "Variable Font Sheets Printed: 8\nVariable Font Sheets Printed: 9\n"
                 "Variable Font Sheets Printed: 10\nVariable Font Sheets Printed: 11\n"
                 "Variable Font Sheets Printed: 12\n");
  QStringList headings, labels;
  for (const TraceLine& l : traced()) {
    if (l.kind() != "text") continue;
    if (l.text().endsWith(" - Variable Font")) headings << l.text();
    if (l.f.value(5).toInt() < 40 && (l.text().startsWith("w") || !l.text().contains(' ') ||
                                      l.text() == "Condensed Bold"))
      labels << l.text();
  }
  EXPECT_EQ(headings, QStringList({"Tpvar Sans - Variable Font", "Tpvar Cff - Variable Font"}));
  // The rows along the weight, each with its place; then the width from 75 to 100.
  const QStringList rows = {"Thin",  "wght 100, wdth 100", "Regular", "wght 400, wdth 100",
                            "Bold",  "wght 700, wdth 100", "Condensed Bold", "wght 700, wdth 75",
                            "Black", "wght 900, wdth 100", "wdth 75", "wdth 81.25", "wdth 87.5",
                            "wdth 93.75", "wdth 100"};
  EXPECT_EQ(labels, rows + rows);
  // Each cell in the face of its place: the named instances under their own names, the
  // width line's places as instances of their own; TrueType and CFF alike.
  // The Font Information sheet of an instance says which one it is.
  ASSERT_EQ(run({"--sheets", "info", kFiles + "vartt.ttf"}), 0) << err.toStdString();
  QStringList shown;
  for (const TraceLine& l : traced())
    if (l.kind() == "text" && l.text().startsWith("instance ")) shown << l.text();
  EXPECT_EQ(shown, QStringList({"instance Thin", "instance Regular", "instance Bold", "instance Black",
                                "instance Condensed Bold"}));
  ASSERT_EQ(run({"--sheets", "variable", kFiles + "vartt.ttf", kFiles + "varcff2.otf"}), 0) << err.toStdString();
  const QStringList fonts = embedded();
  for (const char* ps : {"TpvarSans-Thin", "TpvarSans-CondensedBold", "TpvarSans-Black", "TpvarSans_75wdth",
                         "TpvarSans_87.5wdth", "TpvarCff-Bold", "TpvarCff_93.75wdth"})
    EXPECT_TRUE(fonts.contains(ps)) << ps << ": " << fonts.join(' ').toStdString();
}

TEST_F(PrintFilesTest, ChartBytesOfAFileFollowTheSymbolRule) {
  // The canvas's single-byte text: Windows-1252 for a text face, the symbol map's
  // U+F000 + b for a face whose only map is a (3,0) one.
  const auto symbol = tp::loadOwnFace(kFiles + "symbol.ttf", 0, "Tpfile Symbol Regular");
  const auto text = tp::loadOwnFace(kFiles + "plain.ttf", 0, "Tpfile Plain Regular");
  ASSERT_TRUE(symbol && text);
  EXPECT_TRUE(symbol->symbol);
  EXPECT_FALSE(text->symbol);
  EXPECT_TRUE(tp::matchFace(symbol->family).symbol);
  EXPECT_FALSE(tp::matchFace(text->family).symbol);
  const QString symbolBytes = tp::singleByteText(QByteArray("A\x80"), tp::matchFace(symbol->family).symbol);
  EXPECT_EQ(symbolBytes, QString(QChar(0xF041)) + QChar(0xF080));
  EXPECT_EQ(tp::singleByteText(QByteArray("A\x80"), tp::matchFace(text->family).symbol), QString::fromUtf8("A€"));
  ASSERT_EQ(run({"--sheets", "chart", kFiles + "symbol.ttf"}), 0) << err.toStdString();
  EXPECT_TRUE(embedded().contains("TpfileSymbol-Regular")) << embedded().join(' ').toStdString();
}

TEST_F(PrintFilesTest, PrintButtonOfThePreviewTabPrintsTheSelectedFilesWithTheMainTabsOptions) {
  startPrinting(tp::makeFontconfigSource());
  const QString dir = tpt::freshFolder("print-button");
  for (const char* f : {"pair.ttc", "impostor.ttf"}) ASSERT_TRUE(QFile::copy(kFiles + f, dir + f));
  form->PageControl1->setActivePage(form->tabInstall);
  form->Dir1->setDirectory(dir);
  EXPECT_FALSE(form->cmdPrintFiles->isEnabled());
  form->cmdPreview->click();
  EXPECT_FALSE(form->cmdPrintFiles->isEnabled());  // nothing selected yet
  form->cmdAddAll->click();
  ASSERT_TRUE(form->cmdPrintFiles->isEnabled());
  form->chkSample->setChecked(false);
  form->chkCharChart->setChecked(true);
  form->chkBold->setChecked(true);
  form->cmdPrintFiles->click();
  EXPECT_TRUE(tpt::messages().shown.empty());
  // One chart per face, in the selected list's order, headed by its full name.
  QStringList headings;
  for (const TraceLine& l : lines())
    if (l.kind() == "text" && l.text().contains(" - Bold")) headings << l.text();
  EXPECT_EQ(headings, QStringList({"DejaVu Sans Book - Bold (DejaVu Sans Book printed: the files have no bold "
                                   "face of DejaVu Sans)",
                                   "Tpfile Pair Bold - Bold", "Tpfile Pair Regular - Bold"}));
  EXPECT_EQ(documents(), "begin end begin end begin end");
  const QStringList fonts = embedded();
  EXPECT_TRUE(fonts.contains("TpImpostor-Regular")) << fonts.join(' ').toStdString();
  EXPECT_TRUE(fonts.contains("TpfilePair-Bold"));
  EXPECT_FALSE(fonts.contains("TpfilePair-Regular"));  // its bold printed for it
  EXPECT_FALSE(QFileInfo::exists(tpt::tempRoot() + "/data/typarium/installed-fonts.json"));

  // Its mnemonic is the tab's own.
  QString mnemonics;
  for (QAbstractButton* b : form->tabInstall->findChildren<QAbstractButton*>()) {
    const qsizetype amp = b->text().indexOf('&');
    if (b->isVisible() && amp >= 0) mnemonics += b->text()[amp + 1].toLower();
  }
  for (int i = 0; i < form->PageControl1->count(); ++i) {
    const QString t = form->PageControl1->tabText(i);
    if (t.contains('&')) mnemonics += t[t.indexOf('&') + 1].toLower();
  }
  EXPECT_EQ(mnemonics.count('t'), 1) << mnemonics.toStdString();
}

// The tab's Print names a face that cannot be loaded with its file, in a warning, and
// prints the others.
TEST_F(PrintFilesTest, PrintButtonNamesAFaceThatCannotBeLoadedAndPrintsTheOthers) {
  startPrinting(tp::makeFontconfigSource());
  const QString dir = tpt::freshFolder("print-unloadable");
  ASSERT_TRUE(QFile::copy(kFiles + "plain.ttf", dir + "plain.ttf"));
  fixture::Font names;
  names.records = {fixture::macFamily("Namesonly"), fixture::macFull("Namesonly Regular")};
  const fixture::Bytes bytes = fixture::build(names);
  {
    QFile f(dir + "names.ttf");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
  }
  form->PageControl1->setActivePage(form->tabInstall);
  form->Dir1->setDirectory(dir);
  form->cmdPreview->click();
  form->cmdAddAll->click();
  form->chkSample->setChecked(false);
  form->chkCharChart->setChecked(true);
  form->cmdPrintFiles->click();
  ASSERT_FALSE(tpt::messages().shown.empty());
  EXPECT_TRUE(tpt::messages().shown[0].text.startsWith(dir + "names.ttf: face 0 (Namesonly Regular) cannot be loaded "
                                                             "for printing"))
      << tpt::messages().shown[0].text.toStdString();
  EXPECT_TRUE(tpt::messages().shown[0].text.endsWith("The other fonts are printed."));
  EXPECT_EQ(tpt::messages().shown[0].type, tp::TMsgDlgType::mtWarning);
  EXPECT_EQ(documents(), "begin end");
}

// With no sheet checked, the tab's Print and Preview ask there which sheets to print (the
// print options' five, as the Main tab has them) instead of refusing, and never leave the
// tab: Cancel prints nothing and keeps the lists; a choice prints, keeps the lists and
// becomes the print options, so the next Print asks nothing.
TEST_F(PrintFilesTest, PrintWithNoSheetCheckedAsksOnTheTabAndKeepsTheLists) {
  startPrinting(tp::makeFontconfigSource());
  const QString dir = tpt::freshFolder("ask-sheets");
  for (const char* f : {"pair.ttc", "plain.ttf"}) ASSERT_TRUE(QFile::copy(kFiles + f, dir + f));
  form->PageControl1->setActivePage(form->tabInstall);
  form->Dir1->setDirectory(dir);
  form->cmdPreview->click();
  form->ReselectEntry(form->lstPreview, 0);
  form->cmdAdd->click();
  form->cmdAdd->click();
  const QStringList selected = {"Tpfile Pair Bold", "Tpfile Pair Regular"};
  ASSERT_EQ(form->lstSelected->Count(), 2);
  QCheckBox* const boxes[] = {form->chkSample, form->chkCharChart, form->chkFullPage, form->chkPara,
                              form->chkUnicode};
  for (QCheckBox* b : boxes) b->setChecked(false);

  std::vector<tp::SheetChoice> asked;
  std::optional<size_t> pick;  // the sheet the user checks, or Cancel
  tp::setSheetChoiceAnswerer([&](tp::SheetChoice& c) {
    asked.push_back(c);
    if (pick) c[*pick] = true;
    return pick.has_value();
  });
  auto kept = [&] {
    EXPECT_EQ(form->PageControl1->ActivePage(), form->tabInstall);
    EXPECT_EQ(form->lstSelected->Count(), 2);
    EXPECT_EQ(form->lstSelected->Item(0) + "|" + form->lstSelected->Item(1), selected.join('|'));
    EXPECT_EQ(form->lstPreview->Count(), 1);
    EXPECT_TRUE(tpt::messages().shown.empty()) << tpt::messages().shown[0].text.toStdString();
  };
  for (QPushButton* b : {form->cmdPrintFiles, form->cmdPrintPreviewFiles}) {
    b->click();  // cancelled
    ASSERT_EQ(asked.size(), b == form->cmdPrintFiles ? 1u : 2u);
    EXPECT_EQ(asked.back(), tp::SheetChoice({false, false, false, false, false}));
    EXPECT_EQ(documents(), "");
    kept();
  }
  pick = 1;  // Character Chart
  form->cmdPrintFiles->click();
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(documents(), "begin end begin end");
  kept();
  for (size_t i = 0; i < std::size(boxes); ++i) EXPECT_EQ(boxes[i]->isChecked(), i == 1) << i;
  form->cmdPrintFiles->click();  // a sheet is checked now: no question
  EXPECT_EQ(asked.size(), 3u);
  EXPECT_EQ(documents(), "begin end begin end begin end begin end");
  tp::setSheetChoiceAnswerer([](tp::SheetChoice&) { return false; });
}

TEST_F(PrintFilesTest, UnicodeChartOfAFileShowsTheFilesOwnCharacters) {
  // The impostor names itself DejaVu Sans but maps only Latin-1: its chart has no Cyrillic.
  ASSERT_EQ(run({"--sheets", "unicode", kFiles + "impostor.ttf"}), 0) << err.toStdString();
  const QStringList drawn = textsIn("DejaVu Sans Book");
  EXPECT_TRUE(drawn.contains("A"));
  EXPECT_TRUE(drawn.contains(QString::fromUtf8("é")));
  EXPECT_FALSE(drawn.contains(QString::fromUtf8("Ж")));
  EXPECT_TRUE(embedded().contains("TpImpostor-Regular")) << embedded().join(' ').toStdString();
}

}  // namespace
