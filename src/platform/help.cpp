#include "platform/help.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/faces.h"
#include "platform/scale.h"

namespace tp {

namespace {

// The help file names generic faces (serif, sans-serif, monospace); each goes to the
// family the system has for it, so that the window asks Qt only for real families.
QString withRealFamilies(const QString& html) {
  static const QRegularExpression family(QStringLiteral("font-family\\s*:\\s*([^;}\"]+)"));
  QString out;
  qsizetype done = 0;
  for (auto it = family.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    QString first = m.captured(1).section(QLatin1Char(','), 0, 0).trimmed();
    first.remove(QLatin1Char('\'')).remove(QLatin1Char('"'));
    const QString real = realFamily(first);
    out += html.mid(done, m.capturedStart(1) - done);
    out += real.isEmpty() ? m.captured(1) : QLatin1Char('\'') + real + QLatin1Char('\'');
    done = m.capturedEnd(1);
  }
  return out + html.mid(done);
}

class HelpWindow : public QWidget {
public:
  HelpWindow() : QWidget(nullptr, Qt::Window), browser_(new QTextBrowser(this)) {
    setWindowTitle(QCoreApplication::translate("tp::Help", "Typarium Help"));
    setObjectName(QStringLiteral("helpWindow"));
    browser_->setOpenExternalLinks(true);
    browser_->setFont(sampleFont(interfaceFamily(), 10));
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
        browser_->setHtml(withRealFamilies(QString::fromUtf8(data)));
        toTop();
        return;
      }
    }
    browser_->setSearchPaths({});
    browser_->setHtml(QCoreApplication::translate("tp::Help", "<p>Cannot open the help file %1.</p>").arg(path.toHtmlEscaped()));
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
