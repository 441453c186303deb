// The print job: its steps and documents, the progress dialog, cancelling, the lock while
// it runs, errors, and the printer setup.
#include <QApplication>
#include <QTabWidget>

#include "platform/printsetup.h"
#include "print_fixture.h"

namespace {

const char kNoOptions[] = "You have not selected any print options.";
// The text is compared whole, so the \r between the two lines has to match exactly.
const char kNoSizes[] = "You have not selected any point\rsizes for the text paragraphs.";

// Adds to PrintTest the cleanup of the printer setup answerer, which the setup test below replaces
// several times, and a short way to compare messages.
class PrintJobTest : public PrintTest {
protected:
  // An answerer set by a test can hold references to that test's locals, and a failed ASSERT
  // leaves the test early with it still installed. Clearing it here covers that path too.
  void TearDown() override {
    tp::setPrinterSetupAnswerer({});
    PrintTest::TearDown();
  }
  // The texts in the order shown. Comparing the whole list checks the number, the order and the
  // wording of the messages at once.
  QStringList messageTexts() const {
    QStringList t;
    for (const auto& m : tpt::messages().shown) t << m.text;
    return t;
  }
};

// Each case starts a new window with three fonts, selects two of them and runs one whole job. The
// table gives the documents, the messages and the progress texts that must come out.
TEST_F(PrintJobTest, StepsAndDocumentsByOptions) {
  struct Case {
    const char* name;
    // anySize ticks the 10 point box alone; when false, no size is ticked, which is what makes the
    // paragraphs sheet refuse.
    bool sample, chart, full, para, anySize;
    // The begin, end and abort steps of the whole job, in order. An empty string means that no
    // document was even begun.
    const char* documents;
    QStringList messages;
    QStringList progress;
  };
  // Two selected fonts give three texts: the count is shown at 0 before the first font, then after
  // each one.
  const QStringList samples = {"Samples Printed: 0", "Samples Printed: 1", "Samples Printed: 2"};
  // In the job's order; the chart, full page and paragraphs sheets a document per font.
  const QStringList allFour =
      samples +
      QStringList{"Character Charts Printed: 0", "Character Charts Printed: 1", "Character Charts Printed: 2",
                  "Full Pages Printed: 0",       "Full Pages Printed: 1",       "Full Pages Printed: 2",
                  "Text Paragraphs Printed: 0",  "Text Paragraphs Printed: 1",  "Text Paragraphs Printed: 2"};
  // The samples share one document, the other sheets take one per font: with all four and two
  // fonts that is 1 + 3 * 2 = 7 pairs of begin and end. A missing point size stops only the
  // paragraphs; what was ticked besides them still prints. With paragraphs alone nothing is
  // printed, so the document already begun is aborted.
  const Case cases[] = {
      {"no option", false, false, false, false, true, "", {kNoOptions}, {}},
      {"sample only", true, false, false, false, true, "begin end", {}, samples},
      {"sample and paragraphs, no size", true, false, false, true, false, "begin end", {kNoSizes}, samples},
      {"paragraphs alone, no size", false, false, false, true, false, "begin abort", {kNoSizes}, {}},
      {"all four",
       true,
       true,
       true,
       true,
       true,
       "begin end begin end begin end begin end begin end begin end begin end",
       {},
       allFour},
      {"chart and paragraphs, no size",
       false,
       true,
       false,
       true,
       false,
       "begin end begin end",
       {kNoSizes},
       {"Character Charts Printed: 0", "Character Charts Printed: 1", "Character Charts Printed: 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TfrmMain& f = startPrinting(numberedFonts(3));
    // The records add up across jobs, so they are emptied before each case is compared.
    trace.clear();
    progress.clear();
    tpt::messages().clear();
    f.chkSample->setChecked(c.sample);
    f.chkCharChart->setChecked(c.chart);
    f.chkFullPage->setChecked(c.full);
    f.chkPara->setChecked(c.para);
    // Sets every size box, not just the 10 point one, so the case does not depend on which sizes
    // are ticked at the start.
    for (QCheckBox* b : f.ParaBoxes()) b->setChecked(c.anySize && b == f.chkPara10);
    // Leaves out Font 02, so the selection has a gap and the count of 2 differs from the 3 fonts
    // in the list.
    select({"Font 01", "Font 03"});

    bool shownDuringJob = false;
    // Starts true and can only turn false, so a case without a message passes the check below.
    bool hiddenAtMessage = true;
    // The answerer in place is kept and called from the new one, so messages are still recorded
    // and answered as before.
    const tp::MessageAnswerer recording = tp::messageAnswerer();
    tp::setMessageAnswerer([&](const tp::MessageRecord& r) {
      hiddenAtMessage = hiddenAtMessage && !dialog->isVisible();
      return recording(r);
    });
    // cmdPrintClick returns only after the job is over and the dialog hidden, so the dialog's
    // visibility has to be sampled from a signal sent during the job.
    QMetaObject::Connection watch = QObject::connect(dialog.get(), &TfrmPrinting::Progress, [&] {
      shownDuringJob = shownDuringJob || dialog->isVisible();
    });
    f.cmdPrintClick();
    // Both lambdas refer to locals of this round, so they are taken out before those locals go.
    QObject::disconnect(watch);
    tp::setMessageAnswerer(recording);

    EXPECT_EQ(documents(), c.documents);
    EXPECT_EQ(messageTexts(), c.messages);
    for (const auto& m : tpt::messages().shown) EXPECT_EQ(m.type, tp::TMsgDlgType::mtError);
    EXPECT_EQ(progress, c.progress);
    EXPECT_TRUE(hiddenAtMessage);  // the dialog goes before the message
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(tp::Printer().Printing());
    EXPECT_FALSE(tp::Printer().InJob());
    EXPECT_FALSE(f.PrintJobRunning());
    // Only a job that prints reports progress; with no option ticked, shownDuringJob would rightly
    // stay false.
    if (c.sample) {
      EXPECT_TRUE(shownDuringJob);
      EXPECT_EQ(dialog->lblSelected->text(), "Fonts Selected: 2");
      EXPECT_EQ(tp::Printer().GetDeviceCaps(tp::LOGPIXELSX), 300);
      EXPECT_EQ(tp::Printer().GetDeviceCaps(tp::LOGPIXELSY), 300);
    }
  }
}

TEST_F(PrintJobTest, StyleSuffixFollowsBoldAndItalic) {
  TfrmMain& f = startPrinting(numberedFonts(1));
  f.chkSample->setChecked(true);
  select({"Font 01"});
  const struct {
    bool bold, italic;
    const char* suffix;
  } cases[] = {{true, true, " - Bold Italic"},
               {true, false, " - Bold"},
               {false, true, " - Italic"},
               {false, false, ""}};
  // The cases share one window, so each sets both boxes. The last one shows that the suffix
  // becomes empty again after styles were used.
  for (const auto& c : cases) {
    f.chkBold->setChecked(c.bold);
    f.chkItalic->setChecked(c.italic);
    EXPECT_EQ(f.TakePrintJob().StyleSuffix, c.suffix);
    f.cmdPrintClick();
  }
}

TEST_F(PrintJobTest, TheJobPrintsWhatTheWindowAskedForWhenItStarted) {
  // Every sheet, two fonts; what the window then says is changed while the first sheet
  // runs: the job goes on as it began, to the pixel.
  TfrmMain& f = startPrinting(numberedFonts(3));
  for (QCheckBox* b : {f.chkSample, f.chkCharChart, f.chkFullPage, f.chkPara}) b->setChecked(true);
  f.chkBold->setChecked(true);
  select({"Font 01", "Font 03"});
  // The first run gives the trace to compare with. The second starts from the same settings and
  // differs only in what is changed during it.
  f.cmdPrintClick();
  const QStringList unchanged = trace;
  // Makes sure that the reference covers every sheet; two equal but short traces would prove
  // little.
  ASSERT_EQ(documents(), "begin end begin end begin end begin end begin end begin end begin end");

  trace.clear();
  // This text comes after the first font of the first sheet, so the chart, full page and
  // paragraphs sheets all start after the changes. A setting read late from the window would show
  // in the trace.
  QObject::connect(dialog.get(), &TfrmPrinting::Progress, [&](const QString& t) {
    if (t != "Samples Printed: 1") return;
    f.chkBold->setChecked(false);
    f.chkItalic->setChecked(true);
    f.chkCharChart->setChecked(false);
    f.spnSampleSize->setValue(30);
    f.txtTitle->setText("Changed");
    f.txtSample->setText("Changed");
    f.txt24Pt->setText("Changed");
    f.txtPara->setPlainText("Changed");
    f.chkPara10->setChecked(false);
    f.chkPara7->setChecked(true);
    f.HeadingFontName = "Font 02";
  });
  f.cmdPrintClick();
  // Compares every recorded line, not just the document steps.
  EXPECT_EQ(trace, unchanged);
}

TEST_F(PrintJobTest, CancelDiscardsThePageUnderWayAndStopsTheJob) {
  TfrmMain& f = startPrinting(numberedFonts(15));
  // Fifteen fonts need two sample pages, so there is a finished page to keep when the cancel
  // comes.
  f.chkSample->setChecked(true);
  f.chkCharChart->setChecked(true);
  selectNumbered(15);
  // The click is handled while the 13th font is under way: it is still printed, then
  // its page (the second) goes; the first stays; nothing follows.
  QObject::connect(dialog.get(), &TfrmPrinting::Progress, [&](const QString& t) {
    if (t == "Samples Printed: 13") dialog->cmdCancel->click();
  });
  f.cmdPrintClick();
  EXPECT_EQ(documents(), "begin end begin abort");
  EXPECT_EQ(progress.last(), "Samples Printed: 13");
  EXPECT_TRUE(f.PrintCancelled);  // stays set until the next job
  const auto p = pages();
  // The trace still holds what was drawn on the discarded page, so it counts two pages where the
  // PDF file has one.
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[1].back().f[4], "Font 13");
  EXPECT_EQ(pdfPages(fileBytes(pdfPath)), 1);
  EXPECT_FALSE(dialog->isVisible());

  // The next job starts afresh.
  trace.clear();
  // With no receiver given, this drops every connection to the signal, whoever made it.
  QObject::disconnect(dialog.get(), &TfrmPrinting::Progress, nullptr, nullptr);
  selectNumbered(1);
  f.cmdPrintClick();
  EXPECT_FALSE(f.PrintCancelled);
  EXPECT_EQ(documents(), "begin end begin end");  // the sample page, then the chart
}

TEST_F(PrintJobTest, CancelOnTheFirstPageLeavesAnExistingFileAlone) {
  TfrmMain& f = startPrinting(numberedFonts(3));
  {
    // The inner block closes the file, and so writes it out, before the job starts.
    QFile old(pdfPath);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the old file");
  }
  f.chkSample->setChecked(true);
  selectNumbered(3);
  // The first font is on the first page, so the cancel comes before any page has ended.
  QObject::connect(dialog.get(), &TfrmPrinting::Progress, [&](const QString& t) {
    if (t == "Samples Printed: 1") dialog->cmdCancel->click();
  });
  f.cmdPrintClick();
  EXPECT_EQ(documents(), "begin abort");
  EXPECT_EQ(fileBytes(pdfPath), "the old file");  // a job without a page writes nothing
}

TEST_F(PrintJobTest, WhileAJobRunsWhatItReadsIsLockedAndCancelStaysLive) {
  TfrmMain& f = startPrinting(numberedFonts(3));
  f.chkSample->setChecked(true);
  selectNumbered(3);
  // The checks sit in a handler that might never run; this flag makes the test fail in that case.
  bool checked = false;
  QObject::connect(dialog.get(), &TfrmPrinting::Progress, [&](const QString& t) {
    if (t != "Samples Printed: 2") return;
    checked = true;
    EXPECT_TRUE(f.PrintJobRunning());
    EXPECT_FALSE(f.cmdPrint->isEnabled());
    EXPECT_FALSE(f.cmdPrintSetup->isEnabled());
    EXPECT_FALSE(f.cmdSelectAll->isEnabled());
    EXPECT_FALSE(f.lstFonts->isEnabled());
    // The main tab alone stays enabled during the job.
    for (int i = 0; i < f.PageControl1->count(); ++i)
      EXPECT_EQ(f.PageControl1->isTabEnabled(i), f.PageControl1->widget(i) == f.tabMain) << i;
    EXPECT_TRUE(dialog->cmdCancel->isEnabled());
    // A second Print or Print Setup does nothing.
    const QStringList before = trace;
    f.cmdPrintClick();
    f.cmdPrintSetupClick();
    EXPECT_EQ(trace, before);
  });
  // QApplication::focusWidget() is null unless a window of the program is active, so the window is
  // activated before the focus is set and checked.
  QApplication::setActiveWindow(&f);
  f.cmdPrint->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), f.cmdPrint);
  f.cmdPrintClick();
  ASSERT_TRUE(checked);
  // The focus goes back to Print, not to the box it moved on to while Print was locked.
  EXPECT_EQ(f.focusWidget(), f.cmdPrint);
  EXPECT_FALSE(f.PrintJobRunning());
  EXPECT_TRUE(f.cmdPrint->isEnabled());
  EXPECT_TRUE(f.cmdPrintSetup->isEnabled());
  EXPECT_TRUE(f.lstFonts->isEnabled());
  for (int i = 0; i < f.PageControl1->count(); ++i) EXPECT_TRUE(f.PageControl1->isTabEnabled(i));
  EXPECT_EQ(documents(), "begin end");
}

