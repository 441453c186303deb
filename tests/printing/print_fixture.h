#pragma once
// A main window over a font list of the test's choosing, printing on the PDF printer into
// a private file, with every call of the printouts on the printer traced.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include "../mainform/mainform_fixture.h"
#include "platform/errors.h"
#include "platform/printer.h"
#include "platform/round.h"
#include "app/printcli.h"
#include "printwindows/printmsg.h"

// One line of the trace, split into its fields.
struct TraceLine {
  QStringList f;
  QString kind() const { return f.value(0); }
  int num(int i) const { return f.value(i).toInt(); }
  QString text() const { return f.value(7); }  // of a text line
};

class PrintTest : public MainFormTest {
protected:
  QStringList trace;
  std::unique_ptr<tp::TraceWriter> writer;
  std::unique_ptr<TfrmPrinting> dialog;
  QStringList progress;  // every progress text, in order
  QString pdfPath;

  void SetUp() override {
    MainFormTest::SetUp();
    tp::destroyPrinter();  // a printer with the default setup for every test
    dialog = std::make_unique<TfrmPrinting>();
    QObject::connect(dialog.get(), &TfrmPrinting::Progress, [this](const QString& t) { progress << t; });
    writer = std::make_unique<tp::TraceWriter>([this](const QString& line) { trace << line; });
    pdfPath = tpt::freshFolder("pdf") + "out.pdf";
  }
  void TearDown() override {
    tp::Printer().setTrace(nullptr);
    MainFormTest::TearDown();
    dialog.reset();
    tp::destroyPrinter();
  }

  // n fonts named "Font 01" .. in a list of their own (the PDF printer adds its five).
  static std::unique_ptr<FakeFonts> numberedFonts(int n) {
    auto f = std::make_unique<FakeFonts>();
    for (int i = 1; i <= n; ++i) f->add(QString::asprintf("Font %02d", i), {trueType("Regular")});
    return f;
  }

  // Starts the window and sets the PDF printer to the resolution.
  TfrmMain& startPrinting(std::unique_ptr<tp::FontSource> fonts, int ppiX = 300, int ppiY = 300) {
    TfrmMain& f = start(std::move(fonts));
    tp::TPrinter& p = tp::Printer();
    p.Pdf().file = pdfPath;
    p.Pdf().ppiX = ppiX;
    p.Pdf().ppiY = ppiY;
    p.setTrace(writer.get());
    return f;
  }

  // Selects the named entries alone, as clicks would, and keeps SelectedCount.
  void select(const QStringList& faces) {
    for (int i = 0; i < form->lstFonts->Count(); ++i)
      form->lstFonts->SetSelected(i, faces.contains(form->lstFonts->Item(i)));
    form->lstFontsClick();
  }
  void selectNumbered(int n) {
    QStringList faces;
    for (int i = 1; i <= n; ++i) faces << QString::asprintf("Font %02d", i);
    select(faces);
  }

  std::vector<TraceLine> lines() const {
    std::vector<TraceLine> out;
    for (const QString& l : trace) out.push_back(TraceLine{l.split(u'\t')});
    return out;
  }
  // begin, end and abort alone, joined by blanks.
  QString documents() const {
    QStringList d;
    for (const QString& l : trace)
      if (l == "begin" || l == "end" || l == "abort") d << l;
    return d.join(u' ');
  }
  // The documents, each as the trace lines between its begin and its end or abort.
  std::vector<std::vector<TraceLine>> pages() const {
    std::vector<std::vector<TraceLine>> out;
    for (const TraceLine& l : lines()) {
      if (l.kind() == "begin")
        out.emplace_back();
      else if (l.kind() != "end" && l.kind() != "abort" && !out.empty())
        out.back().push_back(l);
    }
    return out;
  }

  // typarium --print with these arguments: its exit status, what it wrote in out and err.
  static int runPrint(const QStringList& args, QString& out, QString& err) {
    out.clear();
    err.clear();
    QTextStream o(&out), e(&err);
    const int rc = runPrintCommand(args, o, e);
    o.flush();
    e.flush();
    return rc;
  }

  static QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static int pdfPages(const QByteArray& pdf) {
    return int(QString::fromLatin1(pdf).count(QRegularExpression("/Type\\s*/Page[^s]")));
  }
};
