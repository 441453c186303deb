// The main window's side of Select Fonts and Font Information: the menu's handlers and the
// double clicks on the font lists.
#include <QFileInfo>
#include <algorithm>
#include <QTimer>

#include "fontinfo/fontwindows.h"
#include "install/fontdata.h"
#include "mainform/mainform.h"
#include "platform/faces.h"

namespace {

template <class T>
T* childWindow(TfrmMain* form, const char* name) {
  return form->findChild<T*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

void bringUp(QDialog* d) {
  d->show();
  d->raise();
  d->activateWindow();
}

}  // namespace

void TfrmMain::SelectFonts1Click() {
  auto* dialog = childWindow<TfrmSelectFonts>(this, "frmSelectFonts");
  if (!dialog) {
    dialog = new TfrmSelectFonts(
        lstFonts,
        [this] {
          // As Select All tells it; the current font and its sample stay.
          SelectedCount = lstFonts->SelCount();
          lblSelected->setText(tr("Selected: %1").arg(SelectedCount));
        },
        this);
    dialog->setWindowFlag(Qt::Window);
  }
  bringUp(dialog);
}

void TfrmMain::FontInformation1Click() {
  if (PageControl1->ActivePage() == tabInstall) {
    // The entry last clicked there, in the selected list or the available one.
    tp::TListBox* list = lstSelected->hasFocus() || lstPreview->ItemIndex() < 0 ? lstSelected : lstPreview;
    if (list->ItemIndex() >= 0) {
      ShowFontInformation(list);
      return;
    }
  }
  ShowFontInformation(lstFonts);
}

void TfrmMain::ShowFontInformation(tp::TListBox* list) {
  const int index = list->ItemIndex();
  if (index < 0) return;
  auto* window = childWindow<TfrmFontInfo>(this, "frmFontInfo");
  if (!window) {
    window = new TfrmFontInfo(this);
    window->setWindowFlag(Qt::Window);
  }
  if (list == lstFonts) {
    std::vector<TfrmFontInfo::Face> faces = TfrmFontInfo::FamilyFaces(list->Item(index));
    // The face the Main tab's sample shows, in the sample's style: its instance is named.
    if (memDispFont) {
      const QFont shown = memDispFont->font();
      const tp::FaceFile file = tp::faceFile(list->Item(index), shown.bold(), shown.italic());
      for (TfrmFontInfo::Face& f : faces)
        if (f.path == file.path && (f.index & 0xFFFF) == (file.index & 0xFFFF)) f.shown = file.index;
    }
    window->ShowFaces(list->Item(index), faces);
  } else {
    const TFontDataPtr data = fontDataOf(list->Object(index));
    if (!data) return;
    std::vector<TfrmFontInfo::Face> faces = TfrmFontInfo::FileFaces(PreviewFolder + data->FileName);
    // The face of the entry first (a named instance's face, naming the instance).
    std::stable_partition(faces.begin(), faces.end(),
                          [&](const TfrmFontInfo::Face& f) { return f.index == (data->FaceIndex & 0xFFFF); });
    for (TfrmFontInfo::Face& f : faces)
      if (f.index == (data->FaceIndex & 0xFFFF)) f.shown = data->FaceIndex;
    window->ShowFaces(list->Item(index).trimmed(), faces);
  }
  bringUp(window);
}

void TfrmMain::ConnectFontWindows() {
  for (tp::TListBox* list : {lstFonts, lstPreview, lstSelected}) {
    if (!list) continue;
    // After the click that the double click also is has done its work.
    connect(list, &QListWidget::itemDoubleClicked, this, [this, list] {
      QTimer::singleShot(0, this, [this, list] { ShowFontInformation(list); });
    });
  }
}