TEST_F(PrintJobTest, ClosingTheWindowDuringAJobCancelsItAndClosesAfterwards) {
  TfrmMain& f = startPrinting(numberedFonts(3));
  f.chkSample->setChecked(true);
  selectNumbered(3);
  // Has to be noted inside the handler, since the window is closed by the time cmdPrintClick
  // returns.
  bool stillOpen = false;
  QObject::connect(dialog.get(), &TfrmPrinting::Progress, [&](const QString& t) {
    if (t != "Samples Printed: 1") return;
    // During a job, close() only asks for the cancel: the window stays visible, the open page is
    // aborted, and the window closes once the job has ended.
    f.close();
    stillOpen = f.isVisible();
  });
  f.cmdPrintClick();
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(documents(), "begin abort");
  EXPECT_FALSE(f.isVisible());
  EXPECT_FALSE(tp::Printer().InJob());
}

TEST_F(PrintJobTest, AFileThatCannotBeWrittenIsOneMessageAndNothingStarts) {
  // Two ways for the file to be unwritable: its folder does not exist, or the path is itself a
  // folder.
  for (const QString& target :
       {tpt::freshFolder("gone") + "no/such/folder/out.pdf", tpt::freshFolder("dir")}) {
    SCOPED_TRACE(target.toStdString());
    TfrmMain& f = startPrinting(numberedFonts(2));
    tpt::messages().clear();
    tp::Printer().Pdf().file = target;
    f.chkSample->setChecked(true);
    selectNumbered(2);
    f.cmdPrintClick();
    ASSERT_EQ(tpt::messages().shown.size(), 1u);
    EXPECT_EQ(tpt::messages().shown[0].type, tp::TMsgDlgType::mtError);
    EXPECT_TRUE(tpt::messages().shown[0].text.contains(target));
    EXPECT_TRUE(tpt::messages().shown[0].text.startsWith("The PDF file "));
    // The window keeps the text of the message it showed in PrintJobError.
    EXPECT_EQ(f.PrintJobError, tpt::messages().shown[0].text);
    EXPECT_FALSE(tp::Printer().Printing());
    EXPECT_FALSE(tp::Printer().InJob());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(f.cmdPrint->isEnabled());
  }
}

