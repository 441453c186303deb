/*
 * PDF objects go out as they come: their bytes pass through a 64 KiB buffer to the file while
 * being hashed and counted, and the count gives the offsets for the closing table. The header must
 * come first, then the objects in any order, then the end. A system error is kept rather than
 * thrown, stops further writing, and is returned by close().
 */
#include "pdf/objectwriter.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <stdexcept>

namespace tp::pdf {

FileOutput::FileOutput(const QByteArray& path) : Pipeline("output file", nullptr) {
  fd_ = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd_ < 0) failure_ = errno;
  buffer_.reserve(kBuffer);
}

FileOutput::~FileOutput() {
  if (fd_ >= 0) ::close(fd_);
}

void FileOutput::write(unsigned char const* data, size_t len) {
  // Flushing first keeps the bytes in order even when a large block skips the buffer. With 65,000
  // bytes held, 1,000 more would pass 65,536, so the old ones go out and the new ones wait.
  if (buffer_.size() + len > kBuffer) flush();
  if (len >= kBuffer)
    put(data, len);
  else
    buffer_.insert(buffer_.end(), data, data + len);
}

QString FileOutput::close() {
  flush();
  if (fd_ >= 0 && ::close(fd_) != 0 && !failure_) failure_ = errno;
  fd_ = -1;
  return failure_ ? qt_error_string(failure_) : QString();
}

void FileOutput::flush() {
  put(buffer_.data(), buffer_.size());
  buffer_.clear();
}

void FileOutput::put(unsigned char const* data, size_t len) {
  while (len > 0 && !failure_) {
    const ssize_t n = ::write(fd_, data, len);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of 0 bytes sets no errno, so it is recorded as a full disk.
      failure_ = n < 0 ? errno : ENOSPC;
      return;
    }
    data += n;
    len -= size_t(n);
  }
}

void JoinedFile::header(const std::string& version) {
  put("%PDF-" + version + "\n%\xbf\xf7\xa2\xfe\n");
}

void JoinedFile::object(int number, const std::string& body) {
  begin(number);
  put(body);
  put("\nendobj\n");
}

// dict must already hold /Length, equal to data's size; the newline before endstream is not
// counted in it.
void JoinedFile::stream(int number, const std::string& dict, const std::string& data) {
  begin(number);
  put(dict);
  put("\nstream\n");
  put(data);
  put("\nendstream\nendobj\n");
}

void JoinedFile::end(int info) {
  const long long xref = at_;
  // The free entry 0 is counted too: three objects give "0 4" here and /Size 4 below.
  std::string table = "xref\n0 " + std::to_string(offsets_.size() + 1) + "\n0000000000 65535 f \n";
  char line[32];
  for (long long offset : offsets_) {
    if (offset < 0) throw std::logic_error("an object of the joined PDF was never written");
    std::snprintf(line, sizeof line, "%010lld 00000 n \n", offset);
    table += line;
  }
  put(table);
  // Its identifier: a digest of what comes before it.
  const std::string id = "<" + hash_.result().toHex().toStdString() + ">";
  std::string trailer = "trailer\n<< /Size " + std::to_string(offsets_.size() + 1) + " /Root " +
                        std::to_string(kCatalog) + " 0 R";
  if (info) trailer += " /Info " + std::to_string(info) + " 0 R";
  trailer += " /ID [" + id + id + "] >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  put(trailer);
  out_.finish();
}

void JoinedFile::begin(int number) {
  if (offsets_[size_t(number - 1)] >= 0) throw std::logic_error("an object of the joined PDF written twice");
  // Taken before the "obj" line goes out, since the table must point at that line's start.
  offsets_[size_t(number - 1)] = at_;
  put(std::to_string(number) + " 0 obj\n");
}

void JoinedFile::put(const std::string& bytes) {
  out_.write(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  hash_.addData(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
  at_ += static_cast<long long>(bytes.size());
}

}  // namespace tp::pdf
