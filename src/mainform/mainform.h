#pragma once
// The main window: its controls, the state it shares with every tab, and the handlers of
// the catalogue, the Main tab and the settings file. The handlers of the other tabs are
// members too, defined in their own folders.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <array>
#include <cstdint>

#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/memo.h"
#include "platform/pagecontrol.h"

class QAction;
class QFrame;
class QMenu;

// A panel: a frame with an optional caption drawn in its middle.
class TPanel : public QLabel {
  Q_OBJECT
public:
  explicit TPanel(QWidget* parent = nullptr);
};

struct TParagraphSize {
  bool Checked = false;
  float Size = 0;
};

// Returns a copy of the first value when the condition holds, else of the second.
template <typename T>
T IIf(bool condition, const T& a, const T& b) {
  return condition ? a : b;
}

class TfrmMain : public QMainWindow {
  Q_OBJECT
public:
  TfrmMain();
  ~TfrmMain() override;

  // --- Shared state of the window (lives for the whole run) ---
  QString AppDir;       // the program's folder, with a trailing '/'
  QString FontsFolder;  // the user's font folder, with a trailing '/'
  int FontCount = 0;
  QStringList ScreenFonts;
  QString CurrentFontName;
  bool NoScreenFont = false;
  QString FontTypeText;
  int SelectedCount = 0;
  QString HeadingFontName;
  std::array<QString, 3> SampleLines;
  QString StyleSuffix;
  int32_t PrinterPpiX = 0;
  int32_t PrinterPpiY = 0;
  bool PrintCancelled = false;
  std::array<TParagraphSize, 13> ParagraphSizes;
  int PageScrollStep = 0;
  QString PreviewFolder;
  bool PreviewLoading = false;
  QString PreviewFontFile;

  // --- Window events ---
  void FormCreate();
  void FormShow();
  void FormClose();

  // --- Preview/Install tab: the font file the program is opened with ---
  // Shows the folder of the font file at `path` (a full path) on the Preview/Install tab,
  // as when the program is opened with that file.
  void OpenFontFile(const QString& path);

  // --- Menu ---
  void Exit1Click();
  void UsingTyparium1Click();
  void About1Click();

  // --- Font catalogue ---
  void FillFontList();
  bool IsScreenFont(const QString& faceName) const;
  int StyleEnumProc(const tp::ENUMLOGFONT& elf, const tp::NEWTEXTMETRIC& ntm, int fontType, intptr_t data);

  // --- Main tab ---
  void lstFontsClick();
  void chkSampleBoldClick();
  void chkSampleItalicClick();
  void spnPointSizeChange();
  void cmdSelectAllClick();

  // --- Settings file ---
  QString SettingsFileName();  // full path of TYPARIUM.INI
  void WriteDefaultSettings();
  void ShowDefaultSampleTexts();  // the defaults in the boxes, when no file could be written
  void LoadSampleTexts();
  void SaveSampleTexts();
  void cmdSaveTextClick();
  void cmdHeadingFontClick();

  // --- Printing (src/printing/) ---
  void cmdPrintClick();
  void cmdPrintSetupClick();
  // The page heading of the chart, full page and paragraphs sheets.
  void PrintPageHeading(tp::TCanvas& Canvas, const QString& text);
  // The four printouts, each on the printer's canvas, run by the job in this order:
  void PrintSampleText(tp::TCanvas& Canvas);
  void PrintSampleHeader(tp::TCanvas& Canvas, double v, int& X, int& Y);
  void PrintCharacterChart(tp::TCanvas& Canvas);
  void PrintFullPage(tp::TCanvas& Canvas);
  void PrintParagraphs(tp::TCanvas& Canvas);
  // Inches to printer pixels: Round(a x PrinterPpiX) across, Round(b x PrinterPpiY) down.
  int XInch(double a) const;
  int YInch(double b) const;
  // A point size p for the canvas font: Round(PrinterPpiY / f x p), f the font's
  // PixelsPerInch (while a document is open, p itself).
  int PointSize(const tp::TCanvas& Canvas, double p) const;
  // The running printout's progress text ("Samples Printed: 3") in the progress dialog.
  void ShowPrintProgress(const QString& text);
  // A job is running: Print, Print Setup, the font list's selection and the other tabs
  // are locked until it ends.
  bool PrintJobRunning() const { return printJobRunning_; }
  // The message of the error that ended the last job, empty when it ran to its end.
  QString PrintJobError;
  // Closing the window during a job cancels the job and closes when it has ended.
  bool PrintJobHoldsClose();