TEST_F(PrintJobTest, AnErrorPartWayAbortsTheOpenDocumentAndKeepsTheOldFile) {
  TfrmMain& f = startPrinting(numberedFonts(15));
  {
    QFile old(pdfPath);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the old file");
  }
  // The second document cannot be opened.
  int begins = 0;
  // Records each line before it may throw, so the failed second begin is in the trace, followed by
  // the abort. The counter goes up only on begin lines, as the && tests the text first.
  tp::TraceWriter failing([&](const QString& line) {
    trace << line;
    if (line == "begin" && ++begins == 2) throw tp::Exception("The printer Test cannot print: out of paper");
  });
  tp::Printer().setTrace(&failing);
  f.chkSample->setChecked(true);
  selectNumbered(15);
  f.cmdPrintClick();
  // The failing writer is a local, and the next job must not run through it, so the fixture's
  // writer is put back at once.
  tp::Printer().setTrace(writer.get());
  EXPECT_EQ(documents(), "begin end begin abort");
  ASSERT_EQ(tpt::messages().shown.size(), 1u);
  EXPECT_EQ(tpt::messages().shown[0].text, "The printer Test cannot print: out of paper");
  // The first document had ended, yet the file is untouched: ended pages reach it only when the
  // whole job succeeds.
  EXPECT_EQ(fileBytes(pdfPath), "the old file");
  EXPECT_FALSE(tp::Printer().Printing());
  EXPECT_FALSE(tp::Printer().InJob());
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(f.cmdPrint->isEnabled());
  EXPECT_TRUE(f.lstFonts->isEnabled());

  // The program goes on: the next job prints.
  trace.clear();
  f.cmdPrintClick();
  EXPECT_EQ(documents(), "begin end begin end");
  EXPECT_EQ(pdfPages(fileBytes(pdfPath)), 2);
  // A job that succeeds clears the error of the one before.
  EXPECT_TRUE(f.PrintJobError.isEmpty());
}

