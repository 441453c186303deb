#pragma once
// Key preview for a window: every key press aimed at the window or at any control in it
// is shown to a handler before the control gets it. The handler sees each press once
// (not again as the key travels up to the parents) and cannot take it away: the control
// receives it as usual. Qt delivers a key to the focused control alone, so the preview
// is one event filter on the application that looks only at the window's own keys.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

class QKeyEvent;

namespace tp {

class TKeyPreview : public QObject {
  Q_OBJECT
public:
  using Handler = std::function<void(QKeyEvent*)>;
  TKeyPreview(QWidget* window, Handler handler);
  ~TKeyPreview() override;

protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

private:
  QPointer<QWidget> window_;
  Handler handler_;
};

}  // namespace tp
