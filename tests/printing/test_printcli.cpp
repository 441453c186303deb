// typarium --print: its usage errors, and a run through the Print button's job.
#include <sys/mount.h>
#include <unistd.h>
#include <QDir>
#include <cerrno>
#include <cstring>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextStream>

#include "print_fixture.h"
#include "app/printcli.h"
#include "platform/hollowglyphs.h"

namespace {

// Runs the command line's print mode with lists of arguments and checks the exit status, both
// output texts and the files left on disk. In these tests 0 is a job done, 2 a usage error found
// before anything is written, and 1 a job that was started and failed. Most cases go through
// runPrint inside the test process, against numbered fonts and a printer list set here; those
// about simultaneous runs, and part of the comparison at the end, start the built program itself.
// run() leaves its texts in out and err, so a check must follow the run it is about. The last
// fixture uses the system's fonts and compares the command's job with the same job from a window.
class PrintCliTest : public PrintTest {
protected:
  QString out, err;
  int run(const QStringList& args) { return runPrint(args, out, err); }
  void SetUp() override {
    PrintTest::SetUp();
    tp::setFontSource(numberedFonts(14));
    tp::Printer().setPrintersForTesting({pdfPrinter()}, 0);
  }
};

TEST_F(PrintCliTest, UsageErrorsPrintNothing) {
  const struct {
    QStringList args;
    const char* says;
  } cases[] = {
      {{"--bogus", "Font 01"}, "typarium: unrecognized option '--bogus'\n"},
      {{"--bogus=1", "Font 01"}, "typarium: unrecognized option '--bogus'\n"},
      {{"Font 01", "No Such Font"}, "no font named 'No Such Font'"},
      {{"--sheets", "", "Font 01"}, "no sheet"},
      {{"--sheets", "sample,posters", "Font 01"}, "unknown sheet 'posters'"},
      {{"--sheets", "chart,full,paragraph", "Font 01"}, "unknown sheet 'paragraph'"},
      {{"--para-sizes", "7.5,x", "Font 01"}, "malformed paragraph size list"},
      {{"--para-sizes", "7.25", "Font 01"}, "malformed paragraph size list"},
      {{"--resolution", "50", "Font 01"}, "malformed resolution"},
      {{"--resolution", "300x", "Font 01"}, "malformed resolution"},
      {{"--resolution", "300x600x2", "Font 01"}, "malformed resolution"},
      {{"--size"}, "--size needs a value"},
      // Within what the Sample Text size box allows: names would print on top of each other.
      {{"--size", "0", "Font 01"}, "sample size '0' out of range (4 to 60 points)"},
      {{"--size", "-12", "Font 01"}, "sample size '-12' out of range"},
      {{"--size", "3", "Font 01"}, "sample size '3' out of range"},
      {{"--size", "61", "Font 01"}, "sample size '61' out of range"},
      // A whole number: no text the box would read as its least, no fraction.
      {{"--size", "12.5", "Font 01"}, "sample size '12.5' is not a whole number (4 to 60 points)"},
      {{"--size", "abc", "Font 01"}, "sample size 'abc' is not a whole number (4 to 60 points)"},
      {{"--size", "", "Font 01"}, "sample size '' is not a whole number (4 to 60 points)"},
      {{"--size", "12pt", "Font 01"}, "is not a whole number (4 to 60 points)"},
      {{"--bold=yes", "Font 01"}, "takes no value"},
      {{"--printer", "nowhere", "Font 01"}, "--output is for the PDF printer"},
      {{"--images", pdfPath + ".pages", "Font 01"}, "--images writes pages as images, not with --output"},
      {{}, "no font named: name one or more faces"},
      {{"--axes", "wght", "Font 01"}, "--axes: 'wght' is not an axis value such as wght=650"},
      {{"--axes", "wght=bold", "Font 01"}, "--axes: 'wght=bold' is not an axis value"},
      {{"--features", "smcp,ligatures", "Font 01"}, "--features: 'ligatures' is not a feature such as smcp"},
      {{"--features", "", "Font 01"}, "--features: no features"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    EXPECT_EQ(run(QStringList{"--output", pdfPath, "--trace", pdfPath + ".trace"} + c.args), 2);
    EXPECT_TRUE(err.contains(c.says)) << err.toStdString();
    EXPECT_TRUE(err.endsWith("Try 'typarium --help' for more information.\n"));
    EXPECT_FALSE(QFileInfo::exists(pdfPath));
    EXPECT_FALSE(QFileInfo::exists(pdfPath + ".trace"));
  }
  EXPECT_EQ(run({"--printer", "nowhere", "Font 01"}), 2);
  EXPECT_TRUE(err.contains("no printer named 'nowhere'"));
  EXPECT_EQ(run({"--printer", "q", "--resolution", "300", "Font 01"}), 2);
  EXPECT_TRUE(err.contains("--resolution is for the PDF printer"));
  const QString pages = tpt::freshFolder("usage") + "pages";
  for (const QStringList& args : {QStringList{"--images", pages, "--printer", "q", "Font 01"},
                                  QStringList{"--printer", "q", "--images", pages, "Font 01"},
                                  QStringList{"--images", "", "Font 01"}, QStringList{"Font 01", "--images"}}) {
    SCOPED_TRACE(args.join(' ').toStdString());
    EXPECT_EQ(run(args), 2);
    EXPECT_TRUE(err.contains("--images")) << err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pages));
  }
}

