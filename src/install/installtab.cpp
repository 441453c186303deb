// The Preview/Install tab: its controls, the folder browser, and the lock that keeps the
// browser, the tabs and the buttons still while a loading run or an installation runs.
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTextDocument>

#include "install/fontdata.h"
#include "install/instmsg.h"
#include "install/previewfont.h"
#include "install/runlock.h"
#include "mainform/mainform.h"
#include "platform/connect.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/filecontrols.h"
#include "platform/fontschanged.h"
#include "platform/layout.h"
#include "platform/scale.h"

using tp::loweredPanel;
using tp::place;
using tp::S;
using tp::setTextColor;

namespace {

// A line along the top edge of its rectangle.
QFrame* bevelLine(QWidget* parent, int left, int top, int width, int height) {
  // The outer frame only holds the rectangle. The visible line is its child, S(2) high whatever
  // height is passed, so a height of 9 does not give a thicker line.
  auto* f = new QFrame(parent);
  place(f, left, top, width, height);
  auto* line = new QFrame(f);
  line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  line->setGeometry(0, 0, f->width(), S(2));
  return f;
}

tp::TListBox* framedList(QFrame* panel) {
  auto* l = new tp::TListBox(panel);
  // The panel's size is read once, here, so the panel must have its final size before the call.
  // The panel draws the edge, which is why the list drops its own frame.
  l->setGeometry(panel->contentsRect());
  l->setFrameShape(QFrame::NoFrame);
  l->setSorted(true);
  l->setSelectionMode(QAbstractItemView::SingleSelection);
  l->setFont(tp::uiFont(13, true));
  l->setItemHeight(S(16));
  QPalette pal = l->palette();
  pal.setColor(QPalette::Base, Qt::white);
  pal.setColor(QPalette::Text, Qt::black);
  l->setPalette(pal);
  return l;
}

QPushButton* speedButton(QWidget* parent, const QString& caption, int left, int top) {
  auto* b = tp::button(parent, caption, left, top, 29, 27);
  b->setFont(tp::uiFont(13, true));
  b->setEnabled(false);
  return b;
}

}  // namespace

