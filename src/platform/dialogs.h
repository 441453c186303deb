#pragma once
#include <QFlags>
#include <QObject>
#include <QString>
#include <exception>
#include <functional>

class QWidget;

namespace tp {

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes = 0x1, mbNo = 0x2, mbOK = 0x4, mbCancel = 0x8 };
Q_DECLARE_FLAGS(TMsgDlgButtons, TMsgDlgBtn)
Q_DECLARE_OPERATORS_FOR_FLAGS(TMsgDlgButtons)

// Modal results, numbered as the class library numbers them.
enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

struct MessageRecord {
  QString text;
  QString caption;
  TMsgDlgType type;
  TMsgDlgButtons buttons;
};

// Every message box goes through the answerer. The default one shows a QMessageBox;
// tests install one that records the box and returns a scripted answer.
using MessageAnswerer = std::function<int(const MessageRecord&)>;
void setMessageAnswerer(MessageAnswerer answerer);  // empty: the real boxes again
MessageAnswerer messageAnswerer();                  // the one installed (empty: real boxes)

// Caption by kind: "Warning", "Error", "Information", "Confirm"; mtCustom: the
// application's title (TApplication::ProgramTitle until the application has one). Returns the modal result of
// the button pressed. The box is modal to the active window. Help contexts are not used (the program passes
// 0).
QString messageCaption(TMsgDlgType type);
int MessageDlg(const QString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext);
// The width a window needs for a window manager to show `title` whole in its title bar,
// beside the bar's icon and buttons. A message box is never narrower.
int titleBarWidth(const QString& title);

// The application's standard error box: the message with a full stop added when its
// last character sorts after '.', the application's title as caption (as for mtCustom),
// error icon, OK.
QString errorBoxText(const QString& message);
void showErrorBox(const QString& message);
// Shows the error box for the exception in flight (call inside a catch block): the
// message of a tp::Exception, what() of any other std::exception, otherwise
// "Unknown error". Outside a catch block it does nothing.
void showCurrentException();

// Runs a handler; an error that escapes it is reported in the error box and the
// program goes on. Every event handler of the program is connected through this.
template <typename F>
void guarded(F&& f) {
  try {
    f();
  } catch (...) {
    showCurrentException();
  }
}

}  // namespace tp
