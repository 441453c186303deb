// The printer object: its printers without a CUPS server, and the fonts each printer
// offers (the system's scalable families plus its resident fonts).
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <cstring>
#include <utility>

#include "mainform/catalogue.h"
#include "platform/fonts.h"
#include "platform/printer.h"
#include "testenv.h"

namespace {

using tp::PrinterInfo;
using tp::TPrinter;

const QStringList kPdfFonts = {"Courier", "Helvetica", "Times", "Symbol", "ZapfDingbats"};

class PrinterTest : public ::testing::Test {
protected:
  void SetUp() override { tp::setFontSource(nullptr); }
  void TearDown() override { tp::setFontSource(nullptr); }

  static void useFonts(const QStringList& scalable) {
    auto list = std::make_unique<tp::ListFontSource>();
    list->screen = list->scalable = scalable;
    tp::setFontSource(std::move(list));
  }
};

// The test environment points CUPS at a socket where no server listens.
TEST_F(PrinterTest, WithoutCupsThePdfPrinterIsTheOnlyAndCurrentOne) {
  TPrinter& printer = tp::Printer();
  ASSERT_EQ(printer.Printers().size(), 1u);
  EXPECT_TRUE(printer.Printers()[0].isPdf);
  EXPECT_EQ(printer.Printers()[0].name, TPrinter::pdfPrinterName());
  EXPECT_EQ(printer.PrinterIndex(), 0);
  EXPECT_TRUE(printer.Current().isPdf);
}

TEST_F(PrinterTest, PdfPrinterOffersEveryScalableFamilyAndTheStandardPdfFontsOnce) {
  TPrinter printer;
  const QStringList fonts = catalogue::PrinterFonts(printer);
  const QStringList scalable = tp::fontSource().scalableFaceNames();
  QSet<QString> seen;
  for (const QString& f : fonts) {
    EXPECT_FALSE(seen.contains(f.toCaseFolded())) << "twice: " << f.toStdString();
    seen.insert(f.toCaseFolded());
  }
  for (const QString& f : scalable + kPdfFonts) EXPECT_TRUE(fonts.contains(f)) << f.toStdString();
  EXPECT_EQ(fonts.size(), seen.size());
  // With the URW fonts, fontconfig draws "Helvetica" with Nimbus Sans, but no font is
  // named so: it is a font of the printer alone.
  const QStringList screen = tp::ScreenFonts();
  EXPECT_FALSE(screen.contains("Helvetica", Qt::CaseInsensitive));
  EXPECT_FALSE(screen.contains("ZapfDingbats", Qt::CaseInsensitive));
}

TEST_F(PrinterTest, ResidentFontsJoinTheSystemFamiliesWithoutRepeatingAName) {
  useFonts({"Arial", "courier", "Times New Roman"});
  TPrinter printer;
  EXPECT_EQ(catalogue::PrinterFonts(printer), (QStringList{"Arial", "courier", "Times New Roman", "Helvetica", "Times",
                                          "Symbol", "ZapfDingbats"}));
}

// A print server that is not there, or listens and never answers, holds up neither the
// printer list nor the font list: the PDF printer alone, and a queue's list without
// resident fonts.
TEST_F(PrinterTest, PrintServerThatDoesNotAnswerGivesNoQueuesAndNoResidentFonts) {
  // A short private folder: a socket's path holds at most 107 bytes, and the build tree may
  // be deep.
  QTemporaryDir shortFolder(QStringLiteral("/tmp/typarium-mute-XXXXXX"));
  ASSERT_TRUE(shortFolder.isValid());
  const QString folder = shortFolder.path() + '/';
  // Listens, so every connection is taken, but never accepts one nor answers.
  const QByteArray mutePath = QFile::encodeName(folder + "mute.sock");
  const int mute = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(mute, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  ASSERT_LT(size_t(mutePath.size()), sizeof addr.sun_path);
  std::memcpy(addr.sun_path, mutePath.constData(), size_t(mutePath.size()));
  ASSERT_EQ(bind(mute, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(listen(mute, 64), 0);

  const QByteArray savedServer = qgetenv("CUPS_SERVER");
  const std::pair<const char*, QByteArray> servers[] = {
      {"nobody listens", QFile::encodeName(folder + "nobody.sock")},
      {"listens and never answers", mutePath},
  };
  useFonts({"Liberation Sans", "Times"});
  for (const auto& [what, server] : servers) {
    SCOPED_TRACE(what);
    qputenv("CUPS_SERVER", server);
    TPrinter printer;
    ASSERT_EQ(printer.Printers().size(), 1u);
    EXPECT_TRUE(printer.Current().isPdf);
    printer.setPrintersForTesting({PrinterInfo{"laser", false, QString()}}, 0);
    EXPECT_EQ(catalogue::PrinterFonts(printer), (QStringList{"Liberation Sans", "Times"}));
  }
  qputenv("CUPS_SERVER", savedServer);
  close(mute);  // the connections waiting on it end, and with them the threads that asked
}

TEST(PpdFonts, FontLinesGiveTheirPostScriptNames) {
  const QByteArray ppd =
      "*PPD-Adobe: \"4.3\"\r\n"
      "*% *Font Commented: Standard \"(001.000)\" Standard ROM\r\n"
      "*DefaultFont: Courier\r\n"
      "*Font AvantGarde-Book: Standard \"(001.006S)\" Standard ROM\r\n"
      "*Font Courier-BoldOblique: Standard \"(002.004S)\" Standard ROM\n"
      "*FontFoo Bar: x\n"
      "*Font\tSymbol: Special \"(001.007S)\" Special ROM\r"
      "*Font ZapfChancery-MediumItalic/Zapf Chancery: Standard \"(001.007S)\" Standard Disk\n"
      "*Font NoColon\n"
      "*Font   Times-Roman  : Standard \"(001.007S)\" Standard ROM";
  EXPECT_EQ(TPrinter::ppdFonts(ppd), (QStringList{"AvantGarde-Book", "Courier-BoldOblique", "Symbol",
                                                  "ZapfChancery-MediumItalic", "Times-Roman"}));
  EXPECT_TRUE(TPrinter::ppdFonts("").isEmpty());
}

TEST_F(PrinterTest, ChoosingAnotherPrinterRebuildsTheFontList) {
  useFonts({"Liberation Sans", "Times"});
  const QString ppdPath = tpt::freshFolder("ppd") + "queue.ppd";
  auto writePpd = [&](const QByteArray& text) {
    QFile f(ppdPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  };
  writePpd(
      "*Font Times: Standard \"(1)\" Standard ROM\n*Font AvantGarde-Demi: Standard \"(1)\" Standard ROM\n");

  TPrinter printer;
  printer.setPrintersForTesting({PrinterInfo{"laser", false, ppdPath}}, 0);
  ASSERT_EQ(printer.Printers().size(), 2u);  // the PDF printer joins the list
  EXPECT_TRUE(printer.Printers()[1].isPdf);
  const QStringList laserFonts = {"Liberation Sans", "Times", "AvantGarde-Demi"};
  EXPECT_EQ(catalogue::PrinterFonts(printer), laserFonts);

  // The list is kept while the printer stays.
  writePpd("*Font Optima: Standard \"(1)\" Standard ROM\n");
  printer.SetPrinterIndex(0);
  printer.SetPrinterIndex(7);  // no such printer: nothing changes
  EXPECT_EQ(printer.PrinterIndex(), 0);
  EXPECT_EQ(catalogue::PrinterFonts(printer), laserFonts);

  printer.SetPrinterIndex(1);
  EXPECT_EQ(catalogue::PrinterFonts(printer),
            (QStringList{"Liberation Sans", "Times", "Courier", "Helvetica", "Symbol", "ZapfDingbats"}));
  printer.SetPrinterIndex(0);
  EXPECT_EQ(catalogue::PrinterFonts(printer), (QStringList{"Liberation Sans", "Times", "Optima"}));
}

}  // namespace
