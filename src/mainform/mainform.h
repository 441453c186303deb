#pragma once
// The main window: its controls, the state it shares with every tab, and the handlers of
// the catalogue, the Main tab and the settings file. The handlers of the other tabs are
// members too, defined in their own folders.
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSlider>
#include <QStringList>
#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "mainform/iif.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/windowframe.h"
#include "platform/memo.h"
#include "platform/pagecontrol.h"
#include "platform/paintbox.h"
#include "platform/scrollbox.h"
#include "platform/shapedtext.h"
#include "platform/stringgrid.h"
#include "platform/wraplabel.h"
#include "printing/printjob.h"
#include "printing/printengine.h"

class QAction;
class QFrame;
class QMenu;
class QProgressBar;
class TPreviewFont;
class TfrmPreview;
namespace settings {
struct SampleTexts;
}
namespace tp {
class TCanvas;
class TDriveComboBox;
class TDirectoryListBox;
class TFileListBox;
}  // namespace tp

// A panel: a frame with an optional caption drawn in its middle.
class TPanel : public QLabel {
  Q_OBJECT
public:
  explicit TPanel(QWidget* parent = nullptr);

protected:
  // A colour face's caption in colour (platform/colourglyphs.h).
  void paintEvent(QPaintEvent* e) override;
};

class TfrmMain : public QMainWindow {
  Q_OBJECT
public:
  // What the window is made for: to be shown, or for a print job of the command line
  // alone, which nobody sees. Then what only the eye needs (the sample and the details of
  // the current font, the views and the Preview/Install tab, whose controls stay null) is
  // left out; the catalogue, the settings file, the print options and the job are as ever.
  enum class Use { Window, PrintOnly };
  explicit TfrmMain(Use use = Use::Window);
  ~TfrmMain() override;
  bool PrintOnly() const { return use_ == Use::PrintOnly; }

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
  // The Cancel of the print job under way (the progress dialog's button, a closed preview,
  // closing the window), handed to the job's run; cleared when the next job starts.
  TCancelToken PrintCancelled;
  std::array<TParagraphSize, 13> ParagraphSizes;
  int PageScrollStep = 0;
  QString PreviewFolder;
  bool PreviewLoading = false;
  // Set by the Cancel button of the install progress dialog; the installation tests it
  // after each font.
  bool InstallCancelled = false;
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
  // Select Fonts (src/fontinfo/): the dialog that selects the listed fonts meeting its
  // criteria; Font Information: the facts of the current font (the Main tab's, or the
  // Preview/Install tab's entry when that tab is shown), also on a double click.
  void SelectFonts1Click();
  void FontInformation1Click();
  void ShowFontInformation(tp::TListBox* list);
  void ConnectFontWindows();  // the double clicks on the font lists
  void Exit1Click();
  void UsingTyparium1Click();
  void About1Click();

  // --- Font catalogue ---
  void FillFontList();
  // After fonts came or went (the one fonts-changed step, after an installation or a change
  // of the user's font folder from outside): the screen's list and the catalogue follow
  // what the system has now. The selection and the current font stay where their fonts
  // still exist.
  void UpdateFontLists();
  // The watch of the user's font folder, and the connection of the step above.
  void FollowFontChanges();
  // A change of the font folder from outside: the fonts-changed step, once no print job or
  // loading run is under way (it walks the font list).
  void FontFolderChanged();
  bool IsScreenFont(const QString& faceName) const;
  int StyleEnumProc(const tp::ENUMLOGFONT& elf, const tp::NEWTEXTMETRIC& ntm, int fontType, intptr_t data);

  // --- Main tab ---
  void lstFontsClick();
  void ShowSampleInstance();  // "Sample: NAME", and the instance of a variable face shown
  void chkSampleBoldClick();
  void chkSampleItalicClick();
  void spnPointSizeChange();
  void cmdSelectAllClick();
  // The sample's chosen point size; the box may draw it smaller so that the sample's lines
  // fit (ShowSampleFont).
  int SampleSize = 12;
  void ShowSampleFont();  // the current font (or the "System" stand-in) in the sample box

