#pragma once
// A PDF written object by object into a file, as the join makes it: each object numbered by
// the caller and put out at once, then the cross-reference table and the trailer. Nothing is
// held but the objects' offsets, so a file of any size costs the memory of one object.
// qpdf's own writer holds the whole document (and its file output does not tell a write that
// failed at the end), which is why the join does not use it.
#include <qpdf/Pipeline.hh>
#include <QCryptographicHash>
#include <QString>
#include <string>
#include <vector>

namespace tp::pdf {

// The joined file, written with plain system calls through a buffer: qpdf's own file output
// does not tell a write that failed at the end (a full disk then gives an empty or cut file
// that looks written).
class FileOutput : public Pipeline {
public:
  explicit FileOutput(const QByteArray& path);
  ~FileOutput() override;
  void write(unsigned char const* data, size_t len) override;
  void finish() override { flush(); }
  bool failed() const { return failure_ != 0; }
  // Empty when every byte is in the file; else the system's reason.
  QString close();

private:
  static constexpr size_t kBuffer = 1 << 16;
  void flush();
  void put(unsigned char const* data, size_t len);
  int fd_ = -1;
  int failure_ = 0;
  std::vector<unsigned char> buffer_;
};

// The objects of one PDF file, written as they come.
class JoinedFile {
public:
  explicit JoinedFile(FileOutput& out) : out_(out) {}

  // Catalog and page tree: their numbers are known before any part is read.
  static constexpr int kCatalog = 1;
  static constexpr int kPages = 2;

  void header(const std::string& version);
  int newNumber() {
    offsets_.push_back(-1);
    return int(offsets_.size());
  }
  void object(int number, const std::string& body);
  void stream(int number, const std::string& dict, const std::string& data);
  // The cross-reference table and the trailer; info is 0 for none.
  void end(int info);

private:
  void begin(int number);
  void put(const std::string& bytes);
  FileOutput& out_;
  std::vector<long long> offsets_;  // each object's, by number - 1; -1 until written
  long long at_ = 0;
  QCryptographicHash hash_{QCryptographicHash::Md5};
};

}  // namespace tp::pdf
