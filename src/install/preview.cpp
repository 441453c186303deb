// The loading run, the two font lists with their moves, and the sample of a file.
#include <QCheckBox>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "platform/pathbytes.h"
#include "install/fontdata.h"
#include "install/namereader.h"
#include "install/previewfont.h"
#include "install/runlock.h"
#include "mainform/mainform.h"
#include "printing/printjob.h"
#include "platform/application.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/filecontrols.h"
#include "platform/fitbox.h"
#include "platform/layout.h"
#include "platform/scale.h"
#include "platform/sheetchoice.h"

namespace {
const char* const kCannotShow =
    QT_TRANSLATE_NOOP("TfrmMain", "The font in this file cannot be shown:\r\nthe font system does not accept the file.");
}

void TfrmMain::ReadFontFileName(const QString& fileName) {
  // A file that vanished or cannot be read since it was listed gives no names either. A
  // collection gives an entry for each of its faces, in index order.
  const auto faces = tp::readFontEntries(tp::pathBytes(PreviewFolder + fileName).toStdString());
  for (const tp::FontNames& names : faces) {
    // A record of its own for every face, so no entry carries another face's names.
    auto data = std::make_shared<const TFontData>(
        TFontData{QString::fromStdString(names.familyName), fileName, names.faceIndex});
    lstPreview2->AddItem(QString::fromStdString(names.fullName).trimmed(),
                         QVariant::fromValue<TFontDataPtr>(data));
  }
}

void TfrmMain::cmdPreviewClick() {
  {
    RunLock lock(this);
    PreviewLoading = true;
    const QStringList files = File1->Items();
    const int n = int(files.size());
    lblLoading->setText(tr("Loading %1 fonts").arg(n));
    gaugeLoading->setValue(0);
    pnlLoading->show();
    pnlLoading->raise();
    pnlLoading->repaint();
    PreviewFolder = Dir1->Directory();
    if (!PreviewFolder.endsWith('/')) PreviewFolder += '/';
    for (int i = 0; i < n; ++i) {
      tp::TApplication::ProcessMessages();
      if (!PreviewLoading) break;
      ReadFontFileName(files[i]);
      gaugeLoading->setValue(int(double(i) / n * 100));
    }
    pnlLoading->hide();
  }

  QStringList texts;
  QList<QVariant> objects;
  for (int i = 0; i < lstPreview2->Count(); ++i) {
    texts.append(lstPreview2->Item(i));
    objects.append(lstPreview2->Object(i));
  }
  lstPreview->SetItems(texts, objects);
  if (lstPreview->Count() == 0) {
    tp::setTextColor(memDispPreview, Qt::white);
    cmdAdd->setEnabled(false);
    cmdAddAll->setEnabled(false);
    cmdPreview->setEnabled(true);
  } else {
    tp::setTextColor(memDispPreview, Qt::black);
    lstPreview->setFocus();
    lstPreview->SetItemIndex(0);
    lstPreview->SetSelected(0, true);
    lstPreviewClick();
    cmdAdd->setEnabled(true);
    cmdAddAll->setEnabled(true);
    cmdPreview->setEnabled(false);
  }
  ShowPreviewCounts();
  if (std::exchange(closeAfterRun_, false)) close();
}

void TfrmMain::cmdPreviewCancelClick() {
  PreviewLoading = false;
}

void TfrmMain::lstPreviewClick() {
  ShowPreviewSample(lstPreview);
}

void TfrmMain::lstSelectedClick() {
  ShowPreviewSample(lstSelected);
}

void TfrmMain::ShowPreviewCounts() {
  lblPAvailable->setText(tr("Available Fonts: %1").arg(lstPreview->Count()));
  lblPSelected->setText(tr("Selected Fonts: %1").arg(lstSelected->Count()));
}

