#include "platform/pdfoutline.h"

// qpdf 11: its own pointer type gives way to std::shared_ptr; this file uses neither.
#define POINTERHOLDER_TRANSITION 4

#include <qpdf/Pipeline.hh>
#include <qpdf/Pl_Flate.hh>
#include <qpdf/Pl_String.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <hb.h>
#include <fcntl.h>
#include <unistd.h>
#include <QCryptographicHash>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/printer.h"

namespace tp {

namespace {

// The joined file, written with plain system calls through a buffer: qpdf's own file output
// does not tell a write that failed at the end (a full disk then gives an empty or cut file
// that looks written).
class FileOutput : public Pipeline {
public:
  explicit FileOutput(const QByteArray& path) : Pipeline("output file", nullptr) {
    fd_ = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd_ < 0) failure_ = errno;
    buffer_.reserve(kBuffer);
  }
  ~FileOutput() override {
    if (fd_ >= 0) ::close(fd_);
  }
  void write(unsigned char const* data, size_t len) override {
    if (buffer_.size() + len > kBuffer) flush();
    if (len >= kBuffer)
      put(data, len);
    else
      buffer_.insert(buffer_.end(), data, data + len);
  }
  void finish() override { flush(); }
  bool failed() const { return failure_ != 0; }
  // Empty when every byte is in the file; else the system's reason.
  QString close() {
    flush();
    if (fd_ >= 0 && ::close(fd_) != 0 && !failure_) failure_ = errno;
    fd_ = -1;
    return failure_ ? qt_error_string(failure_) : QString();
  }

private:
  static constexpr size_t kBuffer = 1 << 16;
  void flush() {
    put(buffer_.data(), buffer_.size());
    buffer_.clear();
  }
  void put(unsigned char const* data, size_t len) {
    while (len > 0 && !failure_) {
      const ssize_t n = ::write(fd_, data, len);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        failure_ = n < 0 ? errno : ENOSPC;
        return;
      }
      data += n;
      len -= size_t(n);
    }
  }
  int fd_ = -1;
  int failure_ = 0;
  std::vector<unsigned char> buffer_;
};

// The font file without its 'name' table, rebuilt by HarfBuzz (table directory and
// checksums anew); empty when it has none, or one too small to be worth it, or is not a
// font file. The file is compressed anew when written, a cost that grows with the whole
// font: a table of less than a twentieth of it (in a large font that a chart embeds
// whole) stays where it is.
std::string withoutNameTable(const std::string& font) {
  using Blob = std::unique_ptr<hb_blob_t, decltype(&hb_blob_destroy)>;
  using Face = std::unique_ptr<hb_face_t, decltype(&hb_face_destroy)>;
  Blob blob(hb_blob_create(font.data(), unsigned(font.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr),
            &hb_blob_destroy);
  Face face(hb_face_create(blob.get(), 0), &hb_face_destroy);
  std::vector<hb_tag_t> tags(hb_face_get_table_tags(face.get(), 0, nullptr, nullptr));
  unsigned count = unsigned(tags.size());
  hb_face_get_table_tags(face.get(), 0, &count, tags.data());
  tags.resize(count);
  const hb_tag_t name = HB_TAG('n', 'a', 'm', 'e');
  if (std::find(tags.begin(), tags.end(), name) == tags.end()) return {};
  {
    Blob table(hb_face_reference_table(face.get(), name), &hb_blob_destroy);
    if (size_t(hb_blob_get_length(table.get())) * 20 < font.size()) return {};
  }
  Face builder(hb_face_builder_create(), &hb_face_destroy);
  for (hb_tag_t tag : tags) {
    if (tag == name) continue;
    Blob table(hb_face_reference_table(face.get(), tag), &hb_blob_destroy);
    if (!hb_face_builder_add_table(builder.get(), tag, table.get())) return {};
  }
  Blob out(hb_face_reference_blob(builder.get()), &hb_blob_destroy);
  unsigned length = 0;
  const char* data = hb_blob_get_data(out.get(), &length);
  return length ? std::string(data, length) : std::string();
}

std::string decodedData(QPDFObjectHandle stream) {
  const std::shared_ptr<Buffer> data = stream.getStreamData(qpdf_dl_generalized);
  return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
}

}  // namespace