// The pages of a folder written by --images: their names, in order.
QStringList pageFiles(const QString& folder) {
  // Hidden files and folders are listed too, so a temporary file or folder left behind by a run
  // makes the comparisons fail. Sorting by name puts the zero-padded page numbers in page order.
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot | QDir::AllDirs, QDir::Name);
}

// Qt's writer rebuilds each font it embeds from the glyphs when a PDF part ends; for faces
// whose own program the join puts in its place the glyphs are loaded hollow for that
// rebuild (platform/hollowglyphs.h), and the page still shows the face's glyphs: the
// 60-point line of the Full Page Sample has its ink.
TEST_F(PrintCliTest, QtsRebuildOfAFaceWhoseOwnProgramReplacesItIsHollow) {
  const QString dir = tpt::freshFolder("hollow");
  for (const char* file : {"plain.ttf", "cff.otf"}) {
    SCOPED_TRACE(file);
    const QString pdf = dir + QString::fromLatin1(file) + ".pdf";
    const long before = tp::hollowGlyphs();
    ASSERT_EQ(run({"--sheets", "full", "--resolution", "300", "--output", pdf,
                   QStringLiteral(TYPARIUM_FONT_FILES) + QString::fromLatin1(file)}),
              0)
        << err.toStdString();
    EXPECT_GT(tp::hollowGlyphs(), before);
    QProcess render;
    render.start("pdftoppm", {"-r", "50", "-f", "1", "-l", "1", "-png", pdf, dir + "page"});
    ASSERT_TRUE(render.waitForFinished(30000));
    const QImage page(dir + "page-1.png");
    ASSERT_FALSE(page.isNull());
    int ink = 0;  // the 60-point line, from 4.4 in down, across the page
    for (int y = 220; y < 265; ++y)
      for (int x = 30; x < 375; ++x) ink += qGray(page.pixel(x, y)) < 128;
    EXPECT_GT(ink, 500);
    QFile::remove(dir + "page-1.png");
  }
}

