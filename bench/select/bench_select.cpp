// Select Fonts over the font list of the fontconfig configuration in use (FONTCONFIG_FILE of
// a generated set, see bench/startup/fontsets.sh): the main window's resident memory, the
// time to read the font list for the dialog (beside the window) and the memory it adds,
// then each change of a sequence of typed and chosen criteria, from the change to the
// count shown (median and slowest of ROUNDS rounds, default 5). Then the facts of every
// face of the list, read as the Font Information sheet reads them (ms per face).
//
//   [ROUNDS=N] bench_select
#include <unistd.h>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <functional>
#include <vector>

#include "fontinfo/fontfacts.h"
#include "fontinfo/fontwindows.h"
#include "fontinfo/infocli.h"
#include "mainform/mainform.h"
#include "platform/application.h"
#include "platform/printer.h"

namespace {

long residentKiB() {
  std::ifstream f("/proc/self/statm");
  long size = 0, resident = 0;
  f >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The resident memory of anonymous pages and of files mapped (fontconfig's caches, ICU's data).
std::pair<long, long> residentParts() {
  std::ifstream f("/proc/self/status");
  std::string key;
  long anon = 0, file = 0, v = 0;
  while (f >> key) {
    if (key == "RssAnon:" && f >> v) anon = v;
    if (key == "RssFile:" && f >> v) file = v;
  }
  return {anon, file};
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  tp::TApplication app(argc, argv);
  const int rounds = qEnvironmentVariableIsSet("ROUNDS") ? qEnvironmentVariableIntValue("ROUNDS") : 5;
  {
    TfrmMain form;
    form.FormShow();
    form.show();
    QCoreApplication::processEvents();
    const long windowKiB = residentKiB();
    const auto windowParts = residentParts();

    QElapsedTimer timer;
    timer.start();
    form.SelectFonts1->trigger();
    auto* d = form.findChild<TfrmSelectFonts*>("frmSelectFonts");
    const double opened = timer.nsecsElapsed() / 1e6;
    const long openKiB = residentKiB();
    d->WaitUntilRead();
    const double read = timer.nsecsElapsed() / 1e6;
    QCoreApplication::processEvents();
    const long dialogKiB = residentKiB();
    const auto dialogParts = residentParts();
    std::printf("%d fonts in the list; window %ld KiB resident\n", form.lstFonts->Count(), windowKiB);
    std::printf("with Select Fonts: +%ld KiB anonymous, +%ld KiB of mapped files\n",
                dialogParts.first - windowParts.first, dialogParts.second - windowParts.second);
    std::printf("Select Fonts: open %.1f ms (the window goes on), font list read beside it in %.0f ms; "
                "+%ld KiB (%.1f %% of the window's): the dialog %ld KiB, the font list read %ld KiB\n",
                opened, read, dialogKiB - windowKiB, 100.0 * (dialogKiB - windowKiB) / windowKiB,
                openKiB - windowKiB, dialogKiB - openKiB);

    // A user's session: typing a name, choosing a language, typing characters, choosing
    // the kinds, and taking it all back.
    struct Change {
      const char* what;
      std::function<void()> make;
    };
    const std::vector<Change> changes = {
        {"name 'f'", [&] { d->txtName->setText("f"); }},
        {"name 'fo'", [&] { d->txtName->setText("fo"); }},
        {"name 'fon'", [&] { d->txtName->setText("fon"); }},
        {"name ''", [&] { d->txtName->clear(); }},
        {"language vi", [&] { d->cboLanguage->setEditText("vi"); }},
        {"script Cyrl", [&] { d->cboLanguage->setEditText("Cyrl"); }},
        {"language none", [&] { d->cboLanguage->setEditText(""); }},
        {"chars 'ß€'", [&] { d->txtCharacters->setText(QString::fromUtf8("ß€")); }},
        {"chars ''", [&] { d->txtCharacters->clear(); }},
        {"TrueType", [&] { d->cboFormat->setCurrentIndex(1); }},
        {"monospaced", [&] { d->cboWidth->setCurrentIndex(1); }},
        {"bold", [&] { d->cboWeight->setCurrentIndex(7); }},
        {"italic", [&] { d->cboSlant->setCurrentIndex(2); }},
        {"allows embedding", [&] { d->cboEmbedding->setCurrentIndex(1); }},
        {"variable", [&] { d->chkVariable->setChecked(true); }},
        {"all back", [&] {
           d->chkVariable->setChecked(false);
           for (QComboBox* b : {d->cboFormat, d->cboWidth, d->cboWeight, d->cboSlant, d->cboEmbedding})
             b->setCurrentIndex(0);
         }},
    };
    std::vector<std::vector<double>> times(changes.size());
    for (int r = 0; r < rounds; ++r)
      for (size_t i = 0; i < changes.size(); ++i) {
        timer.restart();
        changes[i].make();
        QCoreApplication::processEvents();
        times[i].push_back(timer.nsecsElapsed() / 1e6);
      }
    double slowest = 0;
    for (size_t i = 0; i < changes.size(); ++i) {
      const double worst = *std::max_element(times[i].begin(), times[i].end());
      slowest = std::max(slowest, worst);
      d->txtName->blockSignals(true);
      std::printf("  %-18s median %6.2f ms, slowest %6.2f ms\n", changes[i].what, median(times[i]), worst);
      d->txtName->blockSignals(false);
    }
    std::printf("slowest change: %.2f ms\n", slowest);

    // The facts of every face of the list, as the sheet reads them.
    int faces = 0;
    timer.restart();
    for (int i = 0; i < form.lstFonts->Count(); ++i)
      for (const FamilyFaceFile& f : familyFaceFiles(form.lstFonts->Item(i))) {
        const tp::FaceResult r = tp::readFontFileFaceFacts(f.path, f.index);
        faces += r.facts ? 1 : 0;
      }
    const double facts = timer.nsecsElapsed() / 1e6;
    std::printf("facts of %d faces: %.0f ms, %.3f ms per face (with fontconfig's listing of each family)\n", faces,
                facts, facts / std::max(1, faces));
  }
  tp::destroyPrinter();
  return 0;
}