TEST_F(PrintJobTest, PdfFileIsReplacedOnlyWhenTheJobEnds) {
  TfrmMain& f = startPrinting(numberedFonts(15));
  {
    QFile old(pdfPath);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the old file");
  }
  f.chkSample->setChecked(true);
  selectNumbered(15);
  // The file as it stood in the middle of the job, read after one page was complete.
  QByteArray during;
  QObject::connect(dialog.get(), &TfrmPrinting::Progress, [&](const QString& t) {
    if (t == "Samples Printed: 14") during = fileBytes(pdfPath);  // after the first page ended
  });
  f.cmdPrintClick();
  EXPECT_EQ(during, "the old file");
  const QByteArray pdf = fileBytes(pdfPath);
  ASSERT_TRUE(pdf.startsWith("%PDF-"));
  EXPECT_EQ(pdfPages(pdf), 2);
  EXPECT_TRUE(pdf.contains("/FontFile2"));  // the fonts go with the text
  // The test sets no paper, so the width of either Letter or A4 is accepted.
  EXPECT_TRUE(pdf.contains("/MediaBox [0 0 612") || pdf.contains("/MediaBox [0 0 595"));
}

TEST_F(PrintJobTest, PaperOfThePdfPrinter) {
  for (auto paper : {tp::TPaper::A4, tp::TPaper::Letter}) {
    TfrmMain& f = startPrinting(numberedFonts(1));
    tp::Printer().Pdf().paper = paper;
    f.chkSample->setChecked(true);
    selectNumbered(1);
    f.cmdPrintClick();
    // The box is in points, 72 to the inch. Letter is 8.5 by 11 inches, so 612 by 792; A4 comes to
    // about 595.28 by 841.89 and is expected in whole points.
    const QByteArray box = paper == tp::TPaper::A4 ? "/MediaBox [0 0 595.000000 842.000000]"
                                                   : "/MediaBox [0 0 612.000000 792.000000]";
    EXPECT_TRUE(fileBytes(pdfPath).contains(box)) << box.constData();
  }
}