  // --- Settings file ---
  QString SettingsFileName();  // full path of TYPARIUM.INI
  void WriteDefaultSettings();
  void ShowDefaultSampleTexts();  // the defaults in the boxes, when no file could be written
  void ShowSampleTexts(const settings::SampleTexts& texts);  // in the boxes, and the heading font
  void LoadSampleTexts();
  void SaveSampleTexts();
  void cmdSaveTextClick();
  void cmdHeadingFontClick();

  // --- Printing: the window's side (src/printwindows/); the job runs in src/printing/ ---
  void cmdPrintClick();
  void cmdPrintSetupClick();
  // The job the window's boxes and selection ask for now: its sheets, fonts, options,
  // texts and printer, read once.
  TPrintJob TakePrintJob() const;
  // Runs a job as the Print button does: its check of the options, its progress dialog,
  // lock and messages. PrintJobError tells how it ended.
  void PrintJob(const TPrintJob& job);
  // The print preview of the job the window asks for now (File > Print Preview, the
  // Preview buttons).
  void cmdPrintPreviewClick();
  // Lays the job out as Print would, with the same progress dialog, and shows its pages
  // in the preview as soon as the first is laid out. A cancel, an error or closing the
  // preview meanwhile ends it with nothing shown.
  void PreviewJob(const TPrintJob& job);
  // The preview that is open, or none.
  TfrmPreview* Preview() const;
  // Prints the pages of a preview, as they were laid out, on the job's printer: the
  // progress dialog with the job's texts and Cancel, the lock and the messages of a job.
  // True when every page was printed.
  bool PrintRecording(const TPrintJob& job, const tp::TJobRecording& recording);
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
  tp::TPageControl* PageControl1 = nullptr;
  QWidget* tabMain = nullptr;
  QWidget* tabLargeSample = nullptr;
  QWidget* tabFontMap = nullptr;
  QWidget* tabShowAll = nullptr;
  QWidget* tabEdit = nullptr;
  QWidget* tabInstall = nullptr;

  QMenu* File2 = nullptr;
  QAction* SelectFonts1 = nullptr;
  QAction* FontInformation1 = nullptr;
  QAction* N3 = nullptr;
  QAction* PrintPreview1 = nullptr;
  QAction* N2 = nullptr;
  QAction* Exit1 = nullptr;
  QMenu* Help1 = nullptr;
  QAction* UsingTyparium1 = nullptr;
  QAction* N1 = nullptr;
  QAction* About1 = nullptr;

  // Main tab: font side
  QLabel* lblFonts = nullptr;
  QLabel* lblSelected = nullptr;
  QLabel* lblSample = nullptr;
  QFrame* Panel1 = nullptr;
  tp::TListBox* lstFonts = nullptr;
  QFrame* Panel2 = nullptr;
  QPlainTextEdit* memDispFont = nullptr;
  QLabel* lblFontType = nullptr;
  tp::TWrapLabel* lblStyles = nullptr;  // the whole list in its tooltip
  QGroupBox* GroupBox4 = nullptr;
  QLabel* Label1 = nullptr;
  tp::TSpinEdit* spnPointSize = nullptr;
  QCheckBox* chkSampleBold = nullptr;
  QCheckBox* chkSampleItalic = nullptr;
  QGroupBox* GroupBox5 = nullptr;
  QPushButton* cmdHeadingFont = nullptr;
  QPushButton* cmdSelectAll = nullptr;
  QPushButton* cmdPrintSetup = nullptr;
  QPushButton* cmdPrint = nullptr;
  QPushButton* cmdPrintPreview = nullptr;