// A face of colour bitmaps prints its glyphs as images, and its characters as text over
// them, invisible, to be found and copied, beyond U+FFFF too: in the face's own program
// where it has outlines beside the bitmaps, else in a font without a program. Readers of
// the file find nothing amiss; a font without a program has the face's own widths, so that
// a line of its characters reads as words, not as letters apart.
TEST_F(PrintCliTest, TheCharactersOfColourBitmapsAreFound) {
  const QString dir = tpt::freshFolder("colour-bitmaps");
  const auto output = [](const QString& program, const QStringList& args, int* status = nullptr) {
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
    if (status) *status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    EXPECT_EQ(p.readAllStandardError(), QByteArray()) << program.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
  };
  if (QStandardPaths::findExecutable("pdftotext").isEmpty() || QStandardPaths::findExecutable("qpdf").isEmpty())
    GTEST_SKIP() << "poppler-utils or qpdf is not installed";
  const struct {
    const char* file;
    const char* font;      // its name in the file
    const char* embedded;  // pdffonts's emb
    QString more;          // characters beyond the letters
    bool words;            // the Sample Text's lines of letters read as words
  } cases[] = {
      {"sbix.ttf", "TpfileSbix-Regular", "yes", "", false},
      {"bitmaps.ttf", "TpfileBitmaps-Regular", "no", QString::fromUcs4(U"\U0001F600", 1), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const QString pdf = dir + QString::fromLatin1(c.file) + ".pdf";
    ASSERT_EQ(run({"--sheets", "unicode,sample", "--resolution", "300", "--output", pdf,
                   QStringLiteral(TYPARIUM_FONT_FILES) + QString::fromLatin1(c.file)}),
              0)
        << err.toStdString();
    const QString read = output("pdftotext", {pdf, "-"});
    const QString text = QString(read).remove(QRegularExpression("\\s"));
    for (const QString& want : {QString("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), QString("abcdefghijklmnopqrstuvwxyz"), c.more}) {
      EXPECT_TRUE(text.contains(want)) << want.toStdString();
      if (c.words) EXPECT_TRUE(read.contains(want)) << want.toStdString();
    }
    bool listed = false;
    for (const QString& line : output("pdffonts", {pdf}).split('\n')) {
      const QStringList column = line.split(' ', Qt::SkipEmptyParts);
      if (column.value(0) != QLatin1String(c.font)) continue;
      listed = true;
      EXPECT_EQ(column.value(4), QLatin1String(c.embedded)) << line.toStdString();  // name, type (2), encoding, emb
    }
    EXPECT_TRUE(listed);
    int status = -1;
    output("qpdf", {"--check", pdf}, &status);
    EXPECT_EQ(status, 0);
  }
}

TEST_F(PrintCliTest, ImagesArePagesAtTheJobsResolutionAndPaper) {
  const struct {
    tp::TPaper paper;
    const char* resolution;  // none: the default for images
    int width, height;
  } cases[] = {
      {tp::TPaper::A4, nullptr, 1240, 1754},
      {tp::TPaper::Letter, nullptr, 1275, 1650},
      {tp::TPaper::A4, "100x200", 827, 2339},
      {tp::TPaper::Letter, "100x200", 850, 2200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.paper == tp::TPaper::A4 ? "A4 " : "Letter ")
                                    << (c.resolution ? c.resolution : "default"));
    // The paper has no option in these runs; it comes from the setup of the PDF printer. The value
    // of the last row, Letter, stays in force for the run after the loop.
    tp::Printer().Pdf().paper = c.paper;
    // Neither "new" nor "pages" exists yet, so two levels have to be made.
    const QString folder = tpt::freshFolder("images") + "new/pages";  // made as needed
    QStringList args{"--images", folder, "Font 01"};
    if (c.resolution) args << "--resolution" << c.resolution;
    ASSERT_EQ(run(args), 0) << err.toStdString();
    ASSERT_EQ(pageFiles(folder), QStringList{"page-0001.png"});
    const QImage image(folder + "/page-0001.png");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(c.width, c.height));
    // The page must be opaque white paper out to its first and last pixel, not a transparent sheet
    // with ink on it.
    EXPECT_FALSE(image.hasAlphaChannel());
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(c.width - 1, c.height - 1), qRgb(255, 255, 255));
  }
  // A page for every document, in the job's order; each drawn (the chart's heading is
  // centred 4 in from the left, 0.3 in down).
  const QString folder = tpt::freshFolder("images") + "pages";
  // Sample comes before chart although named after it. Both fonts fit on one sample page, and the
  // chart takes a page for each font, so page 1 is the sample and pages 2 and 3 are the charts of
  // Font 01 and Font 02.
  ASSERT_EQ(run({"--images", folder, "--sheets", "chart,sample", "Font 01", "Font 02"}), 0) << err.toStdString();
  EXPECT_EQ(pageFiles(folder), (QStringList{"page-0001.png", "page-0002.png", "page-0003.png"}));
  const QImage chart(folder + "/page-0002.png");
  // At the default 150 dots per inch, 4 in is x = 600 and 0.3 in is y = 45. The strip runs 100
  // pixels to either side of that centre, from 500 up to 700.
  const QImage heading = chart.copy(QRect(4 * 150 - 100, 45, 200, 25));
  bool ink = false;
  // One pixel that is not white is enough; the heading's exact shape depends on the font drawn, so
  // it is not compared.
  for (int y = 0; y < heading.height() && !ink; ++y)
    for (int x = 0; x < heading.width() && !ink; ++x) ink = heading.pixel(x, y) != qRgb(255, 255, 255);
  EXPECT_TRUE(ink);
}

TEST_F(PrintCliTest, ImagesOfAnEarlierRunAreReplacedWholeOnlyWhenTheJobSucceeds) {
  const QString folder = tpt::freshFolder("images") + "pages";
  ASSERT_EQ(run({"--images", folder, "--sheets", "chart", "Font 01", "Font 02", "Font 03"}), 0) << err.toStdString();
  // A folder and a file that are not pages, to see that replacing the pages touches nothing else.
  QDir(folder).mkdir("keep");
  QFile other(folder + "/notes.txt");
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.close();
  const QByteArray third = fileBytes(folder + "/page-0003.png");

  // A job that fails part-way leaves the folder as it was.
  int begins = 0;
  // The writer is called with each line of the trace. Throwing at the third "begin" stops the job
  // after two pages have been drawn, when there is new output that could have reached the folder.
  tp::TraceWriter failing([&](const QString& line) {
    if (line == "begin" && ++begins == 3) throw tp::Exception("out of paper");
  });
  // The printer is shared by the whole process and holds the address of this local writer, so it
  // is taken out again right after the run.
  tp::Printer().setTrace(&failing);
  ASSERT_EQ(run({"--images", folder, "--sheets", "full", "Font 04", "Font 05", "Font 06"}), 1);
  tp::Printer().setTrace(nullptr);
  EXPECT_TRUE(err.contains("out of paper")) << err.toStdString();
  EXPECT_EQ(pageFiles(folder), (QStringList{"keep", "notes.txt", "page-0001.png", "page-0002.png", "page-0003.png"}));
  // The names alone would not show an overwritten page, so the bytes are compared as well.
  EXPECT_EQ(fileBytes(folder + "/page-0003.png"), third);

  // One that succeeds with fewer pages replaces them all; other files stay.
  ASSERT_EQ(run({"--images", folder, "Font 04"}), 0) << err.toStdString();
  // Pages 2 and 3 of the earlier job must go. Had they stayed, the folder would look like a job of
  // three pages, with one new and two old.
  EXPECT_EQ(pageFiles(folder), (QStringList{"keep", "notes.txt", "page-0001.png"}));
}

