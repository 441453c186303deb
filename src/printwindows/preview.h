#pragma once
// The print preview: the pages of a job as the printer would get them, one at a time,
// painted from the job's recording when shown. Modal to the main window, so nothing the
// job was taken from changes while it is open; Print prints the same recording.
#include <QDialog>
#include <QPointer>
#include <memory>
#include <vector>

#include "platform/canvas.h"
#include "platform/recording.h"
#include "printing/printjob.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;

class TPreviewPage;
class TfrmMain;

class TfrmPreview : public QDialog {
  Q_OBJECT
public:
  // The zoom's range in per cent, and its steps for Ctrl+plus, Ctrl+minus and Ctrl+wheel.
  static constexpr int kMinZoom = 25;
  static constexpr int kMaxZoom = 400;
  enum class Fit { None, Page, Width };

  TfrmPreview(QWidget* parent, TPrintJob job, std::shared_ptr<tp::TJobRecording> recording);
  ~TfrmPreview() override;

  const TPrintJob& Job() const { return job_; }
  tp::TJobRecording& Recording() const { return *recording_; }

  // The page shown, from 1, and the number of pages laid out so far.
  int CurrentPage() const { return page_; }
  int PageCount() const;
  // "Page 3 of 91".
  QString PageText() const;
  // Shows page n (1 to PageCount()); any other number changes nothing.
  void ShowPage(int n);

  // The zoom in per cent (the one a fit gives, when fitting).
  int Zoom() const { return zoom_; }
  Fit Fitting() const { return fit_; }
  void SetZoom(int percent);  // brought into 25 to 400; ends a fit
  void SetFit(Fit fit);
  void ZoomIn();   // to the next step up
  void ZoomOut();  // to the next step down

  // The pages laid out so far have grown (the job is still laying them out).
  void PagesAdded();
  // The job has laid out its last page: Print is ready.
  void LayoutDone();
  bool LayingOut() const { return layingOut_; }

  // The page as shown now, painted into an image at the given device pixel ratio.
  QImage ShownPageImage(qreal devicePixelRatio) const;

  // Controls, for the tests.
  QPushButton* cmdPrint;
  QPushButton* cmdClose;
  QToolButton* cmdFirst;
  QToolButton* cmdPrevious;
  QToolButton* cmdNext;
  QToolButton* cmdLast;
  QLineEdit* txtPage;
  QLabel* lblPageCount;
  QComboBox* cboZoom;
  QScrollArea* scrPage;

  void cmdPrintClick();

  // Closing while the pages are still laid out cancels the job.
  void reject() override;

protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

private:
  bool placed_ = false;
  // The main window it was opened from, which prints its pages.
  TfrmMain* owner() const;
  void KeepOnScreen();
  friend class TPreviewPage;
  void txtPageEntered();
  void cboZoomEntered();
  void applyZoom();
  void showState();
  int fitZoom(Fit fit) const;

  TPrintJob job_;
  std::shared_ptr<tp::TJobRecording> recording_;
  TPreviewPage* pageView_;
  int page_ = 1;
  int zoom_ = 100;
  Fit fit_ = Fit::Page;
  bool layingOut_ = true;
  bool printing_ = false;
  std::vector<tp::CanvasOp> ops_;  // the shown page's drawing, read when it is shown
  int opsPage_ = 0;
};