void TfrmMain::buildInstallTab() {
  QWidget* p = tabInstall;
  PreviewFont = new TPreviewFont(this);
  {
    // The window's text colour holds for every state; a control that is off must look off.
    QPalette pal = p->palette();
    for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text})
      pal.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    p->setPalette(pal);
  }

  Label21 = tp::autoLabel(p, tr("Preview and Install Fonts"), 12, 4);
  Label21->setFont(tp::uiFont(20, true));
  tp::sizeOnFirstShow(Label21);
  setTextColor(Label21, Qt::black);
  Bevel1 = bevelLine(p, 0, 32, 800, 9);
  Label24 = tp::autoLabel(p, tr("Directory/Drive"), 12, 38);
  lblFontFiles = tp::autoLabel(p, tr("Font Files: 0"), 212, 38);
  for (QLabel* l : {Label24, lblFontFiles}) {
    l->setFont(tp::uiFont(13, true));
    setTextColor(l, Qt::black);
    l->adjustSize();
  }
  lblFontFiles->setMinimumWidth(S(180));

  Dir1 = new tp::TDirectoryListBox(p);
  place(Dir1, 8, 58, 193, 100);
  Drive1 = new tp::TDriveComboBox(p);
  place(Drive1, 8, 167, 193, 22);
  File1 = new tp::TFileListBox(p);
  // TrueType and OpenType fonts and their collections, in any case of the name.
  File1->Mask = QStringLiteral("*.ttf;*.otf;*.ttc;*.otc");
  place(File1, 212, 58, 181, 132);
  for (QWidget* w : std::initializer_list<QWidget*>{Dir1, Drive1, File1}) w->setFont(tp::uiFont(13, true));
  tp::setWholeRows(Dir1, S(16));
  tp::setWholeRows(File1, S(16));
  cmdPreview = tp::button(p, tr("&Preview Fonts"), 404, 157, 117, 33);
  cmdPreview->setFont(tp::uiFont(13, true));
  cmdPreview->setEnabled(false);
  Bevel4 = bevelLine(p, -31, 196, 800, 9);

  lblPAvailable = tp::autoLabel(p, tr("Available Fonts: 0"), 12, 204);
  lblPSelected = tp::autoLabel(p, tr("Selected Fonts: 0"), 428, 204);
  for (QLabel* l : {lblPAvailable, lblPSelected}) {
    l->setFont(tp::uiFont(13, true));
    setTextColor(l, Qt::black);
    l->setMinimumWidth(S(200));
  }
  Panel7 = loweredPanel(p, 8, 225, 337, 104);
  lstPreview = framedList(Panel7);
  Panel9 = loweredPanel(p, 424, 225, 337, 104);
  lstSelected = framedList(Panel9);
  cmdAdd = speedButton(p, QStringLiteral(">"), 368, 223);
  cmdAddAll = speedButton(p, QStringLiteral(">>"), 368, 250);
  cmdRemove = speedButton(p, QStringLiteral("<"), 368, 277);
  cmdRemoveAll = speedButton(p, QStringLiteral("<<"), 368, 304);

  lblPreviewSample = tp::autoLabel(p, tr("Sample"), 12, 335);
  lblPreviewSample->setFont(tp::uiFont(13, true));
  lblPreviewSample->setMinimumWidth(S(740));
  Panel8 = loweredPanel(p, 8, 355, 489, 96);
  memDispPreview = new QPlainTextEdit(Panel8);
  memDispPreview->setGeometry(Panel8->contentsRect());
  memDispPreview->setFrameShape(QFrame::NoFrame);
  // As the Main tab's sample: lines that are laid out to fit need no sideways scrolling.
  memDispPreview->document()->setDocumentMargin(S(2));
  memDispPreview->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  {
    QFont f = tp::uiFont(13, true);
    f.setPointSize(12);  // the sample's size from the start
    // Given when the tab first shows: the memo lays itself out in its font at once, and a
    // hidden tab's memo would load a font the start does not draw.
    tp::onFirstShow(memDispPreview, [this, f] {
      if (!memDispPreview->testAttribute(Qt::WA_SetFont)) memDispPreview->setFont(f);
    });
    QPalette pal = memDispPreview->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    memDispPreview->setPalette(pal);
  }
  Label22 = tp::autoLabel(p, tr("Si&ze"), 506, 429);
  Label22->setFont(tp::uiFont(13, true));
  Label22->adjustSize();
  setTextColor(Label22, tp::clNavy);
  spnPreviewSize = new tp::TSpinEdit(p);
  place(spnPreviewSize, 548, 423, 49, 26);
  spnPreviewSize->setFont(tp::uiFont(13, true));
  spnPreviewSize->MinValue = 4;
  spnPreviewSize->MaxValue = 20;
  spnPreviewSize->setValue(12);
  spnPreviewSize->setLabel(Label22);

  cmdInstall = tp::button(p, tr("I&nstall"), 644, 411, 117, 33);
  cmdInstall->setFont(tp::uiFont(13, true));
  cmdInstall->setEnabled(false);
  // Above Install: the selected fonts' sheets, with the Main tab's print options.
  cmdPrintFiles = tp::button(p, tr("Prin&t"), 644, 370, 117, 33);
  cmdPrintFiles->setObjectName(QStringLiteral("cmdPrintFiles"));
  cmdPrintFiles->setFont(tp::uiFont(13, true));
  cmdPrintFiles->setEnabled(false);
  // Its preview beside it, as on the Main tab, in the room above the Size box.
  cmdPrintPreviewFiles = tp::button(p, tr("Pre&view"), 541, 370, 85, 33);
  cmdPrintPreviewFiles->setObjectName(QStringLiteral("cmdPrintPreviewFiles"));
  cmdPrintPreviewFiles->setFont(tp::uiFont(13, true));
  cmdPrintPreviewFiles->setEnabled(false);
  setTabOrder(cmdPrintFiles, cmdPrintPreviewFiles);

  // The loading bar along the bottom of the tab, shown only during a loading run.
  pnlLoading = new QFrame(p);
  pnlLoading->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  pnlLoading->setLineWidth(S(1));
  pnlLoading->setAutoFillBackground(true);
  lblLoading = tp::autoLabel(pnlLoading, tr("Loading fonts"), 8, 8);
  lblLoading->setFont(tp::uiFont(13, true));
  lblLoading->setMinimumWidth(S(136));
  gaugeLoading = new QProgressBar(pnlLoading);
  place(gaugeLoading, 148, 3, 518, 27);
  gaugeLoading->setRange(0, 100);
  gaugeLoading->setValue(0);
  gaugeLoading->setTextVisible(true);
  gaugeLoading->setAlignment(Qt::AlignCenter);
  gaugeLoading->setFont(tp::uiFont(13, true));
  gaugeLoading->setStyleSheet(
      QStringLiteral("QProgressBar { background: #ffff00; border: none; color: black; }"
                     "QProgressBar::chunk { background: #000080; }"));
  cmdPreviewCancel = tp::button(pnlLoading, tr("&Cancel"), 668, 3, 96, 25);
  cmdPreviewCancel->setFont(tp::uiFont(13, true));
  pnlLoading->hide();

  lstPreview2 = new tp::TListBox(p);
  place(lstPreview2, 724, 12, 33, 17);
  lstPreview2->hide();

  tp::onEvent(Drive1, &tp::TDriveComboBox::Change, this, [this] { Drive1Change(); });
  tp::onEvent(Dir1, &tp::TDirectoryListBox::Change, this, [this] { Dir1Change(); });
  tp::onEvent(PageControl1, &tp::TPageControl::Changing, this,
              [this](int leaving, bool* allow) { PageControl1Changing(leaving, allow); });
  tp::onEvent(cmdPreview, &QPushButton::clicked, this, [this] { cmdPreviewClick(); });
  tp::onEvent(cmdPreviewCancel, &QPushButton::clicked, this, [this] { cmdPreviewCancelClick(); });
  tp::onEvent(lstPreview, &tp::TListBox::Click, this, [this] { lstPreviewClick(); });
  tp::onEvent(lstSelected, &tp::TListBox::Click, this, [this] { lstSelectedClick(); });
  tp::onEvent(cmdAdd, &QPushButton::clicked, this, [this] { cmdAddClick(); });
  tp::onEvent(cmdAddAll, &QPushButton::clicked, this, [this] { cmdAddAllClick(); });
  tp::onEvent(cmdRemove, &QPushButton::clicked, this, [this] { cmdRemoveClick(); });
  tp::onEvent(cmdRemoveAll, &QPushButton::clicked, this, [this] { cmdRemoveAllClick(); });
  tp::onEvent(spnPreviewSize, &tp::TSpinEdit::Change, this, [this] { spnPreviewSizeChange(); });
  tp::onEvent(cmdInstall, &QPushButton::clicked, this, [this] { cmdInstallClick(); });
  tp::onEvent(cmdPrintFiles, &QPushButton::clicked, this, [this] { cmdPrintFilesClick(); });
  tp::onEvent(cmdPrintPreviewFiles, &QPushButton::clicked, this, [this] { cmdPrintPreviewFilesClick(); });

  // The loading bar spans the tab's bottom edge once the tab has its size.
  pnlLoading->setGeometry(0, S(520 - 30) - S(33), S(773), S(33));
  buildInstallKeys();
}

