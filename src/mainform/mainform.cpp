#include "mainform/mainform.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>
#include <memory>

#include "app/about.h"
#include "app/splash.h"
#include "install/installer.h"
#include "mainform/settings.h"
#include "platform/appdir.h"
#include "platform/colourglyphs.h"
#include "platform/colourmemo.h"
#include "platform/application.h"
#include "platform/connect.h"
#include "platform/dialogs.h"
#include "platform/faces.h"
#include "platform/help.h"
#include "platform/layout.h"
#include "platform/memo.h"
#include "platform/pagecontrol.h"
#include "platform/scale.h"
#include "printwindows/printmsg.h"

TfrmMain* frmMain = nullptr;

using tp::button;
using tp::checkBox;
using tp::loweredPanel;
using tp::place;
using tp::S;
using tp::setBackground;
using tp::setTextColor;

TPanel::TPanel(QWidget* parent) : QLabel(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(S(2));
  setAlignment(Qt::AlignCenter);
}

void TPanel::paintEvent(QPaintEvent* e) {
  if (text().isEmpty() || !tp::hasColourGlyphs(font())) return QLabel::paintEvent(e);
  QFrame::paintEvent(e);
  QPainter p(this);
  p.setPen(palette().color(foregroundRole()));
  tp::drawColourTextCentred(p, font(), QRectF(contentsRect()), text());
}

TfrmMain::TfrmMain(Use use) : use_(use) {
  frmMain = this;
  buildWindow();
  FormCreate();
  // A print job's window takes its job once; what comes or goes later is not its.
  if (!PrintOnly()) FollowFontChanges();
}

TfrmMain::~TfrmMain() {
  if (frmMain == this) frmMain = nullptr;
  if (frmPrinting && frmPrinting->Cancel == &PrintCancelled) frmPrinting->Cancel = nullptr;
}

void TfrmMain::buildWindow() {
  setWindowTitle(QStringLiteral("Typarium"));
  // A single border: system menu and minimise box, no maximise box, no resizing.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFont(tp::uiFont(13, true));
  setBackground(this, tp::clSilver);
  setTextColor(this, Qt::black);

  auto* client = new QWidget(this);
  client->setFixedSize(S(773), S(521));
  setCentralWidget(client);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  PageControl1 = new tp::TPageControl(client, 128);
  place(PageControl1, 0, 0, 777, 520);
  PageControl1->setFont(tp::uiFont(13, false));
  tabMain = new QWidget;
  tabLargeSample = new QWidget;
  tabFontMap = new QWidget;
  tabShowAll = new QWidget;
  tabEdit = new QWidget;
  tabInstall = new QWidget;
  tabMain->setFont(tp::uiFont(13, true));
  PageControl1->addTab(tabMain, tr("&Main"));
  PageControl1->addTab(tabLargeSample, tr("&Large Sample"));
  PageControl1->addTab(tabFontMap, tr("F&ont Map"));
  PageControl1->addTab(tabShowAll, tr("Show &All Selected"));
  PageControl1->addTab(tabEdit, tr("&Edit Sample Text"));
  PageControl1->addTab(tabInstall, tr("Preview/&Install"));
  for (QWidget* page : {tabMain, tabLargeSample, tabFontMap, tabShowAll, tabEdit, tabInstall})
    setBackground(page, tp::clSilver);

  buildMenu();
  buildMainTab();
  buildPrintOptions();
  connectPrintButtons();
  // The views and the Preview/Install tab print nothing of a job of the command line.
  if (!PrintOnly()) buildViewTabs();
  buildEditTab();
  if (!PrintOnly()) buildInstallTab();
  if (!PrintOnly()) ConnectFontWindows();
}

