#pragma once
// A string grid as the program expects one: a fixed table of text cells without headers,
// one cell selected at a time, and a Click event whenever the selected cell moves, by the
// mouse (a click on the cell already selected counts), by the keyboard, or by the program
// setting Col or Row to a value other than the present one. Setting the value the grid
// already has raises nothing. QTableWidget has no such single event: its signals fire on
// some of these and not on others, or twice.
//
// A cell keeps the text it was given (Cells); what it shows is that text passed through
// the grid's display mapping, so a cell can hold a byte and show the glyph a font's
// character set gives it.
#include <QStringList>
#include <QTableWidget>
#include <functional>

namespace tp {

class TStringGrid : public QTableWidget {
  Q_OBJECT
public:
  explicit TStringGrid(QWidget* parent = nullptr);

  int ColCount() const { return columnCount(); }
  int RowCount() const { return rowCount(); }
  void setColCount(int n);
  void setRowCount(int n);

  // Width and height of a cell in pixels, without the grid line of one pixel that
  // follows it.
  int DefaultColWidth() const { return colWidth_; }
  int DefaultRowHeight() const { return rowHeight_; }
  void setDefaultColWidth(int pixels);
  void setDefaultRowHeight(int pixels);

  QString Cells(int col, int row) const;  // empty outside the grid
  void setCells(int col, int row, const QString& text);

  using DisplayText = std::function<QString(const QString&)>;
  // How a cell's text is shown; none: as it is.
  void setDisplayText(DisplayText mapping);
  QString shownText(int col, int row) const;
  // What a screen reader calls a cell, from its text and what it shows; none: what it shows.
  using CellName = std::function<QString(const QString& text, const QString& shown)>;
  void setCellName(CellName naming);

  int Col() const;
  int Row() const;
  void setCol(int col);  // raises Click when the selection moves
  void setRow(int row);

signals:
  void Click();

protected:
  void mousePressEvent(QMouseEvent* e) override;

private:
  void ensureCells();
  void moveTo(int row, int col);
  int colWidth_ = 64;
  int rowHeight_ = 24;
  bool quiet_ = false;  // the grid's own set-up of its first selection
  DisplayText display_;
  CellName naming_;
};

}  // namespace tp
