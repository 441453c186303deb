#include "printwindows/preview.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "mainform/mainform.h"
#include "platform/connect.h"
#include "platform/scale.h"

namespace {

// The zoom's steps, in per cent.
constexpr int kZoomSteps[] = {25, 33, 50, 67, 75, 100, 125, 150, 200, 250, 300, 400};
// Room around the page in the scrolled area, in pixels.
constexpr int kPageMargin = 12;

// Paints the recorded page into the rectangle (the paper, in the painter's units).
void paintPageInto(QPainter& painter, const QRectF& paper, const tp::PageDevice& device,
                   const std::vector<tp::CanvasOp>& ops) {
  const QSizeF in = device.paperInches();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.translate(paper.topLeft());
  const double k = paper.height() / (in.height() * device.ppiY);
  painter.scale(k, k);
  painter.setClipRect(QRectF(0, 0, in.width() * device.ppiY, in.height() * device.ppiY));
  tp::paintRecordedPage(painter, device, ops);
  painter.restore();
}

}  // namespace

// The page, painted from its recording at the preview's zoom, on the grey of the desk.
class TPreviewPage : public QWidget {
public:
  explicit TPreviewPage(TfrmPreview& preview) : preview_(preview) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  // The paper at the zoom, in this widget's pixels.
  QSizeF paperSize() const {
    const QSizeF in = preview_.recording_->Device().paperInches();
    const double perInch = logicalDpiY() * preview_.zoom_ / 100.0;
    return in * perInch;
  }
  QRectF paperRect() const {
    const QSizeF s = paperSize();
    return QRectF(QPointF(std::max(double(kPageMargin), (width() - s.width()) / 2), kPageMargin), s);
  }
  void fitSize() {
    const QSizeF s = paperSize();
    resize(int(std::ceil(s.width())) + 2 * kPageMargin, int(std::ceil(s.height())) + 2 * kPageMargin);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
    const QRectF paper = paperRect();
    p.fillRect(paper.translated(3, 3), QColor(0x40, 0x40, 0x40));
    paintPageInto(p, paper, preview_.recording_->Device(), preview_.ops_);
  }

private:
  TfrmPreview& preview_;
};

TfrmPreview::TfrmPreview(QWidget* parent, TPrintJob job, std::shared_ptr<tp::TJobRecording> recording)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint),
      job_(std::move(job)),
      recording_(std::move(recording)) {
  setWindowTitle(tr("Print Preview"));
  // Modal to the main window: its options stay as the job took them while this is open.
  setWindowModality(Qt::WindowModal);
  setAttribute(Qt::WA_DeleteOnClose, false);
  setFont(tp::uiFont(13, false));

  cmdPrint = new QPushButton(tr("&Print"), this);
  cmdClose = new QPushButton(tr("Close"), this);
  auto toolButton = [this](const QString& text) {
    auto* b = new QToolButton(this);
    b->setText(text);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
  };
  cmdFirst = toolButton(tr("First"));
  cmdPrevious = toolButton(tr("Previous"));
  cmdNext = toolButton(tr("Next"));
  cmdLast = toolButton(tr("Last"));
  auto* lblPage = new QLabel(tr("Pa&ge"), this);
  txtPage = new QLineEdit(this);
  txtPage->setAlignment(Qt::AlignRight);
  txtPage->setFixedWidth(txtPage->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + tp::S(10));
  lblPage->setBuddy(txtPage);
  lblPageCount = new QLabel(this);
  auto* lblZoom = new QLabel(tr("&Zoom"), this);
  cboZoom = new QComboBox(this);
  cboZoom->setEditable(true);
  cboZoom->setInsertPolicy(QComboBox::NoInsert);
  cboZoom->addItem(tr("Fit Page"));
  cboZoom->addItem(tr("Fit Width"));
  for (int z : kZoomSteps) cboZoom->addItem(QStringLiteral("%1%").arg(z));
  lblZoom->setBuddy(cboZoom);

  pageView_ = new TPreviewPage(*this);
  scrPage = new QScrollArea(this);
  scrPage->setWidget(pageView_);
  scrPage->setWidgetResizable(false);
  scrPage->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  scrPage->setBackgroundRole(QPalette::Dark);
  scrPage->viewport()->installEventFilter(this);

  auto* bar = new QHBoxLayout;
  bar->addWidget(cmdPrint);
  bar->addWidget(cmdClose);
  bar->addSpacing(tp::S(16));
  bar->addWidget(cmdFirst);
  bar->addWidget(cmdPrevious);
  bar->addWidget(lblPage);
  bar->addWidget(txtPage);
  bar->addWidget(lblPageCount);
  bar->addWidget(cmdNext);
  bar->addWidget(cmdLast);
  bar->addStretch(1);
  bar->addWidget(lblZoom);
  bar->addWidget(cboZoom);
  auto* column = new QVBoxLayout(this);
  column->addLayout(bar);
  column->addWidget(scrPage, 1);

  tp::onEvent(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrintClick(); });
  tp::onEvent(cmdClose, &QPushButton::clicked, this, [this] { reject(); });
  tp::onEvent(cmdFirst, &QToolButton::clicked, this, [this] { ShowPage(1); });
  tp::onEvent(cmdPrevious, &QToolButton::clicked, this, [this] { ShowPage(page_ - 1); });
  tp::onEvent(cmdNext, &QToolButton::clicked, this, [this] { ShowPage(page_ + 1); });
  tp::onEvent(cmdLast, &QToolButton::clicked, this, [this] { ShowPage(PageCount()); });
  tp::onEvent(txtPage, &QLineEdit::editingFinished, this, [this] { txtPageEntered(); });
  tp::onEvent(cboZoom, &QComboBox::activated, this, [this](int index) {
    if (index == 0)
      SetFit(Fit::Page);
    else if (index == 1)
      SetFit(Fit::Width);
    else
      SetZoom(kZoomSteps[index - 2]);
  });
  tp::onEvent(cboZoom->lineEdit(), &QLineEdit::editingFinished, this, [this] { cboZoomEntered(); });

  // The keys of the pages and the zoom, wherever the focus is (the page field keeps Home
  // and End for its text).
  auto key = [this](const QList<QKeySequence>& keys, std::function<void()> f) {
    auto* a = new QAction(this);
    a->setShortcuts(keys);
    a->setShortcutContext(Qt::WindowShortcut);
    addAction(a);
    tp::onEvent(a, &QAction::triggered, this, [f = std::move(f)] { f(); });
  };
  key({QKeySequence(Qt::Key_PageDown)}, [this] { ShowPage(page_ + 1); });
  key({QKeySequence(Qt::Key_PageUp)}, [this] { ShowPage(page_ - 1); });
  key({QKeySequence(Qt::Key_Home)}, [this] { ShowPage(1); });
  key({QKeySequence(Qt::Key_End)}, [this] { ShowPage(PageCount()); });
  key({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal),
       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Plus)},
      [this] { ZoomIn(); });
  key({QKeySequence(Qt::CTRL | Qt::Key_Minus)}, [this] { ZoomOut(); });

  cmdPrint->setEnabled(false);
  cmdPrint->setDefault(false);
  cmdPrint->setAutoDefault(false);
  cmdClose->setAutoDefault(false);
  ShowPage(1);
}

