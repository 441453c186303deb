#pragma once
// One change at a time to a file that several copies of the program may change at once
// (the font store, the settings file): an exclusive advisory lock (flock) on a lock file
// beside it, held for the whole read-modify-write. Readers need none, since every write
// replaces the file whole. The lock goes with the holder's process, so a killed run never
// leaves it taken.
#include <QString>
#include <chrono>

namespace tp {

class FileLock {
public:
  // Waits up to `wait` for another holder to let go. The lock file is created when
  // missing (never in place of something that is no regular file).
  explicit FileLock(const QString& lockPath, std::chrono::milliseconds wait = std::chrono::seconds(30));
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool locked() const { return fd_ >= 0; }
  // Why the lock could not be taken: "another copy of Typarium still holds <file>", the
  // system's text, ...
  QString error() const { return error_; }

private:
  int fd_ = -1;
  QString error_;
};

}  // namespace tp