// The fonts are ones installed on the system, because the font source set in SetUp exists only in
// the test process and the started programs do not see it.
TEST_F(PrintCliTest, ImagesOfRunsAtTheSameTimeAreNeverMixed) {
  // Two programs write into one folder at once, a chart of three pages and a full page of
  // one: the folder ends with one run's pages, whole.
  const QString base = tpt::freshFolder("images");
  const QStringList chart{"--print", "--images", "", "--sheets", "chart", "DejaVu Sans", "Liberation Sans",
                          "Liberation Mono"};
  const QStringList full{"--print", "--images", "", "--sheets", "full", "DejaVu Serif"};
  auto runInto = [](QStringList args, const QString& folder) {
    // A QProcess can be neither copied nor moved, hence the pointer. If an assertion leaves the
    // test early, its destructor kills a program still running.
    auto p = std::make_unique<QProcess>();
    // Index 2 is the value of --images in both lists, so --print and --images have to stay the
    // first two arguments.
    args[2] = folder;
    p->start(TYPARIUM_PROGRAM, args);
    return p;
  };
  auto pages = [](const QString& folder) {
    QStringList out;
    // Base64 turns the bytes of a page into plain text, so a whole folder compares as one list, in
    // page order.
    for (const QString& name : pageFiles(folder)) out << QString::fromLatin1(fileBytes(folder + "/" + name).toBase64());
    return out;
  };
  // First each job runs alone into its own folder. These pages are what the shared folder is
  // measured against.
  for (auto* reference : {&chart, &full}) {
    auto p = runInto(*reference, base + (reference == &chart ? "chart" : "full"));
    ASSERT_TRUE(p->waitForFinished(60000));
    ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
  }
  const QStringList chartPages = pages(base + "chart"), fullPages = pages(base + "full");
  ASSERT_EQ(chartPages.size(), 3);
  ASSERT_EQ(fullPages.size(), 1);
  // Which program finishes last is left to chance, so either result is accepted, and three rounds
  // give the timing some variety.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const QString folder = base + QStringLiteral("both%1").arg(round);
    auto a = runInto(chart, folder);
    auto b = runInto(full, folder);
    ASSERT_TRUE(a->waitForFinished(60000));
    ASSERT_TRUE(b->waitForFinished(60000));
    // The run whose pages were replaced has not failed: both must end with status 0.
    EXPECT_EQ(a->exitCode(), 0);
    EXPECT_EQ(b->exitCode(), 0);
    const QStringList got = pages(folder);
    // A mixture such as the full page as page 1 followed by the chart's pages 2 and 3 equals
    // neither list.
    EXPECT_TRUE(got == chartPages || got == fullPages) << got.size() << " pages";
  }
}

TEST_F(PrintCliTest, ImagesIntoAFolderThatCannotBeMadeIsExitStatusOne) {
  const QString base = tpt::freshFolder("images");
  QFile file(base + "file");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  // In the first path the folder's own name is taken by a file; in the second a file stands where
  // its parent folder should be.
  for (const QString& folder : {base + "file", base + "file/pages"}) {
    SCOPED_TRACE(folder.toStdString());
    EXPECT_EQ(run({"--images", folder, "Font 01"}), 1);
    const QStringList lines = err.split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().startsWith("typarium: The page images cannot be written into " + folder))
        << lines.last().toStdString();
  }
  // Neither attempt may leave anything beside the file, hidden or not.
  EXPECT_EQ(pageFiles(base), QStringList{"file"});
}

