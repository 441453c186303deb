// The installation of the selected fonts.
#include <QFontDatabase>
#include <QLabel>
#include <QSet>

#include "install/fontdata.h"
#include "install/installer.h"
#include "install/instmsg.h"
#include "install/runlock.h"
#include "mainform/mainform.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/fontschanged.h"

namespace {
// The faces as the file holds them, in index order (any the file does not name, after).
QStringList inFileOrder(const QStringList& faces, const QStringList& fileFaces) {
  QStringList ordered;
  for (const QString& f : fileFaces)
    if (faces.contains(f) && !ordered.contains(f)) ordered << f;
  for (const QString& f : faces)
    if (!ordered.contains(f)) ordered << f;
  return ordered;
}
}  // namespace

bool TfrmMain::IsFontInstalled(const QString& fullName) {
  return tp::isFontInstalled(fullName);
}

void TfrmMain::cmdInstallClick() {
  // With no font folder there is nowhere to copy to; say so and copy nothing.
  if (FontsFolder.isEmpty()) {
    tp::MessageDlg(tp::noFontsFolderMessage(), tp::TMsgDlgType::mtWarning, tp::mbOK, 0);
    return;
  }
  int d = 0;
  std::vector<tp::InstalledFile> installed;
  {
    RunLock lock(this);
    const int n = lstSelected->Count();
    frmInstalling->lblSelected->setText(tr("Fonts Selected: %1").arg(n));
    frmInstalling->lblInstalled->setText(tr("Installed: 0"));
    frmInstalling->show();
    InstallCancelled = false;
    // Faces that came with a collection installed earlier in this run: the file is in
    // the font folder already, and they were counted with it.
    QStringList withEarlier;
    for (int i = 0; i < n; ++i) {
      tp::TApplication::ProcessMessages();
      const QString full = lstSelected->Item(i).trimmed();
      const TFontDataPtr r = fontDataOf(lstSelected->Object(i));
      if (withEarlier.contains(full)) {
        // Nothing more to do for it.
      } else if (IsFontInstalled(full)) {
        tp::MessageDlg(tp::alreadyInstalledMessage(full), tp::TMsgDlgType::mtInformation, tp::mbOK, 0);
      } else {
        const QString source = r ? PreviewFolder + r->FileName : QString();
        const QStringList fileFaces = r ? tp::fontFileFaceNames(source) : QStringList();
        const tp::InstallResult result =
            r ? tp::installFontFile(source, FontsFolder, full, fileFaces) : tp::InstallResult{};
        withEarlier += result.withIt;
        if (result.outcome == tp::InstallOutcome::AlreadyInstalled) {
          // Another copy of the program installed it since the test above.
          tp::MessageDlg(tp::alreadyInstalledMessage(full), tp::TMsgDlgType::mtInformation, tp::mbOK, 0);
        } else if (result.outcome != tp::InstallOutcome::Installed) {
          tp::MessageDlg(tp::unableToInstallMessage(full, result.reason), tp::TMsgDlgType::mtWarning, tp::mbOK,
                         0);
          // Every further font would fail the same way until the store is repaired.
          if (result.outcome == tp::InstallOutcome::StoreUnreadable) break;
        } else {
          // This program has the font at once; the others when fontconfig is told, below.
          QFontDatabase::addApplicationFont(FontsFolder + result.fileName);
          bool known = false;
          for (int k = 0; k < lstFonts->Count() && !known; ++k)
            known = lstFonts->Item(k).compare(r->FontName, Qt::CaseInsensitive) == 0;
          if (!known) lstFonts->AddItem(r->FontName);
          if (!IsScreenFont(r->FontName)) ScreenFonts.append(r->FontName);
          // The file's every face is installed now, picked or not, and counts.
          installed.push_back({result.fileName, inFileOrder(QStringList{full} + result.withIt, fileFaces)});
          d += int(installed.back().faces.size());
          frmInstalling->lblInstalled->setText(tr("Installed: %1").arg(d));
        }
      }
      if (InstallCancelled) break;
    }
    // Once for the whole installation: fontconfig's cache of the font folder, the
    // printer's font list and Qt's font database.
    if (d > 0) tp::fontsChanged(FontsFolder.chopped(1));
    lstSelected->Clear();
    // A face that came with its file is installed, so it is no longer available.
    QSet<QString> nowInstalled;
    for (const tp::InstalledFile& f : installed)
      for (const QString& face : f.faces) nowInstalled.insert(face);
    for (int i = lstPreview->Count() - 1; i >= 0; --i)
      if (nowInstalled.contains(lstPreview->Item(i).trimmed())) lstPreview->Delete(i);
  }
  if (lstFonts->Count() > 0) lstFonts->SetSelected(0, true);
  FontCount = lstFonts->Count();
  lblFonts->setText(tr("Fonts: %1").arg(FontCount));
  lblFonts->repaint();
  // The first font may have become selected without a click: the count and the Main
  // tab's caption follow, so the next print job prints exactly the selected fonts.
  SelectedCount = lstFonts->SelCount();
  lblSelected->setText(tr("Selected: %1").arg(SelectedCount));
  frmInstalling->close();
  EnablePreviewButtons();
  if (std::exchange(closeAfterRun_, false)) {
    close();
    return;
  }
  // The count, and each file that brought several faces with those faces: one face of a
  // collection installs them all.
  const QStringList collections = tp::installedCollections(installed);
  tp::MessageDlg(tp::installSummary(installed) +
                     (collections.isEmpty() ? QString() : QStringLiteral(":\r\n") + collections.join(QStringLiteral("\r\n"))),
                 tp::TMsgDlgType::mtInformation, tp::mbOK, 0);
}
