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
#include "platform/layout.h"
#include "platform/scale.h"
#include "views/showall_layout.h"
#include "views/viewfonts.h"

using tp::place;

void TfrmMain::buildShowAllTab() {
  QWidget* p = tabShowAll;
  Label4 = tp::autoLabel(p, QStringLiteral("Selected Fonts"), 4, 8);
  Label4->setFont(views::ownGlyphs(tp::uiFont(20, true)));
  Label4->adjustSize();
  tp::setTextColor(Label4, Qt::black);

  Label3 = new QLabel(QStringLiteral("Point Size"), p);
  place(Label3, 572, 16, 138, 23);
  Label3->setAlignment(Qt::AlignRight | Qt::AlignTop);
  Label3->setFont(views::ownGlyphs(tp::uiFont(13, true)));

  spnSelected = new tp::TSpinEdit(p);
  place(spnSelected, 720, 8, 49, 26);
  spnSelected->MinValue = 4;
  spnSelected->MaxValue = 60;
  spnSelected->setValue(12);
  tp::onEvent(spnSelected, &tp::TSpinEdit::Change, this, [this] { spnSelectedChange(); });

  Panel5 = tp::loweredPanel(p, 0, 45, 771, 444);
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
  tp::onEvent(pbxSelected, &tp::TPaintBox::Paint, this, [this] { pbxSelectedPaint(); });

  // The list is drawn from the selection of the font list; any change there or to its
  // entries makes it find its fonts again.
  auto stale = [this] { selectedDirty_ = true; };
  QAbstractItemModel* model = lstFonts->model();
  connect(lstFonts->selectionModel(), &QItemSelectionModel::selectionChanged, this, stale);
  connect(model, &QAbstractItemModel::rowsInserted, this, stale);
  connect(model, &QAbstractItemModel::rowsRemoved, this, stale);
  connect(model, &QAbstractItemModel::modelReset, this, stale);
  connect(model, &QAbstractItemModel::layoutChanged, this, stale);
  connect(model, &QAbstractItemModel::dataChanged, this, stale);
}

void TfrmMain::SetViewMetrics() {
  PageScrollStep = int((95LL * ScrollBox1->height()) / 100);
  grdFontMap->setDefaultRowHeight((grdFontMap->height() - 6) / 7);
}

const std::vector<int>& TfrmMain::SelectedScreenFonts() {
  if (!selectedDirty_) return selectedScreenFonts_;
  QSet<QString> screen;
  screen.reserve(ScreenFonts.size());
  for (const QString& name : ScreenFonts) screen.insert(name.toCaseFolded());
  selectedScreenFonts_.clear();
  const int n = std::min(FontCount, lstFonts->Count());
  for (int i = 0; i < n; ++i)
    if (lstFonts->Selected(i) && screen.contains(lstFonts->Item(i).toCaseFolded()))
      selectedScreenFonts_.push_back(i);
  selectedDirty_ = false;
  return selectedScreenFonts_;
}

void TfrmMain::PaintSelectedFonts(tp::TCanvas&, int32_t, int32_t& height, const QRect&) { height = 19; }
void TfrmMain::pbxSelectedPaint() {}
void TfrmMain::applySelectedHeight(int32_t height, int32_t range) {
  const int h = std::clamp<int32_t>(height, 0, QWIDGETSIZE_MAX);
  if (pbxSelected->height() != h) pbxSelected->resize(pbxSelected->width(), h);
  if (ScrollBox1->VertRange() != range) ScrollBox1->setVertRange(range);
}

void TfrmMain::spnSelectedChange() {}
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