std::string mendedCharacterMap(const std::string& map) {
  static const std::string kBegin = " beginbfrange\n", kEnd = "endbfrange\n";
  std::string out;
  size_t copied = 0;  // what of map is in out, or still to be copied as it is
  bool mended = false;
  for (size_t at = map.find(kBegin); at != std::string::npos; at = map.find(kBegin, at + 1)) {
    // The count before the keyword, at the start of its line.
    size_t digits = at;
    while (digits > 0 && map[digits - 1] >= '0' && map[digits - 1] <= '9') --digits;
    if (digits == at || at - digits > 9 || (digits > 0 && map[digits - 1] != '\n')) continue;
    const size_t count = std::stoul(map.substr(digits, at - digits));
    const size_t body = at + kBegin.size();
    const size_t end = map.find("\n" + kEnd, body - 1);
    if (end == std::string::npos) break;
    // The section's last count lines, each ended by its newline; end is the last one's.
    size_t start = end + 1, lines = 0;
    while (lines < count && start > body) {
      const size_t above = start - 1 > body ? map.rfind('\n', start - 2) : std::string::npos;
      start = above == std::string::npos || above < body ? body : above + 1;
      ++lines;
    }
    // Leftovers without a newline stick to the front of the first line: an entry starts at '<'.
    if (lines == count && start < end && map[start] != '<') {
      const size_t entry = map.find('<', start);
      if (entry < end && map.find('\n', start) >= entry) start = entry;
    }
    if (lines == count && start > body) {
      out.append(map, copied, body - copied);
      copied = start;
      mended = true;
    }
    at = end;
  }
  if (!mended) return {};
  out.append(map, copied, std::string::npos);
  return out;
}

bool hasSplitCharacterMap(const QString& pdf) {
  QFile file(pdf);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const qint64 size = file.size();
  const uchar* data = size > 0 ? file.map(0, size) : nullptr;
  if (!data) return false;
  // A section that follows another at once: "endbfrange" then the next one's count.
  const QByteArrayView bytes(data, size);
  static const QByteArray kEnd = QByteArrayLiteral("endbfrange\n");
  for (qsizetype at = bytes.indexOf(kEnd); at >= 0; at = bytes.indexOf(kEnd, at + 1)) {
    const qsizetype next = at + kEnd.size();
    if (next < size && data[next] >= '0' && data[next] <= '9') return true;
  }
  return false;
}

namespace {

// The outline's tree: the top entries and each entry's children, by index, in order. An
// entry deeper than the one before it goes under that one.
struct OutlineTree {
  std::vector<size_t> top;
  std::vector<std::vector<size_t>> children;
};

OutlineTree outlineTree(const std::vector<OutlineEntry>& entries) {
  OutlineTree tree;
  tree.children.resize(entries.size());
  std::vector<size_t> open;  // the last entry at each depth
  for (size_t i = 0; i < entries.size(); ++i) {
    const size_t depth = std::min(size_t(std::max(0, entries[i].depth)), open.size());
    open.resize(depth);
    (depth == 0 ? tree.top : tree.children[open.back()]).push_back(i);
    open.push_back(i);
  }
  return tree;
}

// The top of a page (its media box's upper edge; a letter page's without one).
double pageTop(QPDFObjectHandle page) {
  QPDFObjectHandle box = page.getKey("/MediaBox");
  if (box.isArray() && box.getArrayNItems() == 4 && box.getArrayItem(3).isNumber())
    return box.getArrayItem(3).getNumericValue();
  return 792;
}

// Where an entry's destination is on a page whose top is at top, in PDF units.
double destinationTop(double top, const OutlineEntry& e, int ppiY) {
  return top - e.y * 72.0 / std::max(1, ppiY);
}

// The joined file of a job in many parts, written as the parts are read, one at a time:
// each part's objects are numbered anew in the whole and written out, so that only one
// part's objects are ever held (qpdf's writer would hold the whole file's). The catalog, the
// page tree, the outline and the cross-reference table come at the end.
class JoinedFile {
public:
  explicit JoinedFile(FileOutput& out) : out_(out) {}

  // Catalog and page tree: their numbers are known before any part is read.
  static constexpr int kCatalog = 1;
  static constexpr int kPages = 2;