void TfrmMain::ShowPreviewSample(tp::TListBox* list) {
  const int index = list->ItemIndex();
  if (index < 0) return;
  tp::HourglassCursor hourglass;
  UnloadPreviewFont();
  const TFontDataPtr r = fontDataOf(list->Object(index));
  if (!r) return;
  const QString file = PreviewFolder + r->FileName;
  const std::shared_ptr<const tp::OwnFace> face = PreviewFont->load(file, r->FaceIndex);
  PreviewFontFile = file;
  const QString t = list->Item(index).trimmed();

  QFont f = memDispPreview->font();
  if (face) {
    // The face the file holds, under the family this program registered it as: a full
    // name is no face name, and the file's own family may be an installed one's.
    f.setFamilies({face->family});
    f.setStyleName(QFontDatabase::styles(face->family).value(0));
    f.setBold(true);  // the bold form of that face, as every sample is shown
    f.setStyleStrategy(QFont::NoFontMerging);
    // After a file that could not be shown, the sample text again (edits of it stay).
    if (memDispPreview->toPlainText() ==
        tr(kCannotShow).replace(QLatin1String("\r\n"), QLatin1String("\n")))
      memDispPreview->setPlainText(PreviewSampleText);
    // Its three lines whole, as the Main tab's sample shows them.
    f = tp::fittedSampleFont(f, PreviewSampleSize, memDispPreview);
  } else {
    f = tp::uiFont(13, true);
    f.setPointSize(PreviewSampleSize);
    memDispPreview->setPlainText(tr(kCannotShow));
  }
  memDispPreview->setFont(f);
  memDispPreview->repaint();
  lblPreviewSample->setText(tr("Sample: ") + t);
  lblPreviewSample->repaint();
}

void TfrmMain::UnloadPreviewFont() {
  if (PreviewFontFile.isEmpty()) return;
  PreviewFont->unload();
  PreviewFontFile.clear();
}

void TfrmMain::spnPreviewSizeChange() {
  if (!spnPreviewSize->ValueInRange()) return;
  PreviewSampleSize = spnPreviewSize->Value();
  memDispPreview->setFont(tp::fittedSampleFont(memDispPreview->font(), PreviewSampleSize, memDispPreview));
}

int TfrmMain::FirstSelectedIndex(tp::TListBox* list) {
  for (int i = 0; i < list->Count(); ++i)
    if (list->Selected(i)) return i;
  return -1;
}

void TfrmMain::MoveSelectedEntries(tp::TListBox* source, tp::TListBox* dest) {
  // The selection is taken before anything moves: a list of one selection selects its
  // new current entry when the selected one is deleted.
  std::vector<int> picked;
  for (int i = source->Count() - 1; i >= 0; --i)
    if (source->Selected(i)) picked.push_back(i);
  for (int i : picked) {
    dest->AddItem(source->Item(i), source->Object(i));
    source->Delete(i);
  }
}

void TfrmMain::ReselectEntry(tp::TListBox* list, int index) {
  list->setFocus();
  const int last = list->Count() - 1;
  if (index == -1)
    index = 0;
  else if (index > last)
    index = last;
  list->clearSelection();
  list->SetItemIndex(index);
  if (index >= 0 && index <= last) list->SetSelected(index, true);
  EnablePreviewButtons();
}

void TfrmMain::EnablePreviewButtons() {
  const bool available = lstPreview->Count() > 0;
  const bool selected = lstSelected->Count() > 0;
  cmdAdd->setEnabled(available);
  cmdAddAll->setEnabled(available);
  cmdRemove->setEnabled(selected);
  cmdRemoveAll->setEnabled(selected);
  cmdInstall->setEnabled(selected);
  cmdPrintFiles->setEnabled(selected);
  cmdPrintPreviewFiles->setEnabled(selected);
  ShowPreviewCounts();
}

void TfrmMain::cmdAddClick() {
  const int a = FirstSelectedIndex(lstPreview);
  MoveSelectedEntries(lstPreview, lstSelected);
  ReselectEntry(lstPreview, a);
  if (lstPreview->Count() > 0) lstPreviewClick();
}

