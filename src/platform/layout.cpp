/*
 * Builds and places the controls of the program's windows from design positions, and gives them
 * the fonts, colours and metrics of the design. The builders return a child of the given parent,
 * which deletes it. Check boxes draw through designStyle, one style object shared by its users.
 * Work that must wait until a widget appears goes through onFirstShow, on which sizeOnFirstShow is
 * built.
 */
#include "platform/layout.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <utility>

#include "platform/scale.h"

namespace tp {

namespace {
class DesignStyle : public QProxyStyle {
public:
  // QProxyStyle takes ownership of its base style, so it gets a new one of the same name and not
  // the application's own object.
  DesignStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_TabBarTabHSpace) return S(kTabCaptionPadding);
    if (metric == PM_CheckBoxLabelSpacing) return S(kCheckBoxCaptionSpacing);
    // The box of the size the layouts were drawn for: a larger one fills a box's whole
    // height, and boxes laid out one under another would touch.
    if (metric == PM_IndicatorWidth || metric == PM_IndicatorHeight) return S(kCheckBoxSize);
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};
}  // namespace

QStyle* designStyle() {
  static QPointer<QStyle> style;
  // A widget's setStyle does not take ownership, so the style belongs to the application. The
  // QPointer turns null once it is deleted, and the next call makes a new one.
  if (!style) {
    style = new DesignStyle;
    style->setParent(QCoreApplication::instance());  // goes with the application
  }
  return style;
}

void setTextColor(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, c);
  p.setColor(QPalette::Text, c);
  p.setColor(QPalette::ButtonText, c);
  w->setPalette(p);
}

void setBackground(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  p.setColor(QPalette::Button, c);
  w->setPalette(p);
  // Without this a child widget would leave its background to the parent and the colour would not
  // show.
  w->setAutoFillBackground(true);
}

QLabel* autoLabel(QWidget* parent, const QString& caption, int left, int top) {
  auto* l = new QLabel(caption, parent);
  l->move(S(left), S(top));
  l->adjustSize();
  return l;
}

namespace {
class FirstShow : public QObject {
public:
  FirstShow(QWidget* w, std::function<void()> f) : QObject(w), f_(std::move(f)) {
    w->installEventFilter(this);
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show && f_) {
      // Filter and function are both cleared before the call, so a Show event sent while it runs
      // cannot start it again. The object is deleted later because it is still handling this
      // event.
      o->removeEventFilter(this);
      std::exchange(f_, nullptr)();
      deleteLater();
    }
    return false;
  }

private:
  std::function<void()> f_;
};
}  // namespace

void onFirstShow(QWidget* w, std::function<void()> f) {
  new FirstShow(w, std::move(f));
}

void sizeOnFirstShow(QWidget* w) {
  onFirstShow(w, [w] { w->adjustSize(); });
}

QLabel* centredLabel(QWidget* parent, const QString& caption, int left, int top, int width, int height,
                     int fontHeight) {
  auto* l = new QLabel(caption, parent);
  l->setFont(uiFont(fontHeight, false));
  l->setAlignment(Qt::AlignCenter);
  place(l, left, top, width, height);
  return l;
}

QCheckBox* checkBox(QWidget* parent, const QString& caption, int left, int top, int width, int height) {
  auto* c = new QCheckBox(caption, parent);
  c->setStyle(designStyle());
  place(c, left, top, width, height);
  return c;
}

QCheckBox* styleCheckBox(QWidget* parent, const QString& caption, int left, int top, int width, int height) {
  QCheckBox* c = checkBox(parent, caption, left, top, width, height);
  c->setFont(uiFont(13, true));
  setTextColor(c, clPurple);
  return c;
}

QPushButton* button(QWidget* parent, const QString& caption, int left, int top, int width, int height) {
  auto* b = new QPushButton(caption, parent);
  place(b, left, top, width, height);
  return b;
}

QFrame* loweredPanel(QWidget* parent, int left, int top, int width, int height) {
  auto* f = new QFrame(parent);
  f->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  f->setLineWidth(S(2));
  place(f, left, top, width, height);
  return f;
}

void centreOnScreen(QWidget* window) {
  // With a 1920x1080 screen at the origin the centre is (959, 539), and that of a 720x600 window
  // is (359, 299), so the window moves to (600, 240). It needs its final size before this call.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    window->move(screen->geometry().center() - window->rect().center());
}

}  // namespace tp