  void header(const std::string& version) { put("%PDF-" + version + "\n%\xbf\xf7\xa2\xfe\n"); }
  int newNumber() {
    offsets_.push_back(-1);
    return int(offsets_.size());
  }
  void object(int number, const std::string& body) {
    begin(number);
    put(body);
    put("\nendobj\n");
  }
  void stream(int number, const std::string& dict, const std::string& data) {
    begin(number);
    put(dict);
    put("\nstream\n");
    put(data);
    put("\nendstream\nendobj\n");
  }
  // The cross-reference table and the trailer; info is 0 for none.
  void end(int info) {
    const long long xref = at_;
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

private:
  void begin(int number) {
    if (offsets_[size_t(number - 1)] >= 0) throw std::logic_error("an object of the joined PDF written twice");
    offsets_[size_t(number - 1)] = at_;
    put(std::to_string(number) + " 0 obj\n");
  }
  void put(const std::string& bytes) {
    out_.write(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    hash_.addData(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    at_ += static_cast<long long>(bytes.size());
  }
  FileOutput& out_;
  std::vector<long long> offsets_;  // each object's, by number - 1; -1 until written
  long long at_ = 0;
  QCryptographicHash hash_{QCryptographicHash::Md5};
};

// One part read into the joined file: its pages and every object they reach, numbered anew.
// Its page tree is the whole's; its pages' /Parent is the whole's page tree.
class PartCopy {
public:
  PartCopy(JoinedFile& file, QPDF& pdf) : file_(file) {
    // Its fonts: each FontFile2 stream of a font descriptor.
    for (QPDFObjectHandle o : pdf.getAllObjects())
      if (o.isDictionary() && o.getKey("/Type").isNameAndEquals("/FontDescriptor")) {
        QPDFObjectHandle font = o.getKey("/FontFile2");
        if (font.isStream()) fontFiles_.insert(font.getObjGen());
      } else if (o.isDictionary()) {
        QPDFObjectHandle map = o.getKey("/ToUnicode");
        if (map.isStream()) maps_.insert(map.getObjGen());
      }
    pdf.pushInheritedAttributesToPage();
    for (QPDFObjectHandle page : pdf.getAllPages()) {
      for (QPDFObjectHandle node = page.getKey("/Parent"); node.isDictionary() && node.isIndirect();
           node = node.getKey("/Parent"))
        if (!numbers_.emplace(node.getObjGen(), JoinedFile::kPages).second) break;
      pages_.insert(page.getObjGen());
    }
    QPDFObjectHandle tree = pdf.getRoot().getKey("/Pages");
    if (tree.isIndirect()) numbers_.emplace(tree.getObjGen(), JoinedFile::kPages);
    // A reference to its catalog is one to the whole's.
    if (pdf.getRoot().isIndirect()) numbers_.emplace(pdf.getRoot().getObjGen(), JoinedFile::kCatalog);
  }

  // The page written, with everything it reaches; returns its number in the whole.
  int page(QPDFObjectHandle page) {
    const int number = numberOf(page);
    writeQueued();
    return number;
  }
  // The number in the whole of a dictionary of the part: its own, or a new object's for
  // a direct one.
  int number(QPDFObjectHandle dict) {
    if (dict.isIndirect()) return numberOf(dict);
    const int number = file_.newNumber();
    file_.object(number, "<< " + entries(dict, {}) + ">>");
    return number;
  }
  // A dictionary's entries (without the brackets), but those named in skip.
  std::string entries(QPDFObjectHandle dict, const std::set<std::string>& skip) {
    std::string out;
    for (const std::string& key : dict.getKeys()) {
      if (skip.count(key)) continue;
      out += QPDFObjectHandle::newName(key).unparse();
      out += ' ';
      put(out, dict.getKey(key), false);
      out += ' ';
    }
    return out;
  }
  // Writes what the references made so far reach.
  void writeQueued() {
    while (!queue_.empty()) {
      QPDFObjectHandle o = queue_.front();
      queue_.pop_front();
      write(o);
    }
  }

private:
  int numberOf(QPDFObjectHandle o) {
    auto [it, added] = numbers_.emplace(o.getObjGen(), 0);
    if (added) {
      it->second = file_.newNumber();
      queue_.push_back(o);
    }
    return it->second;
  }

  void put(std::string& out, QPDFObjectHandle o, bool expand) {
    if (!expand && o.isIndirect()) {
      // A reference to nothing is null.
      if (o.isNull()) {
        out += "null";
      } else {
        out += std::to_string(numberOf(o));
        out += " 0 R";
      }
      return;
    }
    switch (o.getTypeCode()) {
      case ::ot_integer:
        out += std::to_string(o.getIntValue());
        break;
      case ::ot_array: {
        out += '[';
        const int n = o.getArrayNItems();
        for (int i = 0; i < n; ++i) {
          if (i) out += ' ';
          put(out, o.getArrayItem(i), false);
        }
        out += ']';
        break;
      }
      case ::ot_dictionary: {
        out += "<< ";
        if (pages_.count(o.getObjGen())) {
          out += entries(o, {"/Parent"});
          out += "/Parent " + std::to_string(JoinedFile::kPages) + " 0 R ";
        } else {
          out += entries(o, {});
        }
        out += ">>";
        break;
      }
      case ::ot_boolean:
      case ::ot_real:
      case ::ot_string:
      case ::ot_name:
        out += o.unparse();
        break;
      default:  // null, and what a file's objects never are
        out += "null";
        break;
    }
  }

  // A stream of new data, compressed: its dictionary but its length, filters and the keys
  // in skip, and the entries in extra.
  void writeDeflated(int number, QPDFObjectHandle dict, const std::string& plain, std::set<std::string> skip,
                     const std::string& extra) {
    std::string data;
    Pl_String into("stream", nullptr, data);
    Pl_Flate deflate("deflate", &into, Pl_Flate::a_deflate);
    deflate.write(reinterpret_cast<const unsigned char*>(plain.data()), plain.size());
    deflate.finish();
    skip.insert({"/Length", "/Filter", "/DecodeParms"});
    file_.stream(number,
                 "<< " + entries(dict, skip) + extra + "/Filter /FlateDecode /Length " + std::to_string(data.size()) +
                     " >>",
                 data);
  }

  void write(QPDFObjectHandle o) {
    const int number = numbers_.at(o.getObjGen());
    if (!o.isStream()) {
      std::string body;
      put(body, o, true);
      file_.object(number, body);
      return;
    }
    QPDFObjectHandle dict = o.getDict();
    if (fontFiles_.count(o.getObjGen())) {
      // The font file without its naming table, compressed.
      const std::string font = withoutNameTable(decodedData(o));
      if (!font.empty()) {
        writeDeflated(number, dict, font, {"/Length1"}, "/Length1 " + std::to_string(font.size()) + ' ');
        return;
      }
    }
    if (maps_.count(o.getObjGen())) {
      // A character map Qt's writer split: its sections cut to their own lines, compressed.
      const std::string map = mendedCharacterMap(decodedData(o));
      if (!map.empty()) {
        writeDeflated(number, dict, map, {}, "");
        return;
      }
    }
    // As qpdf's writer keeps or compresses it: a compressed stream as it is, metadata
    // uncompressed (readable), every other stream compressed where its filters can be
    // undone, else as it is.
    const bool metadata = dict.getKey("/Type").isNameAndEquals("/Metadata");
    QPDFObjectHandle filter = dict.getKey("/Filter");
    const bool deflated = filter.isNameAndEquals("/FlateDecode") || filter.isNameAndEquals("/Fl");
    std::string data;
    bool filtered = false;
    if (!deflated || metadata) {
      Pl_String into("stream", nullptr, data);
      const bool ok = o.pipeStreamData(&into, &filtered, metadata ? 0 : qpdf_ef_compress,
                                       metadata ? qpdf_dl_all : qpdf_dl_generalized, false, true);
      if (!ok) {
        data.clear();
        filtered = false;
      }
    }
    if (!filtered) {
      data.clear();
      Pl_String into("stream", nullptr, data);
      bool raw = false;
      o.pipeStreamData(&into, &raw, 0, qpdf_dl_none);
    }
    std::string head = "<< ";
    if (filtered) {
      head += entries(dict, {"/Length", "/Filter", "/DecodeParms"});
      if (!metadata) head += "/Filter /FlateDecode ";
    } else {
      head += entries(dict, {"/Length"});
    }
    head += "/Length " + std::to_string(data.size()) + " >>";
    file_.stream(number, head, data);
  }

  JoinedFile& file_;
  std::map<QPDFObjGen, int> numbers_;   // the part's objects by their number in the whole
  std::deque<QPDFObjectHandle> queue_;  // numbered, not yet written
  std::set<QPDFObjGen> pages_;
  std::set<QPDFObjGen> fontFiles_;
  std::set<QPDFObjGen> maps_;  // the fonts' character maps
};

// The many parts' file: the first part's catalog (but its page tree) and information, the
// pages of all in order, and the outline.
QString writeManyParts(const std::vector<QByteArray>& parts, const QByteArray& to,
                       const std::vector<OutlineEntry>& entries, int ppiY) {
  FileOutput out(to);
  JoinedFile file(out);
  if (file.newNumber() != JoinedFile::kCatalog || file.newNumber() != JoinedFile::kPages)
    throw std::logic_error("the joined PDF's numbers");
  std::vector<int> pages;    // the whole's, by their number
  std::vector<double> tops;  // the top of each
  std::string catalog;       // the first part's entries in the catalog
  int info = 0;
  for (size_t i = 0; i < parts.size(); ++i) {
    QPDF pdf;
    pdf.processFile(parts[i].constData());
    PartCopy part(file, pdf);
    if (i == 0) {
      file.header(pdf.getPDFVersion());
      QPDFObjectHandle root = pdf.getRoot();
      std::set<std::string> skip = {"/Pages"};
      if (!entries.empty()) skip.insert({"/Outlines", "/PageMode"});
      catalog = part.entries(root, skip);
      QPDFObjectHandle infoDict = pdf.getTrailer().getKey("/Info");
      if (infoDict.isDictionary()) info = part.number(infoDict);
      part.writeQueued();
    }
    for (QPDFObjectHandle page : pdf.getAllPages()) {
      tops.push_back(pageTop(page));
      pages.push_back(part.page(page));
    }
    if (out.failed()) return out.close();  // a full disk: the other parts need not be read
  }
  if (pages.empty()) return QStringLiteral("the PDF has no page");
  auto ref = [](int number) { return std::to_string(number) + " 0 R"; };

  if (!entries.empty()) {
    const OutlineTree tree = outlineTree(entries);
    const int outlines = file.newNumber();
    std::vector<int> numbers;
    for (size_t i = 0; i < entries.size(); ++i) numbers.push_back(file.newNumber());
    // The links of a row of siblings under parent.
    std::vector<std::string> links(entries.size());
    auto link = [&](int parent, const std::vector<size_t>& row) {
      for (size_t k = 0; k < row.size(); ++k) {
        std::string& l = links[row[k]];
        l += "/Parent " + ref(parent) + ' ';
        if (k > 0) l += "/Prev " + ref(numbers[row[k - 1]]) + ' ';
        if (k + 1 < row.size()) l += "/Next " + ref(numbers[row[k + 1]]) + ' ';
      }
    };
    auto ends = [&](const std::vector<size_t>& row) {
      return row.empty() ? std::string()
                         : "/First " + ref(numbers[row.front()]) + " /Last " + ref(numbers[row.back()]) + ' ';
    };
    link(outlines, tree.top);
    for (size_t i = 0; i < entries.size(); ++i) link(numbers[i], tree.children[i]);
    file.object(outlines, "<< /Type /Outlines " + ends(tree.top) + "/Count " + std::to_string(tree.top.size()) +
                              " >>");
    for (size_t i = 0; i < entries.size(); ++i) {
      const OutlineEntry& e = entries[i];
      const size_t page = size_t(std::clamp(e.page, 0, int(pages.size()) - 1));
      std::string item = "<< /Title " + QPDFObjectHandle::newUnicodeString(e.title.toStdString()).unparse() +
                         " /Dest [" + ref(pages[page]) + " /XYZ null " +
                         QPDFObjectHandle::newReal(destinationTop(tops[page], e, ppiY), 2).unparse() + " null] " +
                         links[i] + ends(tree.children[i]);
      // Items with children start closed: a long chart's blocks stay folded under its font.
      if (!tree.children[i].empty()) item += "/Count " + std::to_string(-int(tree.children[i].size())) + ' ';
      file.object(numbers[i], item + ">>");
    }
    catalog += "/Outlines " + ref(outlines) + " /PageMode /UseOutlines ";
  }

  std::string kids;
  for (int page : pages) kids += ref(page) + ' ';
  file.object(JoinedFile::kPages,
              "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>");
  file.object(JoinedFile::kCatalog, "<< " + catalog + "/Pages " + ref(JoinedFile::kPages) + " >>");
  file.end(info);
  return out.close();
}

}  // namespace

QString writeJoinedPdf(const QStringList& parts, const QString& to, const std::vector<OutlineEntry>& entries,
                       int ppiY) {
  try {
    if (parts.isEmpty()) return QStringLiteral("the PDF has no page");
    // qpdf keeps the names it is given until it has written: they live as long as it does.
    std::vector<QByteArray> names;
    for (const QString& part : parts) names.push_back(QFile::encodeName(part));
    const QByteArray toName = QFile::encodeName(to);
    return writeManyParts(names, toName, entries, ppiY);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
}

}  // namespace tp
