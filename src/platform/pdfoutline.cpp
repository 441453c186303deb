#include "platform/pdfoutline.h"

// qpdf 11: its own pointer type gives way to std::shared_ptr; this file uses neither.
#define POINTERHOLDER_TRANSITION 4

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <hb.h>
#include <QFile>
#include <algorithm>
#include <exception>
#include <memory>

#include "platform/printer.h"

namespace tp {

namespace {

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
// checksums anew); empty when it has none or is not a font file.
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

}  // namespace

void dropEmbeddedFontNames(QPDF& pdf) {
  for (QPDFObjectHandle descriptor : pdf.getAllObjects()) {
    if (!descriptor.isDictionary() || !descriptor.getKey("/Type").isNameAndEquals("/FontDescriptor")) continue;
    QPDFObjectHandle file = descriptor.getKey("/FontFile2");
    if (!file.isStream()) continue;
    const std::shared_ptr<Buffer> data = file.getStreamData(qpdf_dl_generalized);
    const std::string font = withoutNameTable(
        std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize()));
    if (font.empty()) continue;
    // Handed over uncompressed: the writer compresses it.
    file.replaceStreamData(font, QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
    file.getDict().replaceKey("/Length1", QPDFObjectHandle::newInteger(int(font.size())));
  }
}

void setCompactWriting(QPDFWriter& writer) {
  writer.setObjectStreamMode(qpdf_o_preserve);
  writer.setStreamDataMode(qpdf_s_compress);
}

QString addPdfOutline(const QString& from, const QString& to, const std::vector<OutlineEntry>& entries,
                      int ppiY) {
  try {
    // qpdf keeps the names it is given until it has written: they live as long as it does.
    const QByteArray fromName = QFile::encodeName(from);
    const QByteArray toName = QFile::encodeName(to);
    QPDF pdf;
    pdf.processFile(fromName.constData());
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
    QPDFObjectHandle outlines = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
    outlines.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
    linkChildren(outlines, top);
    outlines.replaceKey("/Count", QPDFObjectHandle::newInteger(int(top.size())));
    QPDFObjectHandle root = pdf.getRoot();
    root.replaceKey("/Outlines", outlines);
    root.replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));

    dropEmbeddedFontNames(pdf);
    QPDFWriter writer(pdf, toName.constData());
    setCompactWriting(writer);
    writer.write();
    return {};
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
}

}  // namespace tp
