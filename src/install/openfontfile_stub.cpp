// Until the Preview/Install tab is built, a font file given to the program is refused.
#include "mainform/mainform.h"
#include "platform/dialogs.h"

void TfrmMain::OpenFontFile(const QString& path) {
  tp::MessageDlg(
      QStringLiteral("The Preview/Install tab cannot show font files yet, so %1 is not opened.").arg(path),
      tp::TMsgDlgType::mtInformation, tp::mbOK, 0);
}