  // Where the main window goes on a screen of the given width (design position, or the
  // corner of a small screen).
  static QPoint startPosition(int screenWidth);

  // --- Controls ---
  tp::TPageControl* PageControl1;
  QWidget* tabMain;
  QWidget* tabLargeSample;
  QWidget* tabFontMap;
  QWidget* tabShowAll;
  QWidget* tabEdit;
  QWidget* tabInstall;

  QMenu* File2;
  QAction* Exit1;
  QMenu* Help1;
  QAction* UsingTyparium1;
  QAction* N1;
  QAction* About1;

  // Main tab: font side
  QLabel* lblFonts;
  QLabel* lblSelected;
  QLabel* lblSample;
  QFrame* Panel1;
  tp::TListBox* lstFonts;
  QFrame* Panel2;
  QPlainTextEdit* memDispFont;
  QLabel* lblFontType;
  QLabel* lblStyles;
  QGroupBox* GroupBox4;
  QLabel* Label1;
  tp::TSpinEdit* spnPointSize;
  QCheckBox* chkSampleBold;
  QCheckBox* chkSampleItalic;
  QGroupBox* GroupBox5;
  QPushButton* cmdHeadingFont;
  QPushButton* cmdSelectAll;
  QPushButton* cmdPrintSetup;
  QPushButton* cmdPrint;

  // Main tab: print options
  QFrame* Panel3;
  QLabel* Label19;
  QFrame* Bevel2;
  QCheckBox* chkBold;
  QCheckBox* chkItalic;
  QCheckBox* chkSample;
  QLabel* Label20;
  tp::TSpinEdit* spnSampleSize;
  QCheckBox* chkCharChart;
  QCheckBox* chkFullPage;
  QCheckBox* chkPara;
  QGroupBox* GroupBox2;
  QCheckBox* chkPara7;
  QCheckBox* chkPara75;
  QCheckBox* chkPara8;
  QCheckBox* chkPara85;
  QCheckBox* chkPara9;
  QCheckBox* chkPara95;
  QCheckBox* chkPara10;
  QCheckBox* chkPara105;
  QCheckBox* chkPara11;
  QCheckBox* chkPara115;
  QCheckBox* chkPara12;
  QCheckBox* chkPara13;
  QCheckBox* chkPara14;
  std::array<QCheckBox*, 13> ParaBoxes() const;

  // Font Map tab (the character panel is sized by the catalogue)
  TPanel* pnlCurrChar;

  // Edit Sample Text tab
  QLineEdit* txt8Pt;
  QLineEdit* txt9Pt;
  QLineEdit* txt10Pt;
  QLineEdit* txt11Pt;
  QLineEdit* txt12Pt;
  QLineEdit* txt14Pt;
  QLineEdit* txt16Pt;
  QLineEdit* txt18pt;
  QLineEdit* txt24Pt;
  QLineEdit* txt36pt;
  QLineEdit* txt48Pt;
  QLineEdit* txt60pt;
  QLineEdit* txtSample;
  QLineEdit* txtTitle;
  QLabel* Label23;
  QLabel* Label25;
  tp::TMemo* txtPara;
  QPlainTextEdit* Memo1;
  QPushButton* cmdSaveText;
  // The 13 boxes kept in the settings file, Def8 to DefSample (ParaText is txtPara).
  std::array<QLineEdit*, 13> SettingEdits() const;

protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

private:
  class PrintJobLock;
  bool printJobRunning_ = false;
  bool closeAfterPrintJob_ = false;
  void connectPrintButtons();
  void runPrintJob();

  void buildWindow();
  void buildMenu();
  void buildMainTab();
  void buildPrintOptions();
  void buildFontMapTab();
  void buildEditTab();
  QString settingsFile_;
  bool shown_ = false;
};

extern TfrmMain* frmMain;