TfrmMain* TfrmPreview::owner() const {
  return qobject_cast<TfrmMain*>(parentWidget());
}

TfrmPreview::~TfrmPreview() {
  // Hiding the window on its way out moves the focus, and the fields would report an
  // edit to a window half gone.
  for (QObject* o : std::initializer_list<QObject*>{txtPage, cboZoom, cboZoom->lineEdit()})
    QObject::disconnect(o, nullptr, this, nullptr);
}

int TfrmPreview::PageCount() const {
  return recording_->PageCount();
}

QString TfrmPreview::PageText() const {
  return tr("Page %1 of %2").arg(page_).arg(PageCount());
}

void TfrmPreview::ShowPage(int n) {
  if (n >= 1 && n <= PageCount()) page_ = n;
  if (opsPage_ != page_ && page_ <= PageCount()) {
    ops_ = recording_->Page(page_ - 1);
    opsPage_ = page_;
    scrPage->verticalScrollBar()->setValue(0);
  }
  showState();
  pageView_->update();
}

void TfrmPreview::showState() {
  txtPage->setText(QString::number(page_));
  lblPageCount->setText(tr("of %1").arg(PageCount()));
  cmdFirst->setEnabled(page_ > 1);
  cmdPrevious->setEnabled(page_ > 1);
  cmdNext->setEnabled(page_ < PageCount());
  cmdLast->setEnabled(page_ < PageCount());
  const QString zoomText = fit_ == Fit::Page    ? tr("Fit Page")
                           : fit_ == Fit::Width ? tr("Fit Width")
                                                : QStringLiteral("%1%").arg(zoom_);
  if (cboZoom->currentText() != zoomText) cboZoom->setEditText(zoomText);
}

void TfrmPreview::txtPageEntered() {
  // A page number goes there; anything else (0, past the last page, letters) leaves the
  // page as it was and its number back in the field.
  bool ok = false;
  const int n = txtPage->text().trimmed().toInt(&ok);
  ShowPage(ok ? n : 0);
}

void TfrmPreview::cboZoomEntered() {
  QString text = cboZoom->currentText().trimmed();
  if (text.compare(tr("Fit Page"), Qt::CaseInsensitive) == 0 || text.compare(QLatin1String("Fit Page"), Qt::CaseInsensitive) == 0)
    return SetFit(Fit::Page);
  if (text.compare(tr("Fit Width"), Qt::CaseInsensitive) == 0 || text.compare(QLatin1String("Fit Width"), Qt::CaseInsensitive) == 0)
    return SetFit(Fit::Width);
  if (text.endsWith(u'%')) text.chop(1);
  bool ok = false;
  const int z = text.trimmed().toInt(&ok);
  if (ok)
    SetZoom(z);
  else
    showState();
}

