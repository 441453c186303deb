// Preview Fonts over folders of font files: from the click on Preview Fonts to the filled
// Available Fonts list, through the Preview/Install tab's own code, on the offscreen
// platform in a private HOME. The folders take turns in every round (after one round that
// is not counted, which brings the files into the page cache); each figure is the median
// of the rounds.
//   bench_preview [--rounds R] FOLDER...
// Per folder: its files, the faces listed, ms, microseconds per face and per file, and the
// time per face against the first folder's.
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "install/instmsg.h"
#include "mainform/mainform.h"
#include "platform/appdir.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/filecontrols.h"
#include "private_home.h"

using Clock = std::chrono::steady_clock;

namespace {

// The offscreen platform's note on every window shown is no news here.
void quiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (message.contains(QLatin1String("propagateSizeHints"))) return;
  std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  if (type == QtFatalMsg) std::abort();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 7;
  QStringList folders;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
      rounds = std::max(1, std::atoi(argv[++i]));
    else if (argv[i][0] == '-') {
      std::fprintf(stderr, "usage: bench_preview [--rounds R] FOLDER...\n");
      return 2;
    } else {
      folders.append(QDir(QString::fromLocal8Bit(argv[i])).absolutePath());
    }
  }
  if (folders.isEmpty()) {
    std::fprintf(stderr, "usage: bench_preview [--rounds R] FOLDER...\n");
    return 2;
  }
  qInstallMessageHandler(quiet);
  const QString root = tpb::makePrivateHome("bench_preview");
  tp::TApplication app(argc, argv);
  tp::setProgramFolderForTesting(root + "/program/");
  tp::setMessageAnswerer([](const tp::MessageRecord&) { return int(tp::mrOk); });

  auto* form = new TfrmMain;
  new TfrmInstalling;
  form->show();
  form->PageControl1->setActivePage(form->tabInstall);

  const size_t n = size_t(folders.size());
  std::vector<std::vector<double>> seconds(n);
  std::vector<int> files(n), faces(n);
  for (int r = -1; r < rounds; ++r)
    for (size_t i = 0; i < n; ++i) {
      form->Dir1->setDirectory(root);  // another folder first: the tab starts afresh
      form->Dir1->setDirectory(folders[int(i)]);
      files[i] = int(form->File1->Items().size());
      const auto t0 = Clock::now();
      form->cmdPreview->click();
      const double s = std::chrono::duration<double>(Clock::now() - t0).count();
      faces[i] = form->lstPreview->Count();
      if (r >= 0) seconds[i].push_back(s);
    }

  std::printf("%d rounds, interleaved; medians\n", rounds);
  std::printf("%-40s %7s %7s %10s %10s %10s %9s\n", "folder", "files", "faces", "ms", "us/face", "us/file",
              "per face");
  const double first = median(seconds[0]) / std::max(1, faces[0]);
  for (size_t i = 0; i < n; ++i) {
    const double m = median(seconds[i]);
    std::printf("%-40s %7d %7d %10.1f %10.2f %10.2f %8.2fx\n",
                folders[int(i)].right(40).toLocal8Bit().constData(), files[i], faces[i], m * 1e3,
                m * 1e6 / std::max(1, faces[i]), m * 1e6 / std::max(1, files[i]),
                m / std::max(1, faces[i]) / first);
  }
  delete frmInstalling;
  delete form;
  QDir(root).removeRecursively();
  return 0;
}
