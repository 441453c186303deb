#include "platform/printer.h"

#include <cups/cups.h>
#include <cups/ppd.h>
#include <unistd.h>
#include <QFile>
#include <QSet>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "platform/fonts.h"

namespace tp {

namespace {

const char* const kPdfFonts[] = {"Courier", "Helvetica", "Times", "Symbol", "ZapfDingbats"};

// Runs job on a thread of its own and waits at most TPrinter::CupsTimeLimit for its
// answer: a print server that does not answer (unreachable, or listening but mute) never
// holds up the program for longer. A late answer is dropped; the thread ends on its own.
template <class T>
std::optional<T> withinTimeLimit(std::function<T()> job) {
  struct State {
    std::mutex mutex;
    std::condition_variable done;
    std::optional<T> answer;
  };
  auto state = std::make_shared<State>();
  try {
    std::thread([state, job = std::move(job)] {
      T answer = job();
      const std::lock_guard lock(state->mutex);
      state->answer = std::move(answer);
      state->done.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    return std::nullopt;  // no thread to be had: as if the server did not answer
  }
  std::unique_lock lock(state->mutex);
  state->done.wait_for(lock, TPrinter::CupsTimeLimit, [&] { return state->answer.has_value(); });
  return state->answer;
}

// The queue's PPD as CUPS hands it out (a copy in a temporary file), read and removed.
// Empty when the queue has none (driverless queues) or the server does not answer.
// Runs on a thread of its own (CUPS keeps its connection per thread).
QByteArray fetchPpd(const QByteArray& queue) {
  char path[1024] = "";
  time_t modtime = 0;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  const http_status_t status = cupsGetPPD3(CUPS_HTTP_DEFAULT, queue.constData(), &modtime, path, sizeof path);
#pragma GCC diagnostic pop
  QByteArray text;
  if (status == HTTP_STATUS_OK && path[0]) {
    QFile f(QString::fromLocal8Bit(path));
    if (f.open(QIODevice::ReadOnly)) text = f.readAll();
  }
  if (path[0]) unlink(path);
  return text;
}

// The CUPS queues, as Qt lists them ("name" or "name/instance"), and the default one.
struct Queues {
  QStringList names;
  QString defaultName;
};

Queues fetchQueues() {
  Queues q;
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  for (int i = 0; i < count; ++i) {
    QString name = QString::fromLocal8Bit(dests[i].name);
    if (dests[i].instance) name += u'/' + QString::fromLocal8Bit(dests[i].instance);
    if (dests[i].is_default && q.defaultName.isEmpty()) q.defaultName = name;
    q.names.append(name);
  }
  cupsFreeDests(count, dests);
  return q;
}

}  // namespace

TPrinter::TPrinter() {
  loadPrinters();
}

QString TPrinter::pdfPrinterName() {
  // CUPS queue names hold no blanks, so this name never meets a queue's.
  return QStringLiteral("Print to PDF file");
}

void TPrinter::loadPrinters() {
  printers_.clear();
  // A print server that does not answer in time counts as none.
  const Queues queues = withinTimeLimit<Queues>(fetchQueues).value_or(Queues{});
  int current = -1;
  for (const QString& name : queues.names) {
    if (name == queues.defaultName) current = int(printers_.size());
    printers_.push_back(PrinterInfo{name, false, QString()});
  }
  printers_.push_back(PrinterInfo{pdfPrinterName(), true, QString()});
  // Without a default queue the PDF printer is the one sure to work.
  index_ = current >= 0 ? current : int(printers_.size()) - 1;
  fontsValid_ = false;
}

void TPrinter::setPrintersForTesting(std::vector<PrinterInfo> printers, int index) {
  printers_ = std::move(printers);
  bool hasPdf = false;
  for (const PrinterInfo& p : printers_) hasPdf = hasPdf || p.isPdf;
  if (!hasPdf) printers_.push_back(PrinterInfo{pdfPrinterName(), true, QString()});
  index_ = index >= 0 && index < int(printers_.size()) ? index : int(printers_.size()) - 1;
  fontsValid_ = false;
}

void TPrinter::SetPrinterIndex(int index) {
  if (index < 0 || index >= int(printers_.size()) || index == index_) return;
  index_ = index;
  fontsValid_ = false;
}

const PrinterInfo& TPrinter::Current() const {
  return printers_.at(size_t(index_));
}

const QStringList& TPrinter::Fonts() {
  if (fontsValid_) return fonts_;
  fonts_.clear();
  QSet<QString> seen;
  auto addAll = [&](const QStringList& names) {
    for (const QString& n : names) {
      const QString key = n.toCaseFolded();
      if (n.isEmpty() || seen.contains(key)) continue;
      seen.insert(key);
      fonts_.append(n);
    }
  };
  addAll(fontSource().scalableFaceNames());
  addAll(residentFonts(Current()));
  fontsValid_ = true;
  return fonts_;
}

QStringList TPrinter::residentFonts(const PrinterInfo& p) {
  if (p.isPdf) {
    QStringList names;
    for (const char* n : kPdfFonts) names.append(QString::fromLatin1(n));
    return names;
  }
  if (!p.ppdFile.isEmpty()) {
    QFile f(p.ppdFile);
    return f.open(QIODevice::ReadOnly) ? ppdFonts(f.readAll()) : QStringList();
  }
  // Without an answer in time the printer offers the system's families alone.
  const QByteArray queue = p.name.toUtf8();
  return ppdFonts(withinTimeLimit<QByteArray>([queue] { return fetchPpd(queue); }).value_or(QByteArray()));
}

QStringList TPrinter::ppdFonts(const QByteArray& ppdText) {
  // *Font AvantGarde-Book: Standard "(001.006S)" Standard ROM
  QStringList names;
  QByteArray text = ppdText;
  text.replace('\r', '\n');
  for (const QByteArray& line : text.split('\n')) {
    if (!line.startsWith("*Font") || line.size() < 6 || (line[5] != ' ' && line[5] != '\t')) continue;
    QByteArray name = line.mid(6);
    const int colon = name.indexOf(':');
    if (colon < 0) continue;
    name.truncate(colon);
    const int slash = name.indexOf('/');  // an option keyword may carry a translation
    if (slash >= 0) name.truncate(slash);
    name = name.trimmed();
    if (!name.isEmpty()) names.append(QString::fromLatin1(name));
  }
  return names;
}

TPrinter& Printer() {
  static TPrinter printer;
  return printer;
}

}  // namespace tp
