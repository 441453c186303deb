// The font file the program is opened with, shown by the main window once it is up (the
// Preview/Install tab's folder of the file); the command line's own rules stay in cmdline.cpp.
#include <QFileInfo>
#include <QTimer>

#include "app/cmdline.h"
#include "mainform/mainform.h"
#include "platform/connect.h"
#include "platform/dialogs.h"

void openFontFile(TfrmMain& form, const QString& path) {
  if (path.isEmpty()) return;
  // "Open with" on a folder: that folder, ready to preview its fonts.
  if (QFileInfo(path).isDir()) {
    form.OpenFontFile(QFileInfo(path).absoluteFilePath());
    return;
  }
  if (const auto refusal = fontFileRefusal(path)) {
    tp::MessageDlg(*refusal, tp::TMsgDlgType::mtError, tp::mbOK, 0);
    return;
  }
  form.OpenFontFile(QFileInfo(path).absoluteFilePath());
}

void openFontFileWhenShown(const QString& path) {
  if (path.isEmpty() || !frmMain) return;
  QTimer::singleShot(0, frmMain, [path] {
    tp::guarded([&path] {
      if (frmMain) openFontFile(*frmMain, path);
    });
  });
}