  // Main tab: print options
  QFrame* Panel3 = nullptr;
  QLabel* Label19 = nullptr;
  QFrame* Bevel2 = nullptr;
  QCheckBox* chkBold = nullptr;
  QCheckBox* chkItalic = nullptr;
  QCheckBox* chkSample = nullptr;
  QLabel* Label20 = nullptr;
  tp::TSpinEdit* spnSampleSize = nullptr;
  QCheckBox* chkCharChart = nullptr;
  QCheckBox* chkFullPage = nullptr;
  QCheckBox* chkPara = nullptr;
  QCheckBox* chkUnicode = nullptr;
  QCheckBox* chkVariable = nullptr;  // the Variable Font sheet, last
  QCheckBox* chkFontInfo = nullptr;  // the sixth sheet, beside the fifth
  QGroupBox* GroupBox2 = nullptr;
  QCheckBox* chkPara7 = nullptr;
  QCheckBox* chkPara75 = nullptr;
  QCheckBox* chkPara8 = nullptr;
  QCheckBox* chkPara85 = nullptr;
  QCheckBox* chkPara9 = nullptr;
  QCheckBox* chkPara95 = nullptr;
  QCheckBox* chkPara10 = nullptr;
  QCheckBox* chkPara105 = nullptr;
  QCheckBox* chkPara11 = nullptr;
  QCheckBox* chkPara115 = nullptr;
  QCheckBox* chkPara12 = nullptr;
  QCheckBox* chkPara13 = nullptr;
  QCheckBox* chkPara14 = nullptr;
  std::array<QCheckBox*, 13> ParaBoxes() const;

  // Edit Sample Text tab
  QLineEdit* txt8Pt = nullptr;
  QLineEdit* txt9Pt = nullptr;
  QLineEdit* txt10Pt = nullptr;
  QLineEdit* txt11Pt = nullptr;
  QLineEdit* txt12Pt = nullptr;
  QLineEdit* txt14Pt = nullptr;
  QLineEdit* txt16Pt = nullptr;
  QLineEdit* txt18pt = nullptr;
  QLineEdit* txt24Pt = nullptr;
  QLineEdit* txt36pt = nullptr;
  QLineEdit* txt48Pt = nullptr;
  QLineEdit* txt60pt = nullptr;
  QLineEdit* txtSample = nullptr;
  QLineEdit* txtTitle = nullptr;
  QLabel* Label23 = nullptr;
  QLabel* Label25 = nullptr;
  tp::TMemo* txtPara = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QPushButton* cmdSaveText = nullptr;
  // The 13 boxes kept in the settings file, Def8 to DefSample (ParaText is txtPara).
  std::array<QLineEdit*, 13> SettingEdits() const;

  // --- On-screen views: tab switching, Large Sample, Font Map, Show All Selected ---
  void PageControl1Change();
  void spnLargeSampleChange();
  void chkLargeBoldClick();
  void chkLargeItalicClick();
  void ShowFontMap();
  void grdFontMapClick();
  void chkGridBoldClick();
  void chkGridItalicClick();
  // Draws the selected screen fonts one under another on the canvas and gives back the
  // height of the whole list. Only the rows that meet `exposed` are drawn (all of them by
  // default); the height is the same whatever is drawn.
  void PaintSelectedFonts(tp::TCanvas& canvas, int32_t size, int32_t& height,
                          const QRect& exposed = QRect(0, 0, INT_MAX, INT_MAX));
  void pbxSelectedPaint();
  void spnSelectedChange();
  // Sees every key of the window before the focused control; key is left as it is.
  void FormKeyDown(int& key, Qt::KeyboardModifiers shift);
  // Start-up steps of the views, called by FormCreate and FormShow at their places.
  void FillLargeSampleText();    // the memo's first three lines
  void FillFontMapGrid();        // the grid's font and its 224 characters
  void AppendLargeSampleText();  // the sample text as the memo's fourth line
  void SetViewMetrics();         // PageScrollStep and the grid's row height
  // The selected entries of lstFonts that have a screen font, in list order.
  const std::vector<int>& SelectedScreenFonts();

