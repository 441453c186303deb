#pragma once
// The print server's side of printing (CUPS): its queues, a queue's PPD and state, and a
// document handed to a queue. Each question is asked on a thread of its own and waited for
// at most a limit, so a server that does not answer (unreachable, or listening but mute)
// never holds up the program for longer.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>

namespace tp {

// The CUPS queues, as Qt lists them ("name" or "name/instance"), and the default one.
struct Queues {
  QStringList names;
  QString defaultName;
  bool answered = true;  // false: the server could not be reached, or not in time
};
Queues cupsQueues(std::chrono::milliseconds limit);

// The queue's PPD as CUPS hands it out. Empty when the queue has none (driverless queues)
// or the server does not answer in time.
QByteArray cupsQueuePpd(const QString& queue, std::chrono::milliseconds limit);

// The queue's state as CUPS tells it: a warning when its jobs will wait there.
struct QueueState {
  bool found = false;
  QString why;      // when not found: CUPS's own text
  QString warning;  // paused or holding jobs
};
// Waits with the window's events running (a job's progress dialog); stop, when given, ends
// the wait early (a Cancel). None: no answer in time, or stopped.
std::optional<QueueState> cupsQueueState(const QString& queue, std::chrono::milliseconds limit,
                                         const std::function<bool()>& stop);

// How a document handed to a queue ended.
struct QueueSending {
  enum Result { Sent, Dropped, TimedOut, Failed } result = Sent;
  QString error;  // Failed: CUPS's own text, or what went wrong
};
// Hands a document (a PDF) to the queue as a job of its own named title, on a thread of its
// own: the caller's thread waits with the window's events running, and gives up when the
// upload has not moved for limit (TimedOut), or when cancelled says so (Dropped: the
// document has not reached the server whole). The thread owns its connection; a late end
// is dropped.
QueueSending cupsSendDocument(const QString& queue, const QString& title, QByteArray data,
                              std::chrono::milliseconds limit, const std::function<bool()>& cancelled);

// The print server CUPS talks to (a host name or a socket's path).
QString cupsServerName();

}  // namespace tp
