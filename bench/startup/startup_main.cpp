// Starts the program as its entry does and prints, in milliseconds, the time from the
// process's start to the moment the main window is shown with the splash gone and the
// first font's details filled in. Run it several times (bench/startup/run.sh does).
#include <unistd.h>
#include <QCoreApplication>
#include <QStyleFactory>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "app/program.h"
#include "app/splash.h"
#include "mainform/mainform.h"
#include "platform/application.h"

namespace {

// Seconds since boot at which this process started (field 22 of /proc/self/stat).
double processStartSeconds() {
  std::ifstream f("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::istringstream rest(stat.substr(stat.rfind(')') + 2));
  std::string field;
  for (int i = 3; i <= 22; ++i) rest >> field;
  return std::stod(field) / double(sysconf(_SC_CLK_TCK));
}

double nowSinceBoot() {
  timespec ts;
  clock_gettime(CLOCK_BOOTTIME, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
  const double started = processStartSeconds();
  tp::TApplication app(argc, argv);
  app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  createWindows();
  while (frmSplash || !frmMain->isVisible() || frmMain->lblFontType->text().isEmpty())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  const double shown = nowSinceBoot();
  std::printf("%.1f ms to the main window (%d fonts)\n", (shown - started) * 1000.0, frmMain->FontCount);
  destroyWindows();
  return 0;
}
