// How long the Preview/Install tab takes with many fonts, on the offscreen platform, in a
// private HOME (nothing of the user's is touched):
//   loading  a loading run over a folder of N font files (copies of the machine's TrueType
//            fonts), from the click on Preview to the filled list
//   install  installing M new fonts (renamed copies, so the system has none of them), from
//            the click on Install to the summary, fontconfig's cache refresh included
// Each figure is the median of the rounds.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "install/instmsg.h"
#include "mainform/mainform.h"
#include "platform/appdir.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/filecontrols.h"
#include "platform/registry.h"
#include "private_home.h"
#include "renamedfont.h"

using Clock = std::chrono::steady_clock;

namespace {

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

QStringList machineFonts() {
  QStringList files;
  for (const char* dir : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/liberation2"})
    for (const QString& f : QDir(dir).entryList({"*.ttf"}, QDir::Files)) files.append(QString(dir) + '/' + f);
  return files;
}

// A copy of a DejaVu file whose names say `name` (six characters) instead of "DejaVu".
void writeRenamed(const QString& source, const QByteArray& name, const QString& dest) {
  QFile in(source);
  in.open(QIODevice::ReadOnly);
  QFile out(dest);
  out.open(QIODevice::WriteOnly);
  out.write(tpt::renamedDejaVu(in.readAll(), name));
}

}  // namespace

int main(int argc, char** argv) {
  int files = 5000, installs = 200, rounds = 5;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--files")
      files = std::atoi(argv[i + 1]);
    else if (a == "--install")
      installs = std::atoi(argv[i + 1]);
    else if (a == "--rounds")
      rounds = std::max(1, std::atoi(argv[i + 1]));
  }
  const QString root = tpb::makePrivateHome("bench_install");
  tp::TApplication app(argc, argv);
  tp::setProgramFolderForTesting(root + "/program/");
  tp::setMessageAnswerer([](const tp::MessageRecord&) { return int(tp::mrOk); });

  // The folders: N copies of the machine's fonts, and M fonts of new names.
  const QStringList sources = machineFonts();
  const QString big = root + "/big/";
  QDir().mkpath(big);
  for (int i = 0; i < files; ++i) {
    const QString s = sources[i % sources.size()];
    QFile::copy(s, big + QString("%1-").arg(i, 5, 10, QChar('0')) + QFileInfo(s).fileName());
  }
  const QStringList dejavu = QDir("/usr/share/fonts/truetype/dejavu").entryList({"*.ttf"}, QDir::Files);

  auto* form = new TfrmMain;
  new TfrmInstalling;
  form->show();
  form->PageControl1->setActivePage(form->tabInstall);

  std::vector<double> loading;
  for (int r = 0; r < rounds; ++r) {
    form->Dir1->setDirectory(root);
    form->Dir1->setDirectory(big);
    const auto t0 = Clock::now();
    form->cmdPreview->click();
    loading.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
    if (form->lstPreview->Count() != files)
      std::fprintf(stderr, "only %d entries\n", form->lstPreview->Count());
  }

  std::vector<double> installing;
  for (int r = 0; r < rounds; ++r) {
    const QString dir = root + QString("/new%1/").arg(r);
    QDir().mkpath(dir);
    for (int i = 0; i < installs; ++i) {
      const QByteArray name = QByteArray(1, char('A' + r)) + QByteArray::number(10000 + i);
      writeRenamed("/usr/share/fonts/truetype/dejavu/" + dejavu[i % dejavu.size()], name.left(6),
                   dir + QString("f%1.ttf").arg(i));
    }
    form->Dir1->setDirectory(dir);
    form->cmdPreview->click();
    form->cmdAddAll->click();
    const auto t0 = Clock::now();
    form->cmdInstall->click();
    installing.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
  }
  const int stored = int(tp::TFontRegistry::Values().size());

  std::printf("loading run, %d files:   %8.1f ms  (%.1f us per file)\n", files, median(loading) * 1e3,
              median(loading) * 1e6 / files);
  std::printf("installing %d fonts:     %8.1f ms  (%.2f ms per font; %d in the store after %d rounds)\n",
              installs, median(installing) * 1e3, median(installing) * 1e3 / installs, stored, rounds);

  delete frmInstalling;
  delete form;
  QDir(root).removeRecursively();
  return 0;
}