void TfrmMain::buildMenu() {
  menuBar()->setFont(tp::uiFont(13, false));
  File2 = menuBar()->addMenu(tr("&File"));
  SelectFonts1 = File2->addAction(tr("&Select Fonts\u2026"));
  SelectFonts1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  FontInformation1 = File2->addAction(tr("Font &Information\u2026"));
  FontInformation1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
  N3 = File2->addSeparator();
  PrintPreview1 = File2->addAction(tr("Print Pre&view\u2026"));
  PrintPreview1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
  N2 = File2->addSeparator();
  Exit1 = File2->addAction(tr("E&xit"));
  Exit1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  Help1 = menuBar()->addMenu(tr("&Help"));
  UsingTyparium1 = Help1->addAction(tr("&Using Typarium"));
  N1 = Help1->addSeparator();
  About1 = Help1->addAction(tr("&About"));
  tp::onEvent(Exit1, &QAction::triggered, this, [this] { Exit1Click(); });
  tp::onEvent(SelectFonts1, &QAction::triggered, this, [this] { SelectFonts1Click(); });
  tp::onEvent(FontInformation1, &QAction::triggered, this, [this] { FontInformation1Click(); });
  tp::onEvent(UsingTyparium1, &QAction::triggered, this, [this] { UsingTyparium1Click(); });
  tp::onEvent(About1, &QAction::triggered, this, [this] { About1Click(); });
}

void TfrmMain::buildMainTab() {
  QWidget* p = tabMain;
  lblFonts = tp::autoLabel(p, tr("Fonts"), 8, 10);
  lblSelected = tp::autoLabel(p, tr("Selected"), 172, 10);
  lblSample = tp::autoLabel(p, tr("Sample"), 288, 10);
  lblFonts->setFixedWidth(S(160));
  lblSelected->setFixedWidth(S(112));
  lblSample->setFixedWidth(S(470));

  Panel1 = loweredPanel(p, 4, 31, 261, 456);
  lstFonts = new tp::TListBox(Panel1);
  lstFonts->setGeometry(Panel1->contentsRect());
  lstFonts->setFrameShape(QFrame::NoFrame);
  lstFonts->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lstFonts->setFont(tp::uiFont(13, true));
  lstFonts->setUniformItemSizes(true);
  lstFonts->setItemHeight(S(16));
  {
    QPalette pal = lstFonts->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    lstFonts->setPalette(pal);
  }
  tp::onEvent(lstFonts, &tp::TListBox::Click, this, [this] { lstFontsClick(); });
  lstFonts->setAccessibleName(tr("Fonts"));
  lstFonts->setAccessibleDescription(tr("The fonts the printer offers; the current one is shown in the sample"));

  Panel2 = loweredPanel(p, 284, 31, 477, 100);
  memDispFont = new tp::ColourMemo(Panel2);
  memDispFont->setGeometry(Panel2->contentsRect());
  memDispFont->setFrameShape(QFrame::NoFrame);
  // Until the first font's sample replaces it, the interface's regular face, which the
  // start has loaded anyway: a face of its own here would be loaded for nothing.
  {
    QFont f = tp::uiFont(13, false);
    f.setItalic(false);
    memDispFont->setFont(f);
  }
  memDispFont->document()->setDocumentMargin(S(2));
  memDispFont->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTextColor(memDispFont, Qt::black);
  tp::tabLeavesBox(memDispFont);
  memDispFont->setAccessibleName(tr("Sample"));
  memDispFont->setAccessibleDescription(tr("The current font's sample; you may type in it"));

  lblFontType = new QLabel(p);
  place(lblFontType, 285, 140, 324, 16);
  // Two lines; a longer list of styles ends in "…" on the second, the whole list in the tooltip.
  lblStyles = new tp::TWrapLabel(p);
  place(lblStyles, 285, 159, 329, 34);
  // Room for whole lines only, so a long list of styles never shows half a third line.
  const int line = lblStyles->fontMetrics().lineSpacing();
  lblStyles->setFixedHeight(std::max(line, S(34) / line * line));

  GroupBox4 = new QGroupBox(p);
  place(GroupBox4, 624, 136, 137, 73);
  Label1 = tp::autoLabel(GroupBox4, tr("Si&ze"), 11, 21);
  setTextColor(Label1, tp::clNavy);
  spnPointSize = new tp::TSpinEdit(GroupBox4);
  place(spnPointSize, 48, 15, 49, 26);
  spnPointSize->MinValue = 4;
  spnPointSize->MaxValue = 20;
  spnPointSize->setValue(12);
  spnPointSize->setLabel(Label1);
  tp::onEvent(spnPointSize, &tp::TSpinEdit::Change, this, [this] { spnPointSizeChange(); });
  chkSampleBold = tp::styleCheckBox(GroupBox4, tr("Bold"), 12, 47, 57, 17);
  chkSampleItalic = tp::styleCheckBox(GroupBox4, tr("Italic"), 76, 47, 57, 17);
  tp::onEvent(chkSampleBold, &QCheckBox::clicked, this, [this] { chkSampleBoldClick(); });
  tp::onEvent(chkSampleItalic, &QCheckBox::clicked, this, [this] { chkSampleItalicClick(); });

  GroupBox5 = new QGroupBox(p);
  place(GroupBox5, 622, 308, 139, 177);
  cmdHeadingFont = button(GroupBox5, tr("Hea&ding Font"), 12, 16, 117, 33);
  // Its own letter: Alt+L is the Large Sample tab's.
  cmdSelectAll = button(GroupBox5, tr("Selec&t All"), 12, 56, 117, 33);
  cmdPrintSetup = button(GroupBox5, tr("P&rint Setup"), 12, 96, 117, 33);
  cmdPrint = button(GroupBox5, tr("&Print"), 12, 136, 117, 33);
  // Its preview beside it, in the room between the print options and the buttons.
  cmdPrintPreview = button(p, tr("Pre&view"), 531, 444, 85, 33);
  tp::onEvent(cmdHeadingFont, &QPushButton::clicked, this, [this] { cmdHeadingFontClick(); });
  tp::onEvent(cmdSelectAll, &QPushButton::clicked, this, [this] { cmdSelectAllClick(); });
}