void TfrmMain::StartFolderBrowser() {
  // "\": the root of the volume that holds the current folder.
  const QString root = tp::volumeOf(QDir::currentPath(), tp::mountedVolumes());
  // The same root goes to both controls, so that the drive box and the folder list start out in
  // agreement.
  Drive1->setDrive(root);
  Dir1->setDirectory(root);
}

void TfrmMain::FillPreviewSample() {
  PreviewSampleText =
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ\r\nabcdefghijklmnopqrstuvwxyz1234567890\r\n") +
      txtSample->text();
  memDispPreview->setPlainText(PreviewSampleText);
  // White text on the memo's white base: the sample is there but cannot be seen until another
  // colour is set. ResetPreviewLists hides it again in the same way.
  setTextColor(memDispPreview, Qt::white);
}

void TfrmMain::Drive1Change() {
  if (RunInProgress()) return;
  tp::HourglassCursor hourglass;
  // A place (the home folder, its Downloads or font folder) opens that folder; the picker
  // then shows the volume that holds it, as for any folder.
  if (const QString place = Drive1->PlaceFolder(); !place.isEmpty()) {
    Dir1->setDirectory(place);
    Drive1->setDrive(Dir1->Drive());
    return;
  }
  try {
    Dir1->setDrive(Drive1->Drive());
  } catch (const std::exception&) {
    tp::MessageDlg(tr("Error reading drive ") + Drive1->Drive(), tp::TMsgDlgType::mtError,
                   tp::mbOK, 0);
    Drive1->setDrive(Dir1->Drive());
  }
}

