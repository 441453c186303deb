/*
 * A table without headers or scroll bars that keeps two texts per cell: the one the program set
 * and the one shown. setCells() is where both are written, passing the text through the display
 * mapping and the naming function if there are any; changing either function runs the cells
 * through it again. Click is emitted when the current cell changes, by mouse, keyboard or program,
 * and also when the current cell is pressed again. The first selection made by ensureCells() is
 * kept silent by quiet_.
 */
#include "platform/stringgrid.h"

#include "platform/colourglyphs.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QMouseEvent>

namespace tp {

namespace {
constexpr int kTextRole = Qt::UserRole;  // the cell's own text, beside what it shows

// A cell of a colour face: its glyph in colour (platform/colourglyphs.h), over the cell as
// the style draws it without its text; any other cell as the style draws it.
class ColourCells : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The text is taken out of a copy of the option, so the style still draws background, selection
  // and focus, and the glyph is then painted over them once. Without that the style would draw the
  // text as well.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (!hasColourGlyphs(option.font)) return QStyledItemDelegate::paint(painter, option, index);
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QString text = cell.text;
    cell.text.clear();
    const QWidget* view = cell.widget;
    (view ? view->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);
    painter->save();
    painter->setPen(cell.palette.color(cell.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    drawColourTextCentred(*painter, cell.font, QRectF(cell.rect), text);
    painter->restore();
  }
};
}

TStringGrid::TStringGrid(QWidget* parent) : QTableWidget(parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The style's own minimum would otherwise keep narrow columns and low rows from getting the size
  // asked for.
  horizontalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setMinimumSectionSize(1);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setTabKeyNavigation(false);
  setWordWrap(false);
  setTextElideMode(Qt::ElideNone);
  setShowGrid(true);
  setDragEnabled(false);
  setAutoScroll(false);
  setItemDelegate(new ColourCells(this));
  // No Click for the grid's own first selection, nor when the current cell is lost, which arrives
  // as -1.
  connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int col, int oldRow, int oldCol) {
    if (quiet_ || row < 0 || col < 0 || (row == oldRow && col == oldCol)) return;
    emit Click();
  });
}

void TStringGrid::setColCount(int n) {
  setColumnCount(n);
  // The extra pixel is for the grid line, which Qt draws inside the section: a width of 20 makes a
  // section of 21 and leaves 20 for the cell.
  horizontalHeader()->setDefaultSectionSize(colWidth_ + 1);
  ensureCells();
}

void TStringGrid::setRowCount(int n) {
  QTableWidget::setRowCount(n);
  verticalHeader()->setDefaultSectionSize(rowHeight_ + 1);
  ensureCells();
}

// Every cell has an item, and the grid starts with its first cell selected, as a grid
// without fixed rows does; that first selection is no move of the user's.
void TStringGrid::ensureCells() {
  for (int r = 0; r < rowCount(); ++r)
    for (int c = 0; c < columnCount(); ++c)
      if (!item(r, c)) {
        // setCells() ignores a cell without an item, so the items must exist before any text is
        // set.
        auto* it = new QTableWidgetItem;
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        it->setTextAlignment(Qt::AlignCenter);
        setItem(r, c, it);
      }
  if (rowCount() > 0 && columnCount() > 0 && currentRow() < 0) {
    quiet_ = true;
    setCurrentCell(0, 0);
    quiet_ = false;
  }
}

// A negative width counts as 0, which still leaves the one pixel of the grid line. Existing
// columns are set one by one, and the default serves those added later.
void TStringGrid::setDefaultColWidth(int pixels) {
  colWidth_ = std::max(0, pixels);
  horizontalHeader()->setDefaultSectionSize(colWidth_ + 1);
  for (int c = 0; c < columnCount(); ++c) setColumnWidth(c, colWidth_ + 1);
}

void TStringGrid::setDefaultRowHeight(int pixels) {
  rowHeight_ = std::max(0, pixels);
  verticalHeader()->setDefaultSectionSize(rowHeight_ + 1);
  for (int r = 0; r < rowCount(); ++r) setRowHeight(r, rowHeight_ + 1);
}

QString TStringGrid::Cells(int col, int row) const {
  const QTableWidgetItem* it = item(row, col);
  return it ? it->data(kTextRole).toString() : QString();
}

// The given text is kept under its own role, since the shown one may not lead back to it. A
// position outside the grid is ignored.
void TStringGrid::setCells(int col, int row, const QString& text) {
  QTableWidgetItem* it = item(row, col);
  if (!it) return;
  it->setData(kTextRole, text);
  it->setText(display_ ? display_(text) : text);
  if (naming_) it->setData(Qt::AccessibleTextRole, naming_(text, it->text()));
}

void TStringGrid::setCellName(CellName naming) {
  naming_ = std::move(naming);
  for (int r = 0; r < rowCount(); ++r)
    for (int c = 0; c < columnCount(); ++c) setCells(c, r, Cells(c, r));
}

// Cells() returns the stored text, not the shown one, so mappings do not pile up when they are
// replaced.
void TStringGrid::setDisplayText(DisplayText mapping) {
  display_ = std::move(mapping);
  for (int r = 0; r < rowCount(); ++r)
    for (int c = 0; c < columnCount(); ++c) setCells(c, r, Cells(c, r));
}

QString TStringGrid::shownText(int col, int row) const {
  const QTableWidgetItem* it = item(row, col);
  return it ? it->text() : QString();
}

int TStringGrid::Col() const {
  return currentColumn();
}

int TStringGrid::Row() const {
  return currentRow();
}

void TStringGrid::setCol(int col) {
  moveTo(Row(), col);
}

void TStringGrid::setRow(int row) {
  moveTo(row, Col());
}

// A position outside the grid is ignored, not clamped. With no current cell Row() and Col() are
// -1, so setCol() or setRow() alone then does nothing.
void TStringGrid::moveTo(int row, int col) {
  if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount()) return;
  if (row == Row() && col == Col()) return;
  setCurrentCell(row, col);  // Click comes from the change of the current cell
}

void TStringGrid::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {  // only the left button selects
    e->accept();
    return;
  }
  const QModelIndex at = indexAt(e->position().toPoint());
  // Noted before the base class handles the press, since afterwards the pressed cell is normally
  // the current one and a move could not be told from a repeated click. A press on another cell
  // gets its Click from the change of the current cell, so neither case emits it twice.
  const bool onCurrent = at.isValid() && at == currentIndex();
  QTableWidget::mousePressEvent(e);
  // A click on the cell already selected moves nothing and is still a click.
  if (onCurrent && currentIndex() == at) emit Click();
}

}  // namespace tp