// "font 03" in small letters must find Font 03, and naming it first must not put it first on the
// page.
TEST_F(PrintCliTest, PrintsTheNamedFontsInListOrderThroughTheJob) {
  const QString tracePath = pdfPath + ".trace";
  ASSERT_EQ(run({"--output", pdfPath, "--resolution", "300x600", "--size", "12", "--bold", "--title",
                 "Proofs", "--trace", tracePath, "font 03", "Font 01"}),
            0)
      << err.toStdString();
  // Progress is output; nothing went wrong, so nothing is on standard error.
  EXPECT_EQ(out, "Samples Printed: 0\nSamples Printed: 1\nSamples Printed: 2\n");
  EXPECT_EQ(err, "");
  // Two samples share a page.
  EXPECT_EQ(pdfPages(fileBytes(pdfPath)), 1);
  const QStringList t = QString::fromUtf8(fileBytes(tracePath)).split('\n', Qt::SkipEmptyParts);
  // The fixed indexes below need this length. "begin", three lines of page heading, four lines for
  // each of the two fonts and "end" make 13, with Font 01 starting at index 4 and Font 03 at 8.
  ASSERT_GE(t.size(), 13);
  EXPECT_EQ(t.first(), "begin");
  EXPECT_EQ(t.last(), "end");
  EXPECT_TRUE(t[1].startsWith("text\t180\t270\t"));
  EXPECT_TRUE(t[1].endsWith("\tArial\t83\tregular\tProofs"));
  EXPECT_TRUE(t[2].endsWith("\tBold   Size: 12 points"));
  EXPECT_EQ(t[3], "line\t180\t420\t2250\t420\t6");
  EXPECT_TRUE(t[4].endsWith("\tFont 01"));  // list order, whatever the order named
  // Font heights are in dots of the vertical resolution: 12 points at 600 per inch is 12 * 600 /
  // 72 = 100.
  EXPECT_TRUE(t[5].endsWith("\tFont 01\t100\tbold\tABCDEFGHIJKLMNOPQRSTUVWXYZ"));
  EXPECT_TRUE(t[8].endsWith("\tFont 03"));
  // The setup of the PDF printer is the command's alone.
  EXPECT_NE(tp::Printer().Pdf().file, pdfPath);
}

TEST_F(PrintCliTest, PrintsTheOtherSheetsInTheJobsOrder) {
  const QString tracePath = pdfPath + ".trace";
  // Named in another order; printed as the job runs them.
  ASSERT_EQ(run({"--output", pdfPath, "--resolution", "300", "--sheets", "paragraphs,full,chart",
                 "--para-sizes", "7.5,14", "--italic", "--trace", tracePath, "Font 02", "Font 05"}),
            0)
      << err.toStdString();
  EXPECT_EQ(out,
            "Character Charts Printed: 0\nCharacter Charts Printed: 1\nCharacter Charts Printed: 2\n"
            "Full Pages Printed: 0\nFull Pages Printed: 1\nFull Pages Printed: 2\n"
            "Text Paragraphs Printed: 0\nText Paragraphs Printed: 1\nText Paragraphs Printed: 2\n");
  // Three sheets for two fonts, a page each.
  EXPECT_EQ(pdfPages(fileBytes(pdfPath)), 6);
  const QStringList t = QString::fromUtf8(fileBytes(tracePath)).split('\n', Qt::SkipEmptyParts);
  EXPECT_EQ(t.count("begin"), 6);
  EXPECT_EQ(t.count("end"), 6);
  // Each page opens with its heading; the paragraph labels name the two sizes.
  QStringList headings;
  // The fields of a text line are separated by tabs and the printed text is field 7, counted from
  // 0. The bound keeps t[i + 1] inside the list.
  for (int i = 0; i + 1 < t.size(); ++i)
    if (t[i] == "begin") headings << t[i + 1].section('\t', 7);
  EXPECT_EQ(headings, (QStringList{"Font 02 - Italic", "Font 05 - Italic", "Font 02 - Italic",
                                   "Font 05 - Italic", "Font 02 - Italic", "Font 05 - Italic"}));
  // Two sizes for each of two fonts make four labels. The pattern takes a decimal comma as well as
  // a point, since the number may follow the locale.
  EXPECT_EQ(t.filter(QRegularExpression("\tArial\t46\tregular\t(7[.,]5|14[.,]0) point$")).size(), 4);
  // 7.5 points at 300 dots per inch is 7.5 * 300 / 72 = 31.25, so 31 shows that the half point
  // reached the paragraph's font.
  EXPECT_EQ(t.filter(QRegularExpression("\tFont 02\t31\tregular\t")).isEmpty(), false);
}

TEST_F(PrintCliTest, PrintsTheUnicodeChart) {
  ASSERT_EQ(run({"--output", pdfPath, "--resolution", "300", "--sheets", "unicode", "Font 02"}), 0)
      << err.toStdString();
  EXPECT_EQ(out, "Unicode Charts Printed: 0\nUnicode Charts Printed: 1\n");
  EXPECT_GT(pdfPages(fileBytes(pdfPath)), 0);
  // One good name does not save the list: an unknown sheet after it is still a usage error.
  EXPECT_EQ(run({"--output", pdfPath, "--sheets", "unicode,charts", "Font 02"}), 2);
  EXPECT_TRUE(err.contains("unknown sheet 'charts'"));
}