void TfrmMain::ResetPreviewLists() {
  lstPreview->Clear();
  lstPreview2->Clear();
  lstSelected->Clear();
  for (QPushButton* b :
       {cmdAdd, cmdAddAll, cmdRemove, cmdRemoveAll, cmdInstall, cmdPrintFiles, cmdPrintPreviewFiles})
    b->setEnabled(false);
  lblPreviewSample->setText(tr("Sample"));
  setTextColor(memDispPreview, Qt::white);
}

void TfrmMain::Dir1Change() {
  tp::HourglassCursor hourglass;
  ResetPreviewLists();
  cmdPreview->setEnabled(false);
  File1->setDirectory(Dir1->Directory());
  lblFontFiles->setText(tr("Font Files: %1").arg(File1->Items().size()));
  lblFontFiles->adjustSize();
  cmdPreview->setEnabled(!File1->Items().isEmpty());
  ShowPreviewCounts();
  Drive1->setDrive(Dir1->Drive());
}

void TfrmMain::PageControl1Changing(int leavingIndex, bool* allowChange) {
  // No other tab while the lists are being filled or installed from.
  if (RunInProgress()) {
    *allowChange = false;
    return;
  }
  // Only leaving this tab clears anything. A switch between other tabs, or into this one, passes
  // with *allowChange untouched.
  if (PageControl1->widget(leavingIndex) != tabInstall) return;
  ResetPreviewLists();
  // The reset empties the font lists but not File1, so the folder's files can be previewed again
  // when the user comes back.
  cmdPreview->setEnabled(!File1->Items().isEmpty());
  ShowPreviewCounts();
  UnloadPreviewFont();
}

void TfrmMain::OpenFontFile(const QString& path) {
  if (RunInProgress()) return;
  const QFileInfo info(path);
  // A folder is opened itself, a file through the folder it lies in: /data/fonts opens
  // /data/fonts, and so does /data/fonts/a.ttf, whose row is then looked up below.
  const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
  // As if the user had gone there: the tab being left gets its Changing, and may refuse.
  PageControl1->setCurrentWidget(tabInstall);
  // A refused switch leaves the old tab active. Stopping here keeps the folder and the lists as
  // they were.
  if (PageControl1->ActivePage() != tabInstall) return;
  Dir1->setDirectory(folder);
  Drive1->setDrive(Dir1->Drive());
  // The lookup needs File1 to list the new folder already, which is the work of Dir1Change. A file
  // the mask leaves out, or one that does not exist, gives -1: its folder is open, but no row is
  // selected.
  const int row = int(File1->Items().indexOf(info.fileName()));
  if (!info.isDir() && row >= 0) {
    File1->setCurrentRow(row);
    File1->scrollToItem(File1->item(row));
  }
}

// --- The lock of a running loop ---------------------------------------------------------

TfrmMain::RunLock::RunLock(TfrmMain* form) : form_(form) {
  // Locks may nest, and only the outermost one acts. The first takes the depth from 0 to 1 and
  // disables the controls; a second takes it to 2 and returns with locked_ empty. Otherwise the
  // inner one would record every control as disabled.
  if (form_->runDepth_++ > 0) return;
  locked_ = {form_->Dir1,       form_->Drive1,      form_->File1,  form_->PageControl1->tabBar(),
             form_->cmdPreview, form_->cmdInstall,  form_->cmdAdd, form_->cmdAddAll,
             form_->cmdRemove,  form_->cmdRemoveAll};
  for (QWidget* w : locked_) {
    // Saved in the order of locked_, because the destructor pairs the two by index. A button that
    // was off before the run must not come back enabled.
    wasEnabled_.push_back(w->isEnabled());
    w->setEnabled(false);
  }
}

TfrmMain::RunLock::~RunLock() {
  // The lock that brings the depth to 0 has to be the one that holds the saved states, so nested
  // locks must end in reverse order, as locals in nested scopes do.
  if (--form_->runDepth_ > 0) return;
  // This overwrites whatever was set on these controls during the run. A new state for a button,
  // such as cmdInstall, has to be set after the lock is gone.
  for (size_t i = 0; i < locked_.size(); ++i) locked_[i]->setEnabled(wasEnabled_[i]);
}

bool TfrmMain::MayCloseNow() {
  if (!RunInProgress()) return true;
  // Both flags are set without asking which kind of run is under way. The form cannot go yet,
  // because the run's RunLock still writes to it when it ends, so the wish to close is kept in
  // closeAfterRun_.
  PreviewLoading = false;
  InstallCancelled = true;
  closeAfterRun_ = true;
  return false;
}