void TfrmPreview::SetZoom(int percent) {
  fit_ = Fit::None;
  zoom_ = std::clamp(percent, kMinZoom, kMaxZoom);
  applyZoom();
}

void TfrmPreview::SetFit(Fit fit) {
  fit_ = fit;
  applyZoom();
}

void TfrmPreview::ZoomIn() {
  for (int z : kZoomSteps)
    if (z > zoom_) return SetZoom(z);
  SetZoom(kMaxZoom);
}

void TfrmPreview::ZoomOut() {
  for (auto it = std::rbegin(kZoomSteps); it != std::rend(kZoomSteps); ++it)
    if (*it < zoom_) return SetZoom(*it);
  SetZoom(kMinZoom);
}

int TfrmPreview::fitZoom(Fit fit) const {
  const QSizeF in = recording_->Device().paperInches();
  const double dpi = pageView_->logicalDpiY();
  // The room the page has, without the scroll bar that the other fit may need.
  const QSize room = scrPage->maximumViewportSize() - QSize(2 * kPageMargin, 2 * kPageMargin);
  const int bar = scrPage->verticalScrollBar()->sizeHint().width();
  const double byWidth = (room.width() - (fit == Fit::Width ? bar : 0)) / (in.width() * dpi) * 100;
  const double byHeight = room.height() / (in.height() * dpi) * 100;
  const double z = fit == Fit::Width ? byWidth : std::min(byWidth, byHeight);
  return std::clamp(int(std::floor(z)), kMinZoom, kMaxZoom);
}

void TfrmPreview::applyZoom() {
  if (fit_ != Fit::None) zoom_ = fitZoom(fit_);
  pageView_->fitSize();
  pageView_->update();
  showState();
}

void TfrmPreview::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (placed_) return;
  placed_ = true;
  // Tall as the screen allows, but placed by us: centred over a shorter main window, the
  // window manager's own placement put the title bar above the top of the screen. A
  // twentieth of the height above and below leaves room for the frame.
  QWidget* owner = parentWidget();
  const QRect screen = owner && owner->screen() ? owner->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
  resize(QSize(std::min(screen.width() * 3 / 4, tp::S(900)), screen.height() * 9 / 10).expandedTo(minimumSizeHint()));
  const int centre = owner ? owner->window()->frameGeometry().center().x() : screen.center().x();
  move(centre - width() / 2, screen.top() + screen.height() / 20);
  KeepOnScreen();
}

// The whole frame on the screen, also when the page count's label widens the window later.
void TfrmPreview::KeepOnScreen() {
  if (!screen()) return;
  const QRect avail = screen()->availableGeometry();
  const QRect f = frameGeometry();
  const int x = std::clamp(f.left(), avail.left(), std::max(avail.left(), avail.right() + 1 - f.width()));
  const int y = std::clamp(f.top(), avail.top(), std::max(avail.top(), avail.bottom() + 1 - f.height()));
  if (x != f.left() || y != f.top()) move(x, y);
}

void TfrmPreview::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  if (placed_) KeepOnScreen();
  if (fit_ != Fit::None) applyZoom();
}

bool TfrmPreview::eventFilter(QObject* watched, QEvent* e) {
  if (watched == scrPage->viewport() && e->type() == QEvent::Wheel) {
    auto* w = static_cast<QWheelEvent*>(e);
    if (w->modifiers() & Qt::ControlModifier) {
      const int dy = w->angleDelta().y();
      if (dy > 0) ZoomIn();
      if (dy < 0) ZoomOut();
      return true;
    }
  }
  return QDialog::eventFilter(watched, e);
}

void TfrmPreview::PagesAdded() {
  if (opsPage_ == 0) ShowPage(1);
  showState();
}

void TfrmPreview::LayoutDone() {
  layingOut_ = false;
  cmdPrint->setEnabled(PageCount() > 0);
  showState();
}

QImage TfrmPreview::ShownPageImage(qreal devicePixelRatio) const {
  const QSizeF s = pageView_->paperSize();
  QImage image((s * devicePixelRatio).toSize(), QImage::Format_RGB32);
  image.setDevicePixelRatio(devicePixelRatio);
  image.fill(Qt::white);
  QPainter p(&image);
  paintPageInto(p, QRectF(QPointF(0, 0), s), recording_->Device(), ops_);
  p.end();
  return image;
}

void TfrmPreview::reject() {
  if (printing_) return;  // the progress dialog's Cancel stops the printing
  // Closed while laying out: the job stops, and nothing of it is shown.
  if (layingOut_ && owner()) owner()->PrintCancelled.Cancel();
  QDialog::reject();
}

void TfrmPreview::cmdPrintClick() {
  if (layingOut_ || printing_ || !owner()) return;
  printing_ = true;
  for (QWidget* w : std::initializer_list<QWidget*>{cmdPrint, cmdClose}) w->setEnabled(false);
  const bool printed = owner()->PrintRecording(job_, *recording_);
  printing_ = false;
  cmdClose->setEnabled(true);
  cmdPrint->setEnabled(true);
  // Printed: the preview has done its part. Cancelled or failed: it stays, to try again.
  if (printed) accept();
}
