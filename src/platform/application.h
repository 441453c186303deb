#pragma once
#include <QApplication>
#include <QString>

namespace tp {

// The application object: title, help file, and the last catch for an error that
// escapes an event handler (reported in the standard error box; the program goes on).
class TApplication : public QApplication {
  Q_OBJECT
public:
  TApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;

  QString Title;
  QString HelpFile;

  static TApplication* instance();
  static void ProcessMessages();
};

}  // namespace tp