void TfrmMain::cmdRemoveClick() {
  const int a = FirstSelectedIndex(lstSelected);
  MoveSelectedEntries(lstSelected, lstPreview);
  ReselectEntry(lstSelected, a);
}

namespace {
// Every entry of one list, in order, with its record, into the other.
void moveAll(tp::TListBox* source, tp::TListBox* dest) {
  for (int i = 0; i < source->Count(); ++i) dest->AddItem(source->Item(i), source->Object(i));
  source->Clear();
}
}  // namespace

void TfrmMain::cmdAddAllClick() {
  moveAll(lstPreview, lstSelected);
  ReselectEntry(lstPreview, 0);
  lstSelected->setFocus();
}

void TfrmMain::cmdRemoveAllClick() {
  moveAll(lstSelected, lstPreview);
  ReselectEntry(lstSelected, 0);
  lstPreview->setFocus();
}

std::optional<TPrintJob> TfrmMain::TakeFilesPrintJob() {
  // The Main tab's options, with the selected files' faces as the fonts: nothing of the
  // font list, nothing installed.
  TPrintJob job = TakePrintJob();
  job.Faces.clear();
  job.Entries = 0;
  job.SelectedCount = 0;
  std::vector<TFileFace> faces;
  for (int i = 0; i < lstSelected->Count(); ++i) {
    const TFontDataPtr r = fontDataOf(lstSelected->Object(i));
    if (r)
      faces.push_back({PreviewFolder + r->FileName, r->FaceIndex, lstSelected->Item(i).trimmed(), r->FontName});
  }
  if (faces.empty()) return std::nullopt;
  // Each face that cannot be loaded is named with its file, in one message; the others print.
  std::vector<TFaceFailure> failed;
  AddFileFacesThatLoad(job, faces, failed);
  if (!failed.empty()) {
    QStringList lines;
    for (const TFaceFailure& f : failed) lines.append(tp::displayPath(faceFailureText(f)) + '.');
    if (job.SelectedCount > 0) lines.append(tr("The other fonts are printed."));
    tp::MessageDlg(lines.join(QStringLiteral("\r\n")), job.SelectedCount > 0 ? tp::TMsgDlgType::mtWarning
                                                                           : tp::TMsgDlgType::mtError,
                   tp::mbOK, 0);
    if (job.SelectedCount == 0) return std::nullopt;
  }
  return job;
}

bool TfrmMain::ChooseSheetsInPlace() {
  const std::array<QCheckBox*, 5> boxes = {chkSample, chkCharChart, chkFullPage, chkPara, chkUnicode};
  if (chkFontInfo->isChecked() || chkVariable->isChecked()) return true;  // the sixth and seventh are choices too
  tp::SheetChoice choice{};
  for (size_t i = 0; i < boxes.size(); ++i) choice[i] = boxes[i]->isChecked();
  if (std::find(choice.begin(), choice.end(), true) != choice.end()) return true;
  // Asked here rather than refused: the way to the Main tab's boxes would empty the lists.
  if (!tp::AskSheetChoice(this, choice)) return false;
  // The choice becomes the print options, so the next Print prints the same sheets.
  for (size_t i = 0; i < boxes.size(); ++i) boxes[i]->setChecked(choice[i]);
  return true;
}

void TfrmMain::cmdPrintFilesClick() {
  if (printJobRunning_ || RunInProgress()) return;
  if (lstSelected->Count() == 0 || !ChooseSheetsInPlace()) return;
  if (const std::optional<TPrintJob> job = TakeFilesPrintJob()) PrintJob(*job);
}

void TfrmMain::cmdPrintPreviewFilesClick() {
  if (printJobRunning_ || RunInProgress() || Preview()) return;
  if (lstSelected->Count() == 0 || !ChooseSheetsInPlace()) return;
  if (const std::optional<TPrintJob> job = TakeFilesPrintJob()) PreviewJob(*job);
}