  // Large Sample tab
  QLabel* lblLargeSample = nullptr;
  QLabel* Label2 = nullptr;
  QCheckBox* chkLargeBold = nullptr;
  QCheckBox* chkLargeItalic = nullptr;
  tp::TSpinEdit* spnLargeSample = nullptr;
  QFrame* Panel4 = nullptr;
  QPlainTextEdit* memLargeSample = nullptr;
  // The current face's axes and OpenType features, in a column at the memo's right when
  // the face has any: a slider and a number box per axis, a check box per feature; while
  // they differ from the face's own place and defaults, the memo's text is drawn shaped
  // with them (pbxLargeShaped, over the memo).
  QWidget* pnlLargeShaping = nullptr;
  QLabel* lblLargeInstance = nullptr;
  QPushButton* cmdLargeReset = nullptr;
  QWidget* pbxLargeShaped = nullptr;
  struct LargeAxis {
    QString tag;
    QSlider* slider = nullptr;
    QDoubleSpinBox* box = nullptr;
    double minimum = 0, maximum = 0;
  };
  std::vector<LargeAxis> largeAxes_;
  std::vector<std::pair<tp::FontFeature, QCheckBox*>> largeFeatures_;
  std::shared_ptr<tp::ShapedText> largeShaped_;
  QString largeShapedFile_;
  int largeShapedIndex_ = -1;
  void ShowLargeShaping();       // the column for the face the memo shows
  void LargeShapingChanged();    // an axis or a feature changed: the sample follows
  void cmdLargeResetClick();     // back to the face's own place and features
  bool LargeShapingActive() const;
  QString LargeInstanceText() const;  // "Instance: Bold", or the place on the axes
  // Sets axis `tag` of the Large Sample (slider, box and sample), as the user would.
  void SetLargeAxis(const QString& tag, double value);
  // Font Map tab (the character panel is sized by the catalogue)
  QLabel* lblGridHeading = nullptr;
  QFrame* Panel6 = nullptr;
  tp::TStringGrid* grdFontMap = nullptr;
  QLabel* lblCurrChar = nullptr;
  TPanel* pnlCurrChar = nullptr;
  QFrame* Bevel3 = nullptr;
  QCheckBox* chkGridBold = nullptr;
  QCheckBox* chkGridItalic = nullptr;
  // Show All Selected tab
  QLabel* Label4 = nullptr;
  QLabel* Label3 = nullptr;
  tp::TSpinEdit* spnSelected = nullptr;
  QFrame* Panel5 = nullptr;
  tp::TScrollBox* ScrollBox1 = nullptr;
  tp::TPaintBox* pbxSelected = nullptr;
  // --- Preview/Install tab: folder browser, preview lists, installation ---
  void buildInstallTab();
  void buildInstallKeys();  // its keys, order and names (src/install/installkeys.cpp)
  void StartFolderBrowser();  // FormCreate: the root folder of the current volume
  void FillPreviewSample();   // FormShow: the sample's text, hidden
  void Drive1Change();
  void Dir1Change();
  void ResetPreviewLists();  // empty lists, list buttons and Install off, the sample hidden
  void PageControl1Changing(int leavingIndex, bool* allowChange);
  void ReadFontFileName(const QString& fileName);
  void cmdPreviewClick();
  void cmdPreviewCancelClick();
  void lstPreviewClick();
  void lstSelectedClick();
  void cmdAddClick();
  void cmdAddAllClick();
  void cmdRemoveClick();
  void cmdRemoveAllClick();
  void spnPreviewSizeChange();
  void ShowPreviewCounts();
  void ShowPreviewSample(tp::TListBox* list);
  void UnloadPreviewFont();
  void MoveSelectedEntries(tp::TListBox* source, tp::TListBox* dest);
  void EnablePreviewButtons();
  int FirstSelectedIndex(tp::TListBox* list);
  void ReselectEntry(tp::TListBox* list, int index);
  void cmdInstallClick();
  void cmdPrintFilesClick();  // the Preview/Install tab's Print: the selected files' sheets
  void cmdPrintPreviewFilesClick();  // and its Preview: the print preview of that job
  // The job that tab's Print runs: the Main tab's options with the selected files' faces.
  // None when nothing is selected, or (after its message) when a file cannot be loaded.
  std::optional<TPrintJob> TakeFilesPrintJob();
  // With no sheet checked in the print options, asks on the spot which to print and
  // checks them there; false when the user cancels (nothing printed, the lists kept).
  bool ChooseSheetsInPlace();
  bool IsFontInstalled(const QString& fullName);
  // Closing while a loading run or an installation goes on cancels it; the window closes
  // when the run has finished its file. False while such a run goes on.
  bool MayCloseNow();
  bool RunInProgress() const { return runDepth_ > 0; }