// Unlike --images, --output does not make a folder that is missing; the job fails with one line on
// standard error.
TEST_F(PrintCliTest, AnOutputThatCannotBeWrittenIsExitStatusOne) {
  const QString bad = tpt::freshFolder("cli") + "missing/out.pdf";
  EXPECT_EQ(run({"--output", bad, "Font 01"}), 1);
  const QStringList lines = err.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines[0].startsWith("typarium: The PDF file " + bad));
}

TEST_F(PrintCliTest, SizesTheBoxTakesPrint) {
  for (const char* size : {"4", "60", " 12", "+12"}) {
    SCOPED_TRACE(size);
    EXPECT_EQ(run({"--output", pdfPath, "--size", size, "Font 01"}), 0) << err.toStdString();
  }
}

// The trace is replaced only by a job that ran, as the PDF is; a failed write of it fails.
TEST_F(PrintCliTest, TheTraceIsReplacedWholeOrNotAtAll) {
  const QString tracePath = tpt::freshFolder("cli-trace") + "job.trace";
  {
    QFile f(tracePath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("the last job's trace\n");
  }
  const QString bad = tpt::freshFolder("cli-trace-out") + "missing/out.pdf";
  // The job fails because of its PDF, not its trace, and the old trace must survive that. The bad
  // path lies in a separate folder, so the listing below shows only what happened beside the
  // trace.
  EXPECT_EQ(run({"--output", bad, "--trace", tracePath, "Font 01"}), 1);
  EXPECT_EQ(fileBytes(tracePath), "the last job's trace\n");
  EXPECT_EQ(QDir(QFileInfo(tracePath).path()).entryList(QDir::Files | QDir::Hidden), QStringList{"job.trace"})
      << "no temporary file left";

  ASSERT_EQ(run({"--output", pdfPath, "--trace", tracePath, "Font 01"}), 0) << err.toStdString();
  EXPECT_TRUE(fileBytes(tracePath).startsWith("begin\n"));

  // /dev/full can be opened, but every write to it fails with "No space left on device". The
  // output path is a good one, so the status 1 comes from the trace.
  EXPECT_EQ(run({"--output", pdfPath, "--trace", "/dev/full", "Font 01"}), 1);
  EXPECT_EQ(err, "typarium: write error: /dev/full: No space left on device\n");
}

// A queue named while the print server cannot be reached may well exist: no usage error.
TEST_F(PrintCliTest, AQueueOfAServerOutOfReachIsAFailureNotAUsageError) {
  // Dropping the printer also drops the list set in SetUp; the next call of Printer() makes a new
  // one.
  tp::destroyPrinter();  // asks the test's server, where nothing listens
  ASSERT_FALSE(tp::Printer().ServerAnswered());
  EXPECT_EQ(run({"--printer", "bars", "Font 01"}), 1);
  EXPECT_TRUE(err.startsWith("typarium: the queue bars cannot be looked up: print server not reachable ("))
      << err.toStdString();
  EXPECT_EQ(err.count('\n'), 1);
}

// A disk that fills up during the job: the system's reason, and the old file as it was.
TEST_F(PrintCliTest, AFullDiskIsToldWithTheSystemsReason) {
  const QString disk = tpt::freshFolder("cli-small-disk");
  // Mounting needs privileges the test may not have, so a refusal skips the test rather than
  // failing it. 48 KiB holds the small old file but not the job below.
  if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=48k") != 0)
    GTEST_SKIP() << "no small tmpfs to fill: mount: " << std::strerror(errno) << " (needs root)";
  // Declared only after the mount succeeded, so it has something to undo, and run on every way
  // out, a failed assertion included. MNT_DETACH takes the disk out of the tree even if something
  // on it is still in use.
  struct Unmount {
    QString dir;
    ~Unmount() { ::umount2(QFile::encodeName(dir).constData(), MNT_DETACH); }
  } unmount{disk};
  const QString pdf = disk + "sheets.pdf";
  {
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("the last job's sheets\n");
  }
  // Three sheets for ten fonts, enough output to run out of room part-way. The "--" ends the
  // options; what follows is font names.
  EXPECT_EQ(run({"--output", pdf, "--sheets", "chart,full,paragraphs", "--", "Font 01", "Font 02", "Font 03",
                 "Font 04", "Font 05", "Font 06", "Font 07", "Font 08", "Font 09", "Font 10"}),
            1);
  const QStringList lines = err.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 1) << err.toStdString();
  EXPECT_EQ(lines[0], "typarium: The PDF file " + pdf + " cannot be written: No space left on device");
  EXPECT_EQ(fileBytes(pdf), "the last job's sheets\n");
  // The unfinished file must be gone too, not only kept away from the old name.
  EXPECT_EQ(QDir(disk).entryList(QDir::Files | QDir::Hidden), QStringList{"sheets.pdf"});
}

