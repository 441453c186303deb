// The Show All Selected tab: every selected font that the screen has, one under another,
// with its name above a sample line, in a scrolling list that Page Up, Page Down, Home and
// End move while the tab is in front.
#include <QKeyEvent>
#include <QMetaObject>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "mainform/mainform.h"
#include "platform/connect.h"
#include "platform/faces.h"
#include "platform/layout.h"
#include "platform/scale.h"
#include "platform/screencanvas.h"
#include "views/showall_layout.h"

using tp::place;

void TfrmMain::buildShowAllTab() {
  QWidget* p = tabShowAll;
  Label4 = tp::autoLabel(p, tr("Selected Fonts"), 4, 8);
  Label4->setFont(tp::uiFont(20, true));
  tp::sizeOnFirstShow(Label4);
  tp::setTextColor(Label4, Qt::black);

  // The size box and its label left of their design places by the margin the other tabs
  // keep at the page's right edge: there, the box ended on the window's edge.
  Label3 = new QLabel(tr("Point Size"), p);
  place(Label3, 572 - tp::kPageRightMargin, 16, 138, 23);
  Label3->setAlignment(Qt::AlignRight | Qt::AlignTop);
  Label3->setFont(tp::uiFont(13, true));

  spnSelected = new tp::TSpinEdit(p);
  place(spnSelected, 720 - tp::kPageRightMargin, 8, 49, 26);
  spnSelected->MinValue = 4;
  spnSelected->MaxValue = 60;
  spnSelected->setValue(12);
  spnSelected->setLabel(Label3);
  tp::onEvent(spnSelected, &tp::TSpinEdit::Change, this, [this] { spnSelectedChange(); });

  // The page's width (the design's 771 passed the page's right edge), as the Large
  // Sample tab's panel.
  Panel5 = tp::loweredPanel(p, 0, 45, 769, 444);
  tp::setBackground(Panel5, Qt::white);
  ScrollBox1 = new tp::TScrollBox(Panel5);
  ScrollBox1->setGeometry(Panel5->contentsRect());
  ScrollBox1->setFrameShape(QFrame::NoFrame);
  ScrollBox1->setFocusPolicy(Qt::NoFocus);  // the paging keys come through the window
  tp::setBackground(ScrollBox1->viewport(), Qt::white);
  pbxSelected = new tp::TPaintBox;
  pbxSelected->setGeometry(0, 0, tp::S(741), tp::S(6000));
  tp::setTextColor(pbxSelected, Qt::black);
  ScrollBox1->setContent(pbxSelected);
  ScrollBox1->setVertRange(tp::S(6000));
  pbxSelected->setAccessibleName(tr("Selected Fonts"));
  pbxSelected->setAccessibleDescription(tr("Every selected font's name and sample, one under another"));
  tp::onEvent(pbxSelected, &tp::TPaintBox::Paint, this, [this] { pbxSelectedPaint(); });

  // The list is drawn from the selection of the font list; any change there or to its
  // entries makes it find its fonts again.
  auto stale = [this] { selectedDirty_ = true; };
  QAbstractItemModel* model = lstFonts->model();
  connect(lstFonts->selectionModel(), &QItemSelectionModel::selectionChanged, &viewsContext_, stale);
  connect(model, &QAbstractItemModel::rowsInserted, &viewsContext_, stale);
  connect(model, &QAbstractItemModel::rowsRemoved, &viewsContext_, stale);
  connect(model, &QAbstractItemModel::modelReset, &viewsContext_, stale);
  connect(model, &QAbstractItemModel::layoutChanged, &viewsContext_, stale);
  connect(model, &QAbstractItemModel::dataChanged, &viewsContext_, stale);
}

void TfrmMain::SetViewMetrics() {
  PageScrollStep = int((95LL * ScrollBox1->height()) / 100);
  grdFontMap->setDefaultRowHeight((grdFontMap->height() - 6) / 7);
}

const std::vector<int>& TfrmMain::SelectedScreenFonts() {
  if (!selectedDirty_) return selectedScreenFonts_;
  const QSet<QString>& screen = ScreenFontSet();
  selectedScreenFonts_.clear();
  const int n = std::min(FontCount, lstFonts->Count());
  for (int i = 0; i < n; ++i)
    if (lstFonts->Selected(i) && screen.contains(lstFonts->Item(i).toCaseFolded()))
      selectedScreenFonts_.push_back(i);
  selectedDirty_ = false;
  return selectedScreenFonts_;
}