void TfrmMain::buildPrintOptions() {
  Panel3 = new QFrame(tabMain);
  Panel3->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel3->setLineWidth(S(2));
  // Taller than the design's 285 by the fifth sheet's row, from the room above it (to 3
  // below the styles' lines) and below it (to the page's border): all inside keeps its place.
  place(Panel3, 288, 196, 237, 295);
  auto* inner = new QFrame(Panel3);  // the lowered inner bevel
  inner->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  inner->setLineWidth(S(2));
  inner->setGeometry(Panel3->contentsRect());
  inner->lower();

  QWidget* p = Panel3;
  Label19 = new QLabel(tr("Print Options"), p);
  place(Label19, 8, 8, 217, 19);
  Label19->setAlignment(Qt::AlignCenter);
  Bevel2 = new QFrame(p);
  Bevel2->setFrameStyle(QFrame::HLine | QFrame::Raised);
  place(Bevel2, 4, 30, 229, 5);

  chkBold = tp::styleCheckBox(p, tr("Bold"), 12, 36, 57, 17);
  chkItalic = tp::styleCheckBox(p, tr("Italic"), 80, 36, 57, 17);
  chkSample = checkBox(p, tr("&Sample Text"), 12, 60, 121, 17);
  Label20 = new QLabel(tr("Size"), p);
  place(Label20, 138, 60, 31, 16);
  spnSampleSize = new tp::TSpinEdit(p);
  place(spnSampleSize, 176, 52, 49, 26);
  spnSampleSize->setLabel(Label20);
  spnSampleSize->MinValue = kSampleSizeMin;
  spnSampleSize->MaxValue = kSampleSizeMax;
  spnSampleSize->setValue(10);
  chkCharChart = checkBox(p, tr("&Character Chart"), 12, 80, 133, 17);
  chkFullPage = checkBox(p, tr("F&ull Page Sample"), 12, 100, 149, 17);
  // Alt+T is Select All's (every other letter of its caption names a tab or a box).
  chkPara = checkBox(p, tr("Text Para&graphs"), 12, 120, 161, 17);
  // The fifth sheet's box goes on in the column's step; the size box below moves down
  // to make room, keeping its size.
  chkUnicode = checkBox(p, tr("U&nicode Chart"), 12, 140, 133, 17);
  // The sixth beside it, in the room the column leaves on the right (its letters are
  // other controls' keys already).
  chkFontInfo = checkBox(p, tr("Info"), 147, 140, 80, 17);
  chkFontInfo->setAccessibleName(tr("Font Information sheet"));
  chkFontInfo->setToolTip(tr("Font Information: what each font says of itself, after the Unicode Chart"));
  // The seventh in the room right of Character Chart, next to it in the tab order; no
  // letter is free for it either.
  chkVariable = checkBox(p, tr("Variable"), 147, 80, 80, 17);
  chkVariable->setAccessibleName(tr("Variable Font sheet"));
  chkVariable->setToolTip(tr("Variable Font: each variable font's named instances and axes, last"));
  for (QWidget* w :
       std::initializer_list<QWidget*>{chkSample, Label20, chkCharChart, chkFullPage, chkPara, chkUnicode, chkFontInfo,
                                       chkVariable})
    setTextColor(w, tp::clNavy);

  GroupBox2 = new QGroupBox(tr(" Paragraph Point Sizes "), p);
  place(GroupBox2, 20, 162, 201, 125);
  setTextColor(GroupBox2, tp::clNavy);
  struct Box {
    QCheckBox** box;
    const char* caption;
    int left, top, width;
  };
  const Box boxes[] = {
      {&chkPara7, "7", 12, 20, 61},       {&chkPara75, "7.5", 12, 40, 61},   {&chkPara8, "8", 12, 60, 61},
      {&chkPara85, "8.5", 12, 80, 61},    {&chkPara9, "9", 12, 100, 61},     {&chkPara95, "9.5", 76, 20, 61},
      {&chkPara10, "10", 76, 40, 61},     {&chkPara105, "10.5", 76, 60, 61}, {&chkPara11, "11", 76, 80, 61},
      {&chkPara115, "11.5", 144, 20, 53}, {&chkPara12, "12", 144, 40, 53},   {&chkPara13, "13", 144, 60, 49},
      {&chkPara14, "14", 144, 80, 49},
  };
  for (const Box& b : boxes) {
    *b.box = checkBox(GroupBox2, QString::fromLatin1(b.caption), b.left, b.top, b.width, 17);
    setTextColor(*b.box, Qt::black);
  }

  // A size box goes into the order as a whole (it hands its focus to its edit): given by
  // its edit, the box itself stayed a stop of its own where it was made, and Tab went from
  // Bold past the other options.
  QWidget* order[] = {chkBold,      chkItalic,   chkSample, spnSampleSize,
                      chkCharChart, chkVariable, chkFullPage, chkPara, chkUnicode, chkFontInfo};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
  auto paras = ParaBoxes();
  setTabOrder(chkFontInfo, paras[0]);
  for (size_t i = 1; i < paras.size(); ++i) setTabOrder(paras[i - 1], paras[i]);

  // The page's order: the font list, the sample, the print options, the sample
  // controls, the buttons.
  setTabOrder(lstFonts, memDispFont);
  setTabOrder(memDispFont, chkBold);
  setTabOrder(paras.back(), spnPointSize);
  setTabOrder(spnPointSize, chkSampleBold);
  setTabOrder(chkSampleBold, chkSampleItalic);
  setTabOrder(chkSampleItalic, cmdHeadingFont);
  setTabOrder(cmdHeadingFont, cmdSelectAll);
  setTabOrder(cmdSelectAll, cmdPrintSetup);
  setTabOrder(cmdPrintSetup, cmdPrint);
  setTabOrder(cmdPrint, cmdPrintPreview);
}

