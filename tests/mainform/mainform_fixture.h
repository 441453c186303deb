#pragma once
// A main window started in a private program folder, over a font system and printer that
// the test chooses.
#include <gtest/gtest.h>

#include <QFile>
#include <QListWidget>
#include <QStringList>
#include <QTest>
#include <memory>

#include "mainform/mainform.h"
#include "platform/appdir.h"
#include "platform/fonts.h"
#include "platform/printer.h"
#include "testenv.h"

using FakeFonts = tp::ListFontSource;

inline tp::FamilyFont font(const char* style, uint8_t pitchAndFamily, uint8_t charSet = tp::ANSI_CHARSET) {
  tp::FamilyFont f;
  f.style = QString::fromLatin1(style);
  f.pitchAndFamily = pitchAndFamily;
  f.charSet = charSet;
  return f;
}
inline tp::FamilyFont trueType(const char* style, uint8_t charSet = tp::ANSI_CHARSET) {
  return font(style, tp::TMPF_TRUETYPE, charSet);
}

// Alpha Sans: the four usual TrueType styles; Beta Serif: one style the list leaves out;
// Gamma Mono: Type 1; Symbolic: a symbol font. The PDF printer adds its five resident fonts.
inline std::unique_ptr<FakeFonts> standardFonts() {
  auto f = std::make_unique<FakeFonts>();
  f->add("Alpha Sans", {trueType("Regular"), trueType("Bold"), trueType("Italic"), trueType("Bold Italic")});
  f->add("Beta Serif", {trueType("Semi-Bold")});
  f->add("Gamma Mono", {font("Regular", tp::TMPF_VECTOR)});
  f->add("Symbolic", {trueType("Regular", tp::SYMBOL_CHARSET)});
  return f;
}

inline tp::PrinterInfo pdfPrinter() {
  tp::PrinterInfo p;
  p.name = tp::TPrinter::pdfPrinterName();
  p.isPdf = true;
  return p;
}

class MainFormTest : public ::testing::Test {
protected:
  QString programFolder;
  std::unique_ptr<TfrmMain> form;

  void SetUp() override {
    programFolder = tpt::freshFolder("program");
    tp::setProgramFolderForTesting(programFolder);
    tpt::messages().clear();
  }
  void TearDown() override {
    form.reset();
    tp::setFontSource(nullptr);
    tpt::messages().clear();
  }

  // Creates the main window (FormCreate) and, unless told not to, shows it (FormShow).
  TfrmMain& start(std::unique_ptr<tp::FontSource> fonts = standardFonts(), bool show = true,
                  std::vector<tp::PrinterInfo> printers = {pdfPrinter()}) {
    tp::setFontSource(std::move(fonts));
    tp::Printer().setPrintersForTesting(std::move(printers), 0);
    form = std::make_unique<TfrmMain>();
    if (show) form->show();
    return *form;
  }
  void restart() {
    form.reset();
    form = std::make_unique<TfrmMain>();
    form->show();
  }

  QString iniPath() const { return programFolder + "TYPARIUM.INI"; }
  QByteArray iniBytes() const {
    QFile f(iniPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void writeIni(const QByteArray& bytes) const {
    QFile f(iniPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  int indexOf(const QString& face) const {
    for (int i = 0; i < form->lstFonts->Count(); ++i)
      if (form->lstFonts->Item(i) == face) return i;
    return -1;
  }
  // The user clicks an entry (plain click, or with Ctrl).
  void clickFont(const QString& face, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    const int i = indexOf(face);
    ASSERT_GE(i, 0) << face.toStdString();
    QListWidgetItem* item = form->lstFonts->item(i);
    form->lstFonts->scrollToItem(item);
    QTest::mouseClick(form->lstFonts->viewport(), Qt::LeftButton, mods,
                      form->lstFonts->visualItemRect(item).center());
  }
};
