#pragma once
// A paint box: a plain area that its owner draws in its Paint event. While the event
// runs, Painter() draws on the box and ExposedRect() is the part to be drawn again;
// Qt clips the drawing to it. QWidget offers this only to a subclass.
#include <QRect>
#include <QWidget>

class QPainter;

namespace tp {

class TPaintBox : public QWidget {
  Q_OBJECT
public:
  explicit TPaintBox(QWidget* parent = nullptr);

  QPainter* Painter() const { return painter_; }  // null outside the Paint event
  QRect ExposedRect() const { return exposed_; }

signals:
  void Paint();

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  QPainter* painter_ = nullptr;
  QRect exposed_;
};

}  // namespace tp