TEST(PdfSetup, DefaultsFromTheSystem) {
  // The environment belongs to the whole process, so HOME is kept here and put back at the end.
  const QByteArray home = qgetenv("HOME");
  const QString folder = tpt::freshFolder("setup-home");
  qputenv("HOME", folder.toUtf8());
  qputenv("PAPERSIZE", "a4");
  tp::PdfSetup s = tp::PdfSetup::defaults();
  EXPECT_EQ(s.ppiX, 600);
  EXPECT_EQ(s.ppiY, 600);
  EXPECT_EQ(s.paper, tp::TPaper::A4);
  EXPECT_EQ(s.file, folder + "typarium.pdf");  // no documents folder: the home folder
  // The folder's existence alone moves the default file there; HOME stays the same.
  QDir().mkpath(folder + "Documents");
  qputenv("PAPERSIZE", "letter");
  s = tp::PdfSetup::defaults();
  EXPECT_EQ(s.file, folder + "Documents/typarium.pdf");
  EXPECT_EQ(s.paper, tp::TPaper::Letter);
  // With PAPERSIZE gone, the file named by PAPERCONF decides the paper.
  qunsetenv("PAPERSIZE");
  const QString conf = folder + "papersize";
  QFile f(conf);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The comment line must be skipped, and the name is in capitals here where PAPERSIZE had it in
  // small letters.
  f.write("# the paper\nA4\n");
  f.close();
  qputenv("PAPERCONF", conf.toUtf8());
  EXPECT_EQ(tp::PdfSetup::systemPaper(), tp::TPaper::A4);
  // A PAPERCONF that names no existing file gives Letter, as does the name "legal" below.
  qputenv("PAPERCONF", (folder + "none").toUtf8());
  EXPECT_EQ(tp::PdfSetup::systemPaper(), tp::TPaper::Letter);
  EXPECT_EQ(tp::PdfSetup::paperFromName("legal"), tp::TPaper::Letter);
  qunsetenv("PAPERCONF");
  qputenv("HOME", home);
}

