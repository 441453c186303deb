#include "platform/pdfoutline.h"

// qpdf 11: its own pointer type gives way to std::shared_ptr; this file uses neither.
#define POINTERHOLDER_TRANSITION 4

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <QFile>
#include <algorithm>
#include <exception>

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

}  // namespace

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

    QPDFWriter writer(pdf, toName.constData());
    writer.setObjectStreamMode(qpdf_o_preserve);
    writer.setStreamDataMode(qpdf_s_preserve);
    writer.write();
    return {};
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
}

}  // namespace tp
