#include "platform/dialogs.h"

#include <QCoreApplication>
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QWidget>

#include "platform/application.h"
#include "platform/errors.h"

namespace tp {

namespace {

// The application's title; the program's own before the application has one.
QString applicationTitle() {
  if (TApplication* app = TApplication::instance(); app && !app->Title.isEmpty()) return app->Title;
  return TApplication::ProgramTitle;
}

QMessageBox::Icon iconFor(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtWarning:
      return QMessageBox::Warning;
    case TMsgDlgType::mtError:
      return QMessageBox::Critical;
    case TMsgDlgType::mtInformation:
      return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation:
      return QMessageBox::Question;
    case TMsgDlgType::mtCustom:
      break;
  }
  return QMessageBox::NoIcon;
}

// Makes the box at least titleBarWidth(title) wide: Qt's own allowance for the title is too
// small for a window manager's frame, which then cuts the title short.
void widenForTitle(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  const QMargins m = grid->contentsMargins();
  const int inner = titleBarWidth(box.windowTitle()) - m.left() - m.right();
  if (inner <= 0) return;
  // Beside the buttons' row, so the box grows no taller.
  grid->addItem(new QSpacerItem(inner, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount() - 1, 0,
                1, grid->columnCount());
}

int showMessageBox(const MessageRecord& r) {
  // Messages break their lines with a carriage return, with or without a line feed.
  QString shown = r.text;
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QMessageBox box(iconFor(r.type), r.caption, shown, QMessageBox::NoButton, QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  struct Map {
    TMsgDlgBtn ours;
    QMessageBox::StandardButton qt;
    int result;
  };
  // In this order, so the buttons read as the class library lays them out.
  static const Map kButtons[] = {{mbYes, QMessageBox::Yes, mrYes},
                                 {mbNo, QMessageBox::No, mrNo},
                                 {mbOK, QMessageBox::Ok, mrOk},
                                 {mbCancel, QMessageBox::Cancel, mrCancel}};
  TMsgDlgButtons buttons = r.buttons ? r.buttons : TMsgDlgButtons(mbOK);
  for (const Map& m : kButtons)
    if (buttons.testFlag(m.ours)) box.addButton(m.qt);
  // The default button: OK when there is one, else Yes.
  if (buttons.testFlag(mbOK))
    box.setDefaultButton(QMessageBox::Ok);
  else if (buttons.testFlag(mbYes))
    box.setDefaultButton(QMessageBox::Yes);
  widenForTitle(box);
  box.exec();
  const auto pressed = box.standardButton(box.clickedButton());
  for (const Map& m : kButtons)
    if (m.qt == pressed) return m.result;
  return buttons.testFlag(mbCancel) ? mrCancel : mrNone;
}

MessageAnswerer& answererRef() {
  static MessageAnswerer answerer;
  return answerer;
}

int answer(const MessageRecord& r) {
  const MessageAnswerer& a = answererRef();
  return a ? a(r) : showMessageBox(r);
}

}  // namespace

int titleBarWidth(const QString& title) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  font.setBold(true);  // title bars often draw their text bold
  const QFontMetrics fm(font);
  // The bar is about a line and a half high; its icon and buttons (close, minimise,
  // maximise) are squares of that height, and its edges and gaps take a line more.
  const int bar = fm.height() * 3 / 2;
  return fm.horizontalAdvance(title) + 4 * bar + fm.height();
}

void setMessageAnswerer(MessageAnswerer answerer) {
  answererRef() = std::move(answerer);
}
MessageAnswerer messageAnswerer() {
  return answererRef();
}

QString messageCaption(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtWarning:
      return QCoreApplication::translate("tp", "Warning");
    case TMsgDlgType::mtError:
      return QCoreApplication::translate("tp", "Error");
    case TMsgDlgType::mtInformation:
      return QCoreApplication::translate("tp", "Information");
    case TMsgDlgType::mtConfirmation:
      return QCoreApplication::translate("tp", "Confirm");
    case TMsgDlgType::mtCustom:
      break;
  }
  return applicationTitle();
}

int MessageDlg(const QString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int /*helpContext*/) {
  return answer(MessageRecord{msg, messageCaption(type), type, buttons});
}

QString errorBoxText(const QString& message) {
  if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + u'.';
  return message;
}

void showErrorBox(const QString& message) {
  answer(
      MessageRecord{errorBoxText(message), applicationTitle(), TMsgDlgType::mtError, TMsgDlgButtons(mbOK)});
}

void showCurrentException() {
  if (!std::current_exception()) return;
  showErrorBox(currentErrorMessage());
}

}  // namespace tp
