// What happens when another tab comes to the front, and the views' share of the window's
// construction and start-up.
#include <QKeyEvent>

#include "mainform/mainform.h"
#include "platform/connect.h"
#include "platform/dialogs.h"
#include "platform/faces.h"
#include "platform/keypreview.h"
#include "platform/pagecontrol.h"
#include "platform/scale.h"

namespace {
const char* const kNoScreenFontMessage = QT_TRANSLATE_NOOP(
    "TfrmMain",
    "The currently selected font does not have an equivalent screen font,\r\nso the large sample and font "
    "map are not available.");
}

void TfrmMain::buildViewTabs() {
  buildLargeSampleTab();
  buildFontMapTab();
  buildShowAllTab();
  tp::onEvent(PageControl1, &tp::TPageControl::Change, &viewsContext_, [this] { PageControl1Change(); });
  new tp::TKeyPreview(this, [this](QKeyEvent* e) {
    int key = e->key();
    FormKeyDown(key, e->modifiers());
  });
}

void TfrmMain::PageControl1Change() {
  QWidget* page = PageControl1->ActivePage();
  if ((page == tabFontMap || page == tabLargeSample) && NoScreenFont) {
    PageControl1->setActivePage(tabMain);
    tp::MessageDlg(tr(kNoScreenFontMessage), tp::TMsgDlgType::mtInformation, tp::mbOK, 0);
  } else if (page == tabMain) {
    lstFonts->setFocus();
  } else if (page == tabLargeSample) {
    lblLargeSample->setText(CurrentFontName);
    lblLargeSample->adjustSize();
    QFont base = memLargeSample->font();
    if (!largeSampleStyled_) {
      // The memo's own font, in the style its boxes show.
      base = tp::uiFont(40, false);
      base.setBold(chkLargeBold->isChecked());
      base.setItalic(chkLargeItalic->isChecked());
      largeSampleStyled_ = true;
    }
    QFont f = tp::withFace(base, CurrentFontName);
    const int size = spnLargeSample->Value();
    if (size > 0) f.setPointSize(size);  // a font has no size of zero or less
    memLargeSample->setFont(f);
    ShowLargeShaping();
  } else if (page == tabFontMap) {
    ShowFontMap();
  } else if (page == tabShowAll) {
    selectedDirty_ = true;  // fonts may have come or gone since the last visit
    ScrollBox1->setVertPosition(0);
  }
}