std::array<QCheckBox*, 13> TfrmMain::ParaBoxes() const {
  return {chkPara7,   chkPara75, chkPara8,   chkPara85, chkPara9,  chkPara95, chkPara10,
          chkPara105, chkPara11, chkPara115, chkPara12, chkPara13, chkPara14};
}

QPoint TfrmMain::startPosition(int screenWidth) {
  if (screenWidth <= 800) return QPoint(0, 0);
  return QPoint(S(133), S(87));
}

void TfrmMain::FormCreate() {
  FillFontList();
  if (!PrintOnly()) {
    ScreenFonts = tp::ScreenFonts();
    listedScreenFonts_ = ScreenFonts;
  }

  // Regular and upright; the sample's font takes SampleSize when the first font is shown
  // (a size set here would load the interface's face at it for nothing).
  SampleSize = 12;
  QFont sample = memDispFont->font();
  sample.setBold(false);
  sample.setItalic(false);
  memDispFont->setFont(sample);

  HeadingFontName = QStringLiteral("Arial");
  if (!PrintOnly()) FillLargeSampleText();
  SampleLines[0] = QString::fromLatin1(kSampleAlphabets[0]);
  SampleLines[1] = QString::fromLatin1(kSampleAlphabets[1]);

  for (size_t i = 0; i < ParagraphSizes.size(); ++i) ParagraphSizes[i].Size = kParagraphPointSizes[i];
  const auto paraBoxes = ParaBoxes();
  for (size_t i = 0; i < paraBoxes.size(); ++i)
    if (kParagraphSizesAtStart[i]) paraBoxes[i]->setChecked(true);

  AppDir = tp::programFolder();
  if (auto* app = tp::TApplication::instance())
    app->HelpFile = tp::helpFilePath(AppDir, QStringLiteral("TYPARIUM.HLP"));

  if (!PrintOnly()) FillFontMapGrid();

  PageControl1->setActivePage(tabMain);
  if (!PrintOnly()) StartFolderBrowser();

  // Without a user font folder there is nowhere to install to: empty, never "/".
  FontsFolder = tp::installFontsFolder();

  const QScreen* screen = QGuiApplication::primaryScreen();
  move(startPosition(screen ? screen->geometry().width() : 1024));
}

