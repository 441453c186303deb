#pragma once
// Opening a file that the program reads: the font store, the settings file, font files
// in the browser and on the command line. The open never waits (a FIFO without a writer,
// or a device, would hold an ordinary open or read for good), and only a regular file is
// handed back; anything else is refused unread. Plain POSIX, so that the name reader and
// its command-line tool use it as it is.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <string>

namespace tp {

struct OpenedFile {
  int fd = -1;          // open for reading, blocking again; the caller closes it
  int error = 0;        // errno of the open or fstat that failed, else 0
  mode_t type = 0;      // S_IFDIR, S_IFIFO, ... when the file is not a regular one, else 0
  struct stat st = {};  // the open file's status
  bool ok() const { return fd >= 0; }
};

inline OpenedFile openRegularFile(const char* path) {
  OpenedFile r;
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    r.error = errno;
    return r;
  }
  if (::fstat(fd, &r.st) != 0) {
    r.error = errno;
    ::close(fd);
    return r;
  }
  if (!S_ISREG(r.st.st_mode)) {
    r.type = r.st.st_mode & S_IFMT;
    ::close(fd);
    return r;
  }
  // Reads of a regular file never wait anyway; plain blocking reads from here on.
  if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  r.fd = fd;
  return r;
}

// Why a file could not be opened, for a message: "it is a folder", the system's text, ...
inline std::string openFailureText(const OpenedFile& r) {
  switch (r.type) {
    case 0:
      return std::strerror(r.error);
    case S_IFDIR:
      return "it is a folder, not a file";
    case S_IFIFO:
      return "it is a FIFO (named pipe), not a regular file";
    case S_IFCHR:
    case S_IFBLK:
      return "it is a device, not a regular file";
    case S_IFSOCK:
      return "it is a socket, not a regular file";
    default:
      return "it is not a regular file";
  }
}

}  // namespace tp
