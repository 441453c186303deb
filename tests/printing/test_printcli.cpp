// typarium --print: its usage errors, and a run through the Print button's job.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include "print_fixture.h"
#include "printing/printcli.h"

namespace {

class PrintCliTest : public PrintTest {
protected:
  QString out, err;
  int run(const QStringList& args) {
    out.clear();
    err.clear();
    QTextStream o(&out), e(&err);
    const int rc = runPrintCommand(args, o, e);
    o.flush();
    e.flush();
    return rc;
  }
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
      {{"--bogus", "Font 01"}, "unknown option --bogus"},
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
      {{"--bold=yes", "Font 01"}, "takes no value"},
      {{"--printer", "nowhere", "Font 01"}, "--output is for the PDF printer"},
      {{}, "no font named: name one or more faces"},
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
}

TEST_F(PrintCliTest, PrintsTheNamedFontsInListOrderThroughTheJob) {
  const QString tracePath = pdfPath + ".trace";
  ASSERT_EQ(run({"--output", pdfPath, "--resolution", "300x600", "--size", "12", "--bold", "--title",
                 "Proofs", "--trace", tracePath, "font 03", "Font 01"}),
            0)
      << err.toStdString();
  // Progress is output; nothing went wrong, so nothing is on standard error.
  EXPECT_EQ(out, "Samples Printed: 0\nSamples Printed: 1\nSamples Printed: 2\n");
  EXPECT_EQ(err, "");
  EXPECT_EQ(pdfPages(fileBytes(pdfPath)), 1);
  const QStringList t = QString::fromUtf8(fileBytes(tracePath)).split('\n', Qt::SkipEmptyParts);
  ASSERT_GE(t.size(), 13);
  EXPECT_EQ(t.first(), "begin");
  EXPECT_EQ(t.last(), "end");
  EXPECT_TRUE(t[1].startsWith("text\t180\t270\t"));
  EXPECT_TRUE(t[1].endsWith("\tArial\t83\tregular\tProofs"));
  EXPECT_TRUE(t[2].endsWith("\tBold   Size: 12 points"));
  EXPECT_EQ(t[3], "line\t180\t420\t2250\t420\t6");
  EXPECT_TRUE(t[4].endsWith("\tFont 01"));  // list order, whatever the order named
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
  EXPECT_EQ(pdfPages(fileBytes(pdfPath)), 6);
  const QStringList t = QString::fromUtf8(fileBytes(tracePath)).split('\n', Qt::SkipEmptyParts);
  EXPECT_EQ(t.count("begin"), 6);
  EXPECT_EQ(t.count("end"), 6);
  // Each page opens with its heading; the paragraph labels name the two sizes.
  QStringList headings;
  for (int i = 0; i + 1 < t.size(); ++i)
    if (t[i] == "begin") headings << t[i + 1].section('\t', 7);
  EXPECT_EQ(headings, (QStringList{"Font 02 - Italic", "Font 05 - Italic", "Font 02 - Italic",
                                   "Font 05 - Italic", "Font 02 - Italic", "Font 05 - Italic"}));
  EXPECT_EQ(t.filter(QRegularExpression("\tArial\t46\tregular\t(7[.,]5|14[.,]0) point$")).size(), 4);
  EXPECT_EQ(t.filter(QRegularExpression("\tFont 02\t31\tregular\t")).isEmpty(), false);
}

TEST_F(PrintCliTest, PrintsTheUnicodeChart) {
  ASSERT_EQ(run({"--output", pdfPath, "--resolution", "300", "--sheets", "unicode", "Font 02"}), 0)
      << err.toStdString();
  EXPECT_EQ(out, "Unicode Charts Printed: 0\nUnicode Charts Printed: 1\n");
  EXPECT_GT(pdfPages(fileBytes(pdfPath)), 0);
  EXPECT_EQ(run({"--output", pdfPath, "--sheets", "unicode,charts", "Font 02"}), 2);
  EXPECT_TRUE(err.contains("unknown sheet 'charts'"));
}

TEST_F(PrintCliTest, AnOutputThatCannotBeWrittenIsExitStatusOne) {
  const QString bad = tpt::freshFolder("cli") + "missing/out.pdf";
  EXPECT_EQ(run({"--output", bad, "Font 01"}), 1);
  const QStringList lines = err.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines[0].startsWith("typarium: The PDF file " + bad));
}

TEST_F(PrintCliTest, SizesTheBoxTakesPrint) {
  for (const char* size : {"4", "60", " 12", "abc"}) {  // "abc" reads as the box's least, 4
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
  EXPECT_EQ(run({"--output", bad, "--trace", tracePath, "Font 01"}), 1);
  EXPECT_EQ(fileBytes(tracePath), "the last job's trace\n");
  EXPECT_EQ(QDir(QFileInfo(tracePath).path()).entryList(QDir::Files | QDir::Hidden), QStringList{"job.trace"})
      << "no temporary file left";

  ASSERT_EQ(run({"--output", pdfPath, "--trace", tracePath, "Font 01"}), 0) << err.toStdString();
  EXPECT_TRUE(fileBytes(tracePath).startsWith("begin\n"));

  EXPECT_EQ(run({"--output", pdfPath, "--trace", "/dev/full", "Font 01"}), 1);
  EXPECT_EQ(err, "typarium: write error: /dev/full: No space left on device\n");
}

// A queue named while the print server cannot be reached may well exist: no usage error.
TEST_F(PrintCliTest, AQueueOfAServerOutOfReachIsAFailureNotAUsageError) {
  tp::destroyPrinter();  // asks the test's server, where nothing listens
  ASSERT_FALSE(tp::Printer().ServerAnswered());
  EXPECT_EQ(run({"--printer", "bars", "Font 01"}), 1);
  EXPECT_TRUE(err.startsWith("typarium: the queue bars cannot be looked up: print server not reachable ("))
      << err.toStdString();
  EXPECT_EQ(err.count('\n'), 1);
}

TEST_F(PrintCliTest, ListsTheFontsWithTypeAndStyles) {
  auto fonts = standardFonts();
  tp::setFontSource(std::move(fonts));
  ASSERT_EQ(run({"--list"}), 0) << err.toStdString();
  const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
  EXPECT_TRUE(lines.contains("Alpha Sans\tTrueType\tRegular, Bold, Italic, Bold Italic"));
  EXPECT_TRUE(lines.contains("Gamma Mono\tAdobe Type 1\tRegular"));
  EXPECT_TRUE(lines.contains("Helvetica\tPrinter Resident\t"));
  EXPECT_EQ(lines.size(), 4 + 5);
  ASSERT_EQ(run({"--list", "symbolic"}), 0);
  EXPECT_EQ(out, "Symbolic\tTrueType\tRegular\n");
}

}  // namespace
