// The cost of an instance of a variable font file: the static font made of it, that font
// registered for this program (what the preview and a print job do), and a Sample Text job
// of the file's instances to the PDF printer, per instance; with the resident memory after
// many instances were loaded and let go again. Medians of the runs.
//
//   QT_QPA_PLATFORM=offscreen build/test/bench/instances/bench_instances [FILE] [RUNS]
//
// FILE defaults to Debian's Inter (fonts-inter-variable: 805 KB, TrueType outlines, 18
// named instances).
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "platform/application.h"
#include "platform/instances.h"
#include "platform/ownfaces.h"
#include "app/printcli.h"

namespace {

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

template <typename F>
double timed(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

long residentKb() {
  std::ifstream f("/proc/self/statm");
  long size = 0, resident = 0;
  f >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  tp::TApplication app(argc, argv);
  const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                : QStringLiteral("/usr/share/fonts/truetype/inter-vf/Inter.var.ttf");
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 21;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "bench_instances: cannot read %s\n", qPrintable(path));
    return 1;
  }
  const QByteArray bytes = f.readAll();
  const tp::FaceVariations v = tp::readVariations(bytes, 0);
  if (v.instances.empty()) {
    std::fprintf(stderr, "bench_instances: %s has no named instances\n", qPrintable(path));
    return 1;
  }
  const int last = int(v.instances.size()) - 1;
  std::printf("%s: %lld bytes, %zu axes, %zu named instances, %s outlines\n", qPrintable(path),
              static_cast<long long>(bytes.size()), v.axes.size(), v.instances.size(), v.cff2 ? "CFF2" : "TrueType");

  std::vector<double> make, load, print;
  qsizetype made = 0;
  for (int i = 0; i < runs; ++i)
    make.push_back(timed([&] { made = tp::makeNamedInstance(bytes, 0, last).size(); }));
  for (int i = 0; i < runs; ++i)
    load.push_back(timed([&] { (void)tp::loadOwnFace(path, (last + 1) << 16 | 0, QStringLiteral("Bench")); }));

  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("instances.pdf"));
  for (int i = 0; i < std::max(3, runs / 4); ++i) {
    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    const double ms = timed([&] {
      if (runPrintCommand({QStringLiteral("--output"), pdf, QStringLiteral("--sheets"), QStringLiteral("sample"), path},
                          out, err) != 0)
        std::fprintf(stderr, "%s", qPrintable(errText));
    });
    print.push_back(ms / double(v.instances.size()));
  }

  // Memory: many instances loaded and let go again.
  const long before = residentKb();
  for (int i = 0; i < 200; ++i) (void)tp::loadOwnFace(path, (i % (last + 1) + 1) << 16, QStringLiteral("Bench"));
  const long after = residentKb();

  std::printf("make the instance (%lld bytes)      %8.2f ms\n", static_cast<long long>(made), median(make));
  std::printf("make and register it for Qt         %8.2f ms\n", median(load));
  std::printf("Sample Text job, per instance       %8.2f ms (made, loaded, printed; %zu instances a job)\n",
              median(print), v.instances.size());
  std::printf("resident memory after 200 instances loaded and let go: %+ld KB\n", after - before);
  return 0;
}