TEST_F(PrintCliTest, ListsTheFontsWithTypeAndStyles) {
  auto fonts = standardFonts();
  tp::setFontSource(std::move(fonts));
  ASSERT_EQ(run({"--list"}), 0) << err.toStdString();
  const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
  EXPECT_TRUE(lines.contains("Alpha Sans\tTrueType\tRegular, Bold, Italic, Bold Italic"));
  EXPECT_TRUE(lines.contains("Gamma Mono\tAdobe Type 1\tRegular"));
  // A font resident in the printer lists no styles, but its line keeps the tab before the empty
  // field.
  EXPECT_TRUE(lines.contains("Helvetica\tPrinter Resident\t"));
  EXPECT_EQ(lines.size(), 4 + 5);
  // A name after --list narrows the list, and its case does not matter.
  ASSERT_EQ(run({"--list", "symbolic"}), 0);
  EXPECT_EQ(out, "Symbolic\tTrueType\tRegular\n");
}

// A run of the command line makes a window nobody sees and leaves out what only the eye
// needs; what it prints is what the Print button of a shown window prints with the same
// options: the trace, the progress, the messages, the settings file, the PDF's pages,
// fonts and outline. The command runs first, so nothing the window set up serves it.
class PrintOnlyTest : public PrintTest {
protected:
  // The program started as a process of its own finds its fonts through fontconfig, so the runs
  // inside the test must do the same for the PDFs to match.
  void SetUp() override {
    PrintTest::SetUp();
    tp::setFontSource(tp::makeFontconfigSource());
    tp::Printer().setPrintersForTesting({pdfPrinter()}, 0);
  }
  // The PDF with what differs from one writing to the next made equal, in qpdf's plain
  // form (objects numbered in the order they are reached): its date and identifier, the
  // subset tags of its fonts, and their maps back to the characters (past its hundredth
  // range, Qt writes such a map over memory it has not cleared).
  static QByteArray comparable(const QString& pdf) {
    const QString plain = pdf + ".qdf";
    QProcess p;
    p.start("qpdf", {"--qdf", "--static-id", "--object-streams=disable", pdf, plain});
    // The text returned on failure does not start with "%PDF", which the caller checks; otherwise
    // two failures alike would pass for two equal PDFs.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return "qpdf failed: " + p.readAllStandardError();
    // Latin-1 maps each byte to one character and back, so binary streams come through the
    // replacements unchanged.
    QString text = QString::fromLatin1(fileBytes(plain));
    text.replace(QRegularExpression("/CreationDate \\(D:[^)]*\\)"), "/CreationDate ()");
    text.replace(QRegularExpression("/[A-Z]{6}\\+"), "/TAG+");
    text.replace(QRegularExpression("/ID \\[<[0-9a-f]*>"), "/ID [<>");
    // qpdf notes the number an object had in its input. Those may differ between two files of the
    // same content.
    text.replace(QRegularExpression("%% Original object ID: [0-9]+ [0-9]+\n"), "");
    // The match has to be the shortest one: with dots matching line breaks, a greedy one would run
    // to the last endstream of the file and hide everything between from the comparison.
    text.replace(QRegularExpression("stream\n/CIDInit /ProcSet findresource begin\n.*?endstream",
                                    QRegularExpression::DotMatchesEverythingOption),
                 "stream\n(character map)\nendstream");
    return text.toLatin1();
  }
};

