#include "platform/printqueues.h"

#include <cups/cups.h>
#include <cups/ppd.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace tp {

namespace {

// Runs job on a thread of its own and waits at most limit for
// its answer: a print server that does not answer (unreachable, or listening but mute)
// never holds up the program for longer. A late answer is dropped; the thread ends on its
// own. With withEvents the window's events run meanwhile (a job's progress dialog), and
// stop, when given, ends the wait early (a Cancel).
template <class T>
std::optional<T> withinTimeLimit(std::function<T()> job,
                                 std::chrono::milliseconds limit,
                                 bool withEvents = false, const std::function<bool()>& stop = nullptr) {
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
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::unique_lock lock(state->mutex);
  while (withEvents && QCoreApplication::instance() && std::chrono::steady_clock::now() < deadline) {
    if (state->done.wait_for(lock, std::chrono::milliseconds(20), [&] { return state->answer.has_value(); }))
      return state->answer;
    lock.unlock();
    QCoreApplication::processEvents();
    if (stop && stop()) return std::nullopt;
    lock.lock();
  }
  state->done.wait_until(lock, deadline, [&] { return state->answer.has_value(); });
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

Queues fetchQueues() {
  Queues q;
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  q.answered = count > 0 || cupsLastError() != IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
  for (int i = 0; i < count; ++i) {
    QString name = QString::fromLocal8Bit(dests[i].name);
    if (dests[i].instance) name += u'/' + QString::fromLocal8Bit(dests[i].instance);
    if (dests[i].is_default && q.defaultName.isEmpty()) q.defaultName = name;
    q.names.append(name);
  }
  cupsFreeDests(count, dests);
  return q;
}

// One document on its way to the print server, handed over on a thread of its own so that
// a server that stops answering never holds up the window: the window's thread waits,
// keeping the progress dialog live, and gives up when the upload has not moved for
// the limit. The thread owns its connection; a late end is dropped.
struct Upload {
  QByteArray queue, title, data;
  std::chrono::milliseconds limit;
  std::atomic<std::int64_t> lastProgress{0};  // steady clock, nanoseconds
  std::atomic<bool> giveUp{false};
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  QString error;          // CUPS's own text when it failed
  http_t* http = nullptr;  // while connected, to shut it down from the window's thread

  static std::int64_t now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  void moved() { lastProgress = now(); }
  void finish(const QString& why) {
    const std::lock_guard lock(mutex);
    error = why;
    done = true;
    ended.notify_all();
  }
};

// CUPS asks this whenever a wait on the server passes its interval: go on waiting
// unless the window's thread gave up.
int keepWaiting(http_t*, void* upload) {
  return static_cast<Upload*>(upload)->giveUp ? 0 : 1;
}

// Create-Job on the queue, on this connection alone (cupsCreateJob first looks the queue
// up on a connection of its own, and then tells a missing one as "No such file or
// directory"): the scheduler's own status text when it refuses. The job's id, or 0.
int createJob(http_t* http, const QByteArray& queue, const QByteArray& title) {
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                   queue.constData());
  ipp_t* request = ippNewRequest(IPP_OP_CREATE_JOB);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.constData());
  const QByteArray resource = "/printers/" + queue;
  ipp_t* response = cupsDoRequest(http, request, resource.constData());
  int id = 0;
  if (response && ippGetStatusCode(response) <= IPP_STATUS_OK_CONFLICTING)
    if (ipp_attribute_t* a = ippFindAttribute(response, "job-id", IPP_TAG_INTEGER)) id = ippGetInteger(a, 0);
  ippDelete(response);
  return id;
}

// Why a step of sending failed, in CUPS's words; where CUPS recorded no error (a connection the
// server closed, a reply without a job), what went wrong, with the server's HTTP status if any.
QString sendFailure(http_t* http, const char* what) {
  if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) return QString::fromUtf8(cupsLastErrorString());
  const http_status_t status = http ? httpGetStatus(http) : HTTP_STATUS_NONE;
  QString why = QString::fromLatin1(what);
  if (status >= HTTP_STATUS_BAD_REQUEST) why += QStringLiteral(" (%1)").arg(QString::fromUtf8(httpStatus(status)));
  return why;
}

