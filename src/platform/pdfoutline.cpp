#include "platform/pdfoutline.h"

// qpdf 11: its own pointer type gives way to std::shared_ptr; this file uses neither.
#define POINTERHOLDER_TRANSITION 4

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <hb.h>
#include <fcntl.h>
#include <unistd.h>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <exception>
#include <map>
#include <memory>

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

// An outline item and the items under it.
struct Node {
  QPDFObjectHandle item;
  std::vector<Node*> children;
  int visible = 0;  // items shown under it when open
};

// Links the children of parent (its /First, /Last and their /Prev, /Next, /Parent).
void linkChildren(QPDFObjectHandle parent, const std::vector<Node*>& children) {
  if (children.empty()) return;
  parent.replaceKey("/First", children.front()->item);
  parent.replaceKey("/Last", children.back()->item);
  for (size_t i = 0; i < children.size(); ++i) {
    QPDFObjectHandle item = children[i]->item;
    item.replaceKey("/Parent", parent);
    if (i > 0) item.replaceKey("/Prev", children[i - 1]->item);
    if (i + 1 < children.size()) item.replaceKey("/Next", children[i + 1]->item);
  }
}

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

// The font files without their naming table, each made from its original stream when the
// writer asks for it.
class NamelessFonts : public QPDFObjectHandle::StreamDataProvider {
public:
  void provideStreamData(QPDFObjGen const& og, Pipeline* pipeline) override {
    const std::string font = withoutNameTable(decodedData(originals_.at(og)));
    pipeline->write(reinterpret_cast<const unsigned char*>(font.data()), font.size());
    pipeline->finish();
  }
  std::map<QPDFObjGen, QPDFObjectHandle> originals_;  // by the new stream
};

}  // namespace

void dropEmbeddedFontNames(QPDF& pdf) {
  auto fonts = std::make_shared<NamelessFonts>();
  std::map<QPDFObjGen, QPDFObjectHandle> made;  // the new stream of each original
  for (QPDFObjectHandle descriptor : pdf.getAllObjects()) {
    if (!descriptor.isDictionary() || !descriptor.getKey("/Type").isNameAndEquals("/FontDescriptor")) continue;
    QPDFObjectHandle file = descriptor.getKey("/FontFile2");
    if (!file.isStream()) continue;
    if (auto it = made.find(file.getObjGen()); it != made.end()) {
      descriptor.replaceKey("/FontFile2", it->second);
      continue;
    }
    // Made once now for its length, which the stream's dictionary tells before the data.
    const size_t length = withoutNameTable(decodedData(file)).size();
    if (length == 0) continue;
    // A new stream in the original's place: the original stays as it is, to be read.
    QPDFObjectHandle nameless = QPDFObjectHandle::newStream(&pdf);
    for (const std::string& key : file.getDict().getKeys())
      if (key != "/Length" && key != "/Filter" && key != "/DecodeParms")
        nameless.getDict().replaceKey(key, file.getDict().getKey(key));
    nameless.getDict().replaceKey("/Length1", QPDFObjectHandle::newInteger(static_cast<long long>(length)));
    // Handed over uncompressed: the writer compresses it.
    nameless.replaceStreamData(fonts, QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
    fonts->originals_.emplace(nameless.getObjGen(), file);
    made.emplace(file.getObjGen(), nameless);
    descriptor.replaceKey("/FontFile2", nameless);
  }
}

void setCompactWriting(QPDFWriter& writer) {
  writer.setObjectStreamMode(qpdf_o_preserve);
  writer.setStreamDataMode(qpdf_s_compress);
}

QString writeJoinedPdf(const QStringList& parts, const QString& to, const std::vector<OutlineEntry>& entries,
                       int ppiY) {
  try {
    if (parts.isEmpty()) return QStringLiteral("the PDF has no page");
    // qpdf keeps the names it is given until it has written: they live as long as it does.
    std::vector<QByteArray> names;
    for (const QString& part : parts) names.push_back(QFile::encodeName(part));
    const QByteArray toName = QFile::encodeName(to);
    QPDF pdf;
    pdf.processFile(names[0].constData());
    if (names.size() > 1) {
      QPDFPageDocumentHelper whole(pdf);
      for (size_t i = 1; i < names.size(); ++i) {
        // Once its pages are copied, a part's objects can go: the copies' streams are read
        // from its file (which stays open) as the whole is written.
        QPDF part;
        part.processFile(names[i].constData());
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(part).getAllPages()) whole.addPage(page, false);
      }
    }
    const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
    if (pages.empty()) return QStringLiteral("the PDF has no page");

    std::vector<Node> nodes(entries.size());
    std::vector<Node*> top;
    std::vector<Node*> open;  // the last item at each depth
    for (size_t i = 0; i < entries.size(); ++i) {
      const OutlineEntry& e = entries[i];
      QPDFPageObjectHelper page = pages[size_t(std::clamp(e.page, 0, int(pages.size()) - 1))];
      QPDFObjectHandle box = page.getObjectHandle().getKey("/MediaBox");
      double pageTop = 792;
      if (box.isArray() && box.getArrayNItems() == 4 && box.getArrayItem(3).isNumber())
        pageTop = box.getArrayItem(3).getNumericValue();
      const double destTop = pageTop - e.y * 72.0 / std::max(1, ppiY);
      QPDFObjectHandle dest = QPDFObjectHandle::newArray();
      dest.appendItem(page.getObjectHandle());
      dest.appendItem(QPDFObjectHandle::newName("/XYZ"));
      dest.appendItem(QPDFObjectHandle::newNull());
      dest.appendItem(QPDFObjectHandle::newReal(destTop, 2));
      dest.appendItem(QPDFObjectHandle::newNull());
      QPDFObjectHandle item = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
      item.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(e.title.toStdString()));
      item.replaceKey("/Dest", dest);
      nodes[i].item = item;

      const size_t depth = std::min(size_t(std::max(0, e.depth)), open.size());
      open.resize(depth);
      if (depth == 0)
        top.push_back(&nodes[i]);
      else
        open.back()->children.push_back(&nodes[i]);
      open.push_back(&nodes[i]);
    }

    // Items with children start closed: a long chart's blocks stay folded under its font.
    for (size_t i = nodes.size(); i-- > 0;) {
      Node& n = nodes[i];
      linkChildren(n.item, n.children);
      if (!n.children.empty()) n.item.replaceKey("/Count", QPDFObjectHandle::newInteger(-int(n.children.size())));
    }
    if (!entries.empty()) {
      QPDFObjectHandle outlines = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
      outlines.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
      linkChildren(outlines, top);
      outlines.replaceKey("/Count", QPDFObjectHandle::newInteger(int(top.size())));
      QPDFObjectHandle root = pdf.getRoot();
      root.replaceKey("/Outlines", outlines);
      root.replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));
    }

    dropEmbeddedFontNames(pdf);
    FileOutput out(toName);
    QPDFWriter writer(pdf);
    writer.setOutputPipeline(&out);
    setCompactWriting(writer);
    writer.write();
    return out.close();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
}

}  // namespace tp