  QString PreviewSampleText;  // the sample's text, kept for after a file that cannot be shown
  int PreviewSampleSize = 12;  // the size chosen for the sample, in points (its font may be smaller)
  TPreviewFont* PreviewFont = nullptr;
  QLabel* Label21 = nullptr;
  QFrame* Bevel1 = nullptr;
  QLabel* Label24 = nullptr;
  QLabel* lblFontFiles = nullptr;
  tp::TDirectoryListBox* Dir1 = nullptr;
  tp::TDriveComboBox* Drive1 = nullptr;
  tp::TFileListBox* File1 = nullptr;
  QPushButton* cmdPreview = nullptr;
  QFrame* Bevel4 = nullptr;
  QLabel* lblPAvailable = nullptr;
  QFrame* Panel7 = nullptr;
  tp::TListBox* lstPreview = nullptr;
  QLabel* lblPSelected = nullptr;
  QFrame* Panel9 = nullptr;
  tp::TListBox* lstSelected = nullptr;
  QPushButton* cmdAdd = nullptr;
  QPushButton* cmdAddAll = nullptr;
  QPushButton* cmdRemove = nullptr;
  QPushButton* cmdRemoveAll = nullptr;
  QLabel* lblPreviewSample = nullptr;
  QFrame* Panel8 = nullptr;
  QPlainTextEdit* memDispPreview = nullptr;
  QLabel* Label22 = nullptr;
  tp::TSpinEdit* spnPreviewSize = nullptr;
  QFrame* pnlLoading = nullptr;
  QLabel* lblLoading = nullptr;
  QProgressBar* gaugeLoading = nullptr;
  QPushButton* cmdPreviewCancel = nullptr;
  tp::TListBox* lstPreview2 = nullptr;
  QPushButton* cmdInstall = nullptr;
  QPushButton* cmdPrintFiles = nullptr;
  QPushButton* cmdPrintPreviewFiles = nullptr;

protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

private:
  class PrintJobLock;
  bool printJobRunning_ = false;
  bool closeAfterPrintJob_ = false;
  void connectPrintButtons();
  // A job's run (the print engine's), with the progress dialog; recording: into a
  // recording for the preview, printing nothing.
  void runPrintJob(const TPrintJob& job, bool recording = false);
  // The progress dialog at a job's start ("Fonts Selected: 3"), and what the run tells it.
  void ShowPrintDialog(const TPrintJob& job);
  static TPrintCallbacks PrintCallbacks();
  // A job's run with its lock and error handling.
  void runJobGuarded(const std::function<void()>& run);
  QPointer<TfrmPreview> preview_;

  void buildWindow();
  void buildMenu();
  void buildMainTab();
  void buildPrintOptions();
  void buildViewTabs();  // Large Sample, Font Map and Show All Selected
  void buildLargeSampleTab();
  void buildFontMapTab();
  void buildShowAllTab();
  void applySelectedHeight(int32_t height, int32_t range);
  // Context of the views' connections to controls of other tabs: a member, so the
  // connections end before the window's controls are destroyed.
  QObject viewsContext_;
  std::vector<int> selectedScreenFonts_;
  bool selectedDirty_ = true;
  // ScreenFonts by case-folded name, made again whenever the list is another one (the
  // copy kept shares the list's data until either changes).
  const QSet<QString>& ScreenFontSet() const;
  mutable QStringList screenFontsIndexed_;
  mutable QSet<QString> screenFontSet_;
  bool heightPending_ = false;
  // The hidden tabs' large fonts are loaded on their first visit, not at the start (each
  // font size loaded costs a search over every font the system has).
  bool largeSampleStyled_ = false;
  int32_t pendingHeight_ = 0, pendingRange_ = 0;
  void buildEditTab();
  // Preview/Install: the controls a loading run or an installation locks meanwhile.
  class RunLock;
  int runDepth_ = 0;
  bool closeAfterRun_ = false;
  QString settingsFile_;
  const Use use_;
  bool shown_ = false;
  void WatchForFrame();
  bool KeepFrameOnScreen(const tp::WindowFrame& frame);  // whether it moved the window
  // What the system listed at the last look: names the lists hold beyond these were added
  // by an installation, and stay.
  QStringList listedScreenFonts_;
  QStringList listedPrinterFonts_;
  bool fontStepWaiting_ = false;
};

extern TfrmMain* frmMain;