TEST_F(PrintJobTest, PrintSetupKeepsTheListUnlessAnotherPrinterIsChosen) {
  const QString ppd = tpt::freshFolder("ppd") + "laser.ppd";
  {
    QFile f(ppd);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One font line, with a name that the first printer's list is not expected to share.
    f.write("*Font AvantGarde-Book: Standard \"(1)\" Standard ROM\n");
  }
  // Index 0 is the PDF printer, index 1 the laser. This calls start, so the output file and the
  // trace writer are set by hand below.
  TfrmMain& f = start(numberedFonts(3), true, {pdfPrinter(), tp::PrinterInfo{"laser", false, ppd}});
  tp::Printer().Pdf().file = pdfPath;
  tp::Printer().setTrace(writer.get());
  select({"Font 02", "Font 03"});
  // The lambda is called on the spot, which lets the list be const.
  const QStringList before = [&] {
    QStringList l;
    for (int i = 0; i < f.lstFonts->Count(); ++i) l << f.lstFonts->Item(i);
    return l;
  }();

  // Cancelled: nothing changes.
  std::vector<tp::PrinterInfo> shown;
  tp::setPrinterSetupAnswerer([&](const std::vector<tp::PrinterInfo>& printers, tp::PrinterSetupChoice& c) {
    shown = printers;
    // The choice is filled in although the answer is false, to show that a cancelled setup ignores
    // it.
    c.printerIndex = 1;
    return false;
  });
  f.cmdPrintSetupClick();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(tp::Printer().PrinterIndex(), 0);
  EXPECT_EQ(f.SelectedCount, 2);

  // The same printer with another resolution and paper: the list and selection stay,
  // and the next job prints at the new resolution.
  tp::setPrinterSetupAnswerer([](const std::vector<tp::PrinterInfo>&, tp::PrinterSetupChoice& c) {
    c.pdf.ppiX = 300;
    // The value ends up as 2400. The horizontal 300 is kept as it is, so the two directions are
    // handled apart.
    c.pdf.ppiY = 9999;  // brought into range
    c.pdf.paper = tp::TPaper::A4;
    return true;
  });
  f.cmdPrintSetupClick();
  EXPECT_EQ(f.SelectedCount, 2);
  EXPECT_TRUE(f.lstFonts->Selected(indexOf("Font 02")));
  EXPECT_TRUE(f.lstFonts->Selected(indexOf("Font 03")));
  EXPECT_EQ(tp::Printer().Pdf().ppiX, 300);
  EXPECT_EQ(tp::Printer().Pdf().ppiY, 2400);
  f.chkSample->setChecked(true);
  f.cmdPrintClick();
  // Read after a job, so this checks that the new resolution reached the printer and not just the
  // setup record.
  EXPECT_EQ(tp::Printer().GetDeviceCaps(tp::LOGPIXELSX), 300);
  EXPECT_EQ(tp::Printer().GetDeviceCaps(tp::LOGPIXELSY), 2400);

  // Another printer: the list is that printer's, its first entry alone selected.
  tp::setPrinterSetupAnswerer([](const std::vector<tp::PrinterInfo>&, tp::PrinterSetupChoice& c) {
    c.printerIndex = 1;
    return true;
  });
  f.cmdPrintSetupClick();
  EXPECT_EQ(tp::Printer().PrinterIndex(), 1);
  QStringList after;
  for (int i = 0; i < f.lstFonts->Count(); ++i) after << f.lstFonts->Item(i);
  // The fonts now come from the laser's own file: the one it names is in the list, and Helvetica,
  // which it does not name, is not.
  EXPECT_NE(after, before);
  EXPECT_TRUE(after.contains("AvantGarde-Book"));
  EXPECT_FALSE(after.contains("Helvetica"));
  // The two fonts selected before are dropped along with the old list.
  EXPECT_EQ(f.SelectedCount, 1);
  EXPECT_TRUE(f.lstFonts->Selected(0));
  EXPECT_EQ(f.FontCount, after.size());
}

}  // namespace
