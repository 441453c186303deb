#include "platform/help.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/scale.h"

namespace tp {

namespace {

class HelpWindow : public QWidget {
public:
  HelpWindow() : QWidget(nullptr, Qt::Window), browser_(new QTextBrowser(this)) {
    setWindowTitle(QStringLiteral("Typarium Help"));
    setObjectName(QStringLiteral("helpWindow"));
    browser_->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(S(720), S(600));
  }

  void showFile(const QString& path) {
    QFile f(path);
    if (!path.isEmpty() && f.open(QIODevice::ReadOnly)) {
      const QByteArray data = f.readAll();
      if (f.error() == QFileDevice::NoError) {
        // Links and pictures of the file are found beside it.
        browser_->setSearchPaths({QFileInfo(path).absolutePath()});
        browser_->setHtml(QString::fromUtf8(data));
        toTop();
        return;
      }
    }
    browser_->setSearchPaths({});
    browser_->setHtml(QStringLiteral("<p>Cannot open the help file %1.</p>").arg(path.toHtmlEscaped()));
    toTop();
  }

private:
  void toTop() {
    browser_->moveCursor(QTextCursor::Start);
    browser_->verticalScrollBar()->setValue(0);
    browser_->horizontalScrollBar()->setValue(0);
  }
  QTextBrowser* browser_;
};

QPointer<HelpWindow>& windowRef() {
  static QPointer<HelpWindow> window;
  return window;
}

}  // namespace

void showHelpContents(const QString& helpFile) {
  // A window of its own, owned by no other: it stays while the user reads on.
  QPointer<HelpWindow>& w = windowRef();
  if (!w) w = new HelpWindow;
  w->showFile(helpFile);
  w->show();
  w->raise();
  w->activateWindow();
}

QWidget* helpWindowForTesting() {
  return windowRef().data();
}

void destroyHelpWindow() {
  delete windowRef().data();
}

}  // namespace tp
