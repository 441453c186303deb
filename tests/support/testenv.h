#pragma once
#include <QString>
#include <QStringList>
#include <deque>
#include <ostream>
#include <vector>

#include "platform/dialogs.h"

namespace tpt {

// The private folders of this test process (removed at its end).
QString tempRoot();
// A fresh empty folder below tempRoot(), with a trailing '/'.
QString freshFolder(const QString& name);

// Every message box the code under test showed, in order, and the answers to give.
struct MessageLog {
  std::vector<tp::MessageRecord> shown;
  std::deque<int> answers;  // scripted answers; when empty, OK (or No for Yes/No boxes)
  void clear() {
    shown.clear();
    answers.clear();
  }
};
MessageLog& messages();

}  // namespace tpt

// Readable strings in test failures.
inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}