void TfrmMain::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  if (!shown_ && !e->spontaneous()) {
    shown_ = true;
    WatchForFrame();
    tp::guarded([this] { FormShow(); });
  }
}

// The start position places the window's client area (a widget's move before its first show
// does so on X11); where the window manager's frame then reaches above or left of the screen
// (the top left of a small screen), the window moves by the frame's margins, so that the title
// bar can be grabbed. The frame comes when the window manager gets round to it, and its first
// placement may come after a move of ours: looked at, as the X server holds it, until it has
// stayed on the screen.
void TfrmMain::WatchForFrame() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  auto* timer = new QTimer(this);
  struct Looks {
    int tries = 0, settled = 0;
  };
  auto looks = std::make_shared<Looks>();
  connect(timer, &QTimer::timeout, this, [this, timer, looks] {
    if (const auto frame = tp::windowManagerFrame(this)) {
      if (KeepFrameOnScreen(*frame))
        looks->settled = 0;
      else
        ++looks->settled;
    }
    // Done once the frame has stayed on the screen for half a second, or after half a minute.
    if (looks->settled >= 10 || ++looks->tries >= 600) timer->deleteLater();
  });
  timer->start(50);
}

bool TfrmMain::KeepFrameOnScreen(const tp::WindowFrame& f) {
  const QScreen* screen = this->screen();
  QWindow* window = windowHandle();
  if (!screen || !window) return false;
  const QRect avail = screen->availableGeometry();
  const int dx = std::max(0, avail.left() - f.frame.left());
  const int dy = std::max(0, avail.top() - f.frame.top());
  if (!dx && !dy) return false;
  // Where the client area is now, as the server says, plus the margin: a move still on its way
  // to the window manager is asked again, never added to.
  window->setPosition(f.client.topLeft() + QPoint(dx, dy));
  return true;
}

void TfrmMain::FormShow() {
  ShowSampleTexts(settings::ReadAtStart(SettingsFileName()));

  if (!PrintOnly()) {
    AppendLargeSampleText();
    FillPreviewSample();
  }
  SampleLines[2] = txtSample->text();
  if (!PrintOnly()) SetViewMetrics();

  destroySplash();

  lstFontsClick();
  if (!PrintOnly()) lstFonts->setFocus();
}

void TfrmMain::closeEvent(QCloseEvent* e) {
  if (PrintJobHoldsClose()) return e->ignore();
  if (!MayCloseNow()) return e->ignore();
  tp::guarded([this] { FormClose(); });
  QMainWindow::closeEvent(e);
  // The main window's close ends the program, whatever other windows (help) are open;
  // they go with the application.
  if (e->isAccepted()) QCoreApplication::quit();
}

void TfrmMain::FormClose() {
  UnloadPreviewFont();
}

void TfrmMain::Exit1Click() {
  close();
}

void TfrmMain::UsingTyparium1Click() {
  auto* app = tp::TApplication::instance();
  tp::showHelpContents(app ? app->HelpFile : AppDir + QStringLiteral("TYPARIUM.HLP"));
}

void TfrmMain::About1Click() {
  if (frmAbout) frmAbout->exec();
}