TEST_F(PrintOnlyTest, WhatTheCommandPrintsIsWhatTheWindowsPrintButtonPrints) {
  enum class Ini { None, Texts, Folder };
  const struct {
    QStringList sheets;  // check boxes: sample, chart, full, paragraphs, unicode
    QString size, title;
    bool bold, italic;
    QList<double> paraSizes;  // empty: the boxes as the window starts
    QStringList faces;
    Ini ini;
  } cases[] = {
      {{"sample", "chart", "full", "paragraphs", "unicode"}, "12", "Proofs", true, false, {8, 10.5, 14},
       {"Standard Symbols PS", "Liberation Serif"}, Ini::None},
      {{"sample", "chart"}, "4", "", false, true, {}, {"Nimbus Sans", "Liberation Sans"}, Ini::Texts},
      {{"paragraphs", "full"}, "60", "", true, true, {}, {"Liberation Sans"}, Ini::Folder},
  };
  const char* names[] = {"sample", "chart", "full", "paragraphs", "unicode"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.faces.join(", ").toStdString());
    const QString dir = tpt::freshFolder("print-only");
    QFile::remove(iniPath());
    QDir(programFolder).rmdir("TYPARIUM.INI");
    if (c.ini == Ini::Texts)
      writeIni("[Typarium]\nDefSample=Sphinx of black quartz\nDef8=Eight\nDef60=Sixty\n"
               "ParaText=A paragraph of our own.\nHeadingFont=Liberation Serif\n");
    if (c.ini == Ini::Folder) {
      ASSERT_TRUE(QDir(programFolder).mkdir("TYPARIUM.INI"));
    }
    const QByteArray iniBefore = iniBytes();

    QStringList args{"--resolution", "300x600", "--sheets", c.sheets.join(','), "--size", c.size, "--title", c.title};
    if (c.bold) args << "--bold";
    if (c.italic) args << "--italic";
    if (!c.paraSizes.isEmpty()) {
      QStringList sizes;
      for (double v : c.paraSizes) sizes << QString::number(v);
      args << "--para-sizes" << sizes.join(',');
    }
    progress.clear();
    QString out, err;
    ASSERT_EQ(runPrint(QStringList{"--output", dir + "cli.pdf", "--trace", dir + "cli.trace"} + args + c.faces,
                       out, err),
              0)
        << err.toStdString();
    // The command's progress is its output, a line each (no progress dialog is made for it).
    EXPECT_TRUE(progress.isEmpty());
    EXPECT_TRUE(out.endsWith('\n'));
    const QStringList cliProgress = out.split('\n', Qt::SkipEmptyParts);
    const QByteArray cliIni = iniBytes();

    // The program itself, started as a command (a copy, whose folder holds its settings file).
    const QString copy = tpt::freshFolder("print-only-program");
    if (::link(TYPARIUM_PROGRAM, QFile::encodeName(copy + "typarium").constData()) != 0) {
      ASSERT_TRUE(QFile::copy(TYPARIUM_PROGRAM, copy + "typarium"));
    }
    if (c.ini == Ini::Folder) {
      ASSERT_TRUE(QDir(copy).mkdir("TYPARIUM.INI"));
    }
    if (!iniBefore.isEmpty()) {
      QFile f(copy + "TYPARIUM.INI");
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(iniBefore);
    }
    QProcess program;
    program.start(copy + "typarium", QStringList{"--print", "--output", dir + "program.pdf", "--trace",
                                                 dir + "program.trace"} +
                                         args + c.faces);
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(program.readAllStandardOutput()), out);
    EXPECT_EQ(QString::fromUtf8(program.readAllStandardError()).replace(copy, programFolder), err);
    EXPECT_EQ(fileBytes(copy + "TYPARIUM.INI"), cliIni);
    EXPECT_EQ(fileBytes(dir + "program.trace"), fileBytes(dir + "cli.trace"));

    // The same job from a shown window over the settings file as it was.
    if (c.ini != Ini::Folder) {
      QFile::remove(iniPath());
      if (!iniBefore.isEmpty()) writeIni(iniBefore);
    }
    progress.clear();
    tpt::messages().clear();
    pdfPath = dir + "window.pdf";
    startPrinting(tp::makeFontconfigSource(), 300, 600);
    QCheckBox* boxes[] = {form->chkSample, form->chkCharChart, form->chkFullPage, form->chkPara,
                          form->chkUnicode};
    for (int i = 0; i < 5; ++i) boxes[i]->setChecked(c.sheets.contains(names[i]));
    form->spnSampleSize->setText(c.size);
    form->chkBold->setChecked(c.bold);
    form->chkItalic->setChecked(c.italic);
    form->txtTitle->setText(c.title);
    if (!c.paraSizes.isEmpty())
      for (size_t i = 0; i < kParagraphPointSizes.size(); ++i)
        form->ParaBoxes()[i]->setChecked(c.paraSizes.contains(double(kParagraphPointSizes[i])));
    select(c.faces);
    form->cmdPrintClick();
    ASSERT_EQ(form->PrintJobError, "");

    EXPECT_EQ(QString::fromUtf8(fileBytes(dir + "cli.trace")).split('\n', Qt::SkipEmptyParts), trace);
    EXPECT_EQ(cliProgress, progress);
    QString shown;
    for (const tp::MessageRecord& m : tpt::messages().shown)
      shown += "typarium: " + QString(m.text).replace("\r\n", " ").replace('\r', ' ').replace('\n', ' ') + '\n';
    EXPECT_EQ(err, shown);
    if (c.ini == Ini::Folder) {
      EXPECT_TRUE(err.contains("Unable to write to")) << err.toStdString();
    }
    EXPECT_EQ(cliIni, iniBytes());
    const QByteArray cliPdf = comparable(dir + "cli.pdf"), windowPdf = comparable(pdfPath);
    EXPECT_TRUE(cliPdf.startsWith("%PDF")) << cliPdf.left(200).toStdString();
    EXPECT_TRUE(cliPdf == windowPdf) << "the PDFs differ";
    EXPECT_TRUE(comparable(dir + "program.pdf") == windowPdf) << "the program's PDF differs";

    form.reset();
    trace.clear();
    tp::Printer().setTrace(nullptr);
    tp::destroyPrinter();
    tp::Printer().setPrintersForTesting({pdfPrinter()}, 0);
  }
}

}  // namespace