void sendDocument(const std::shared_ptr<Upload>& u) {
  const int limitMs = int(std::clamp<long long>(u->limit.count(), 1, 600000));
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, limitMs, nullptr);
  if (!http) {
    u->finish(QString::fromUtf8(cupsLastErrorString()));
    return;
  }
  {
    const std::lock_guard lock(u->mutex);
    u->http = http;
  }
  httpSetTimeout(http, 0.2, keepWaiting, u.get());
  u->moved();
  QString error;
  const int id = createJob(http, u->queue, u->title);
  if (id == 0) {
    error = sendFailure(http, "the print server made no job of it");
  } else {
    u->moved();
    if (cupsStartDocument(http, u->queue.constData(), id, "document", CUPS_FORMAT_AUTO, 1) !=
        HTTP_STATUS_CONTINUE) {
      error = sendFailure(http, "the print server did not take the document");
    } else {
      u->moved();
      constexpr qsizetype kChunk = 16384;
      bool written = true;
      for (qsizetype at = 0; written && at < u->data.size(); at += kChunk) {
        written = cupsWriteRequestData(http, u->data.constData() + at,
                                       size_t(std::min(kChunk, u->data.size() - at))) == HTTP_STATUS_CONTINUE;
        u->moved();
      }
      if (cupsFinishDocument(http, u->queue.constData()) > IPP_STATUS_OK_EVENTS_COMPLETE || !written)
        error = sendFailure(http, "the document was not sent whole");
    }
  }
  {
    const std::lock_guard lock(u->mutex);
    u->http = nullptr;
  }
  httpClose(http);
  u->finish(error);
}

QueueState fetchQueueState(const QByteArray& queue, const QString& shownName, std::chrono::milliseconds limit) {
  QueueState st;
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), nullptr);
  if (!dest) {
    st.why = QString::fromUtf8(cupsLastErrorString());
    // CUPS tells a server that has gone away as a queue that does not exist.
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                int(std::clamp<long long>(limit.count(), 1, 600000)), nullptr);
    if (!http)
      st.why = QStringLiteral("print server not reachable (%1)").arg(QString::fromLocal8Bit(cupsServer()));
    else
      httpClose(http);
    return st;
  }
  st.found = true;
  const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
  const char* reasons = cupsGetOption("printer-state-reasons", dest->num_options, dest->options);
  if (state && std::strcmp(state, "5") == 0)
    st.warning = QCoreApplication::translate("tp::PrintQueues", "The printer %1 is paused: the jobs wait in its queue until it is resumed.")
                     .arg(shownName);
  else if (reasons && std::strstr(reasons, "hold-new-jobs"))
    st.warning =
        QCoreApplication::translate("tp::PrintQueues", "The printer %1 holds new jobs: they wait in its queue until they are released.")
            .arg(shownName);
  cupsFreeDests(1, dest);
  return st;
}

}  // namespace

Queues cupsQueues(std::chrono::milliseconds limit) {
  return withinTimeLimit<Queues>(fetchQueues, limit).value_or(Queues{{}, {}, false});
}

QByteArray cupsQueuePpd(const QString& queue, std::chrono::milliseconds limit) {
  const QByteArray name = queue.toUtf8();
  return withinTimeLimit<QByteArray>([name] { return fetchPpd(name); }, limit).value_or(QByteArray());
}

std::optional<QueueState> cupsQueueState(const QString& queue, std::chrono::milliseconds limit,
                                         const std::function<bool()>& stop) {
  const QByteArray name = queue.toUtf8();
  const QString shown = queue;
  return withinTimeLimit<QueueState>([name, shown, limit] { return fetchQueueState(name, shown, limit); }, limit,
                                     true, stop);
}

QueueSending cupsSendDocument(const QString& queue, const QString& title, QByteArray data,
                              std::chrono::milliseconds limit, const std::function<bool()>& cancelled) {
  auto upload = std::make_shared<Upload>();
  upload->queue = queue.toUtf8();
  upload->title = title.toUtf8();
  upload->data = std::move(data);
  upload->limit = limit;
  upload->moved();
  try {
    std::thread([upload] { sendDocument(upload); }).detach();
  } catch (const std::system_error& e) {
    return {QueueSending::Failed, QString::fromLocal8Bit(e.what())};
  }
  Upload& u = *upload;
  const auto limitNs = std::chrono::duration_cast<std::chrono::nanoseconds>(limit).count();
  bool timedOut = false, dropped = false;
  for (;;) {
    {
      std::unique_lock lock(u.mutex);
      if (u.ended.wait_for(lock, std::chrono::milliseconds(20), [&] { return u.done; })) break;
    }
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
    if (cancelled && cancelled()) dropped = true;
    else if (Upload::now() - u.lastProgress > limitNs) timedOut = true;
    if (dropped || timedOut) break;
  }
  if (dropped || timedOut) {
    u.giveUp = true;
    std::unique_lock lock(u.mutex);
    // CUPS notices within its wait interval; a connection stuck elsewhere is shut down.
    if (!u.ended.wait_for(lock, std::chrono::seconds(1), [&] { return u.done; }) && u.http) httpShutdown(u.http);
    return {timedOut ? QueueSending::TimedOut : QueueSending::Dropped, {}};
  }
  if (!u.error.isEmpty()) return {QueueSending::Failed, u.error};
  return {};
}

QString cupsServerName() {
  return QString::fromLocal8Bit(cupsServer());
}

}  // namespace tp
