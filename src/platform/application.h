#pragma once
#include <QApplication>
#include <QString>

namespace tp {

// The application object: title, help file, and the last catch for an error that
// escapes an event handler (reported in the standard error box; the program goes on).
// Handlers are connected through tp::guarded, so their errors are reported before they
// reach Qt's frames; notify is the backstop for the event overrides of our widgets.
class TApplication : public QApplication {
  Q_OBJECT
public:
  TApplication(int& argc, char** argv);
  ~TApplication() override;  // closes the windows of our own that have no owner
  bool notify(QObject* receiver, QEvent* event) override;

  // The program's title, which the program entry gives the application.
  static inline const QString ProgramTitle = QStringLiteral("Typarium 3.0");
  // Not given to Qt as the display name: Qt would append it to every window title.
  QString Title;
  QString HelpFile;

  static TApplication* instance();  // null when the application object is another kind
  static void ProcessMessages();    // handles the events waiting, then returns
};

}  // namespace tp