void TfrmMain::PaintSelectedFonts(tp::TCanvas& canvas, int32_t size, int32_t& height, const QRect& exposed) {
  const int f = canvas.Font().PixelsPerInch();
  const int32_t a = views::headingAdvance(f);
  if (size < 1 || size > views::kMaxSampleSize) {
    height = views::listHeight(0, a, 0);  // as for no font at all
    return;
  }
  const int32_t b = views::sampleAdvance(f, size);
  const std::vector<int>& fonts = SelectedScreenFonts();

  tp::TFontStyles sampleStyle = 0;
  if (memDispFont->font().bold()) sampleStyle |= tp::fsBold;
  if (memDispFont->font().italic()) sampleStyle |= tp::fsItalic;
  const QString sample = txtSample->text();

  // Glyphs of a tall font may reach past its own row; rows that far away are drawn too,
  // so the pixels are those of the whole list.
  const int64_t em = std::llround(double(f) * size / 72.0);
  const int64_t reach = 2 * em + a;
  const views::RowSpan rows = views::rowsMeeting(exposed.top(), int64_t(exposed.top()) + exposed.height() - 1,
                                                 a, b, int64_t(fonts.size()), reach);
  for (int64_t k = rows.first; k <= rows.last; ++k) {
    const QString name = lstFonts->Item(fonts[size_t(k)]);
    const int64_t y = views::kListTop + k * (int64_t(a) + b);
    if (y + a > INT_MAX) break;
    canvas.Font().SetName(HeadingFontName);
    canvas.Font().SetSize(9);
    canvas.Font().SetStyle(tp::fsBold);
    canvas.TextOut(views::kListLeft, int(y), name);
    canvas.Font().SetName(name);
    canvas.Font().SetSize(size);
    canvas.Font().SetStyle(sampleStyle);
    canvas.TextOut(views::kListLeft, int(y + a), sample);
  }
  height = views::listHeight(int64_t(fonts.size()), a, b);
}

void TfrmMain::pbxSelectedPaint() {
  if (!spnSelected->ValueInRange()) return;
  const int v = spnSelected->Value();
  QPainter* painter = pbxSelected->Painter();
  if (!painter) return;
  tp::TScreenCanvas canvas(*painter, pbxSelected);
  int32_t h = 0;
  PaintSelectedFonts(canvas, v, h, pbxSelected->ExposedRect());
  // The height and range change once painting is over: a change of size inside a paint
  // event would ask for painting again while it runs.
  pendingHeight_ = h;
  pendingRange_ = int32_t(std::min<int64_t>(int64_t(h) + 1, INT_MAX));  // Trunc(h + 1.01)
  if (heightPending_) return;
  heightPending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (!heightPending_) return;  // overtaken by the size box's own change
        heightPending_ = false;
        applySelectedHeight(pendingHeight_, pendingRange_);
      },
      Qt::QueuedConnection);
}

void TfrmMain::applySelectedHeight(int32_t height, int32_t range) {
  const int h = std::clamp<int32_t>(height, 0, QWIDGETSIZE_MAX);
  if (pbxSelected->height() != h) pbxSelected->resize(pbxSelected->width(), h);
  if (ScrollBox1->VertRange() != range) ScrollBox1->setVertRange(range);
}

void TfrmMain::spnSelectedChange() {
  pbxSelected->repaint();
  tp::TMeasuringCanvas canvas(pbxSelected);
  int32_t h = 0;
  PaintSelectedFonts(canvas, spnSelected->Value(), h, QRect());
  const long double range = std::trunc((long double)h * 1.01L);
  applySelectedHeight(h, int32_t(std::min<long double>(range, INT_MAX)));
  // What a paint worked out before this change is out of date now; the next paint
  // sets the range again by its own rule.
  heightPending_ = false;
}

void TfrmMain::FormKeyDown(int& key, Qt::KeyboardModifiers) {
  if (PageControl1->ActivePage() != tabShowAll) return;
  const int64_t p = ScrollBox1->VertPosition();
  const int64_t range = ScrollBox1->VertRange();
  switch (key) {
    case Qt::Key_PageUp:
      ScrollBox1->setVertPosition(int(std::max<int64_t>(p - PageScrollStep, 0)));
      break;
    case Qt::Key_PageDown:
      ScrollBox1->setVertPosition(int(std::min<int64_t>(p + PageScrollStep, range)));
      break;
    case Qt::Key_Home:
      ScrollBox1->setVertPosition(0);
      break;
    case Qt::Key_End:
      ScrollBox1->setVertPosition(int(range));
      break;
    default:
      break;
  }
}
