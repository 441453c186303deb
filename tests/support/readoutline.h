#pragma once
// A PDF's outline read back with qpdf, for the tests of the PDF printer and of the join.
#define POINTERHOLDER_TRANSITION 4  // qpdf 11: no PointerHolder here
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <QString>
#include <functional>
#include <map>
#include <ostream>
#include <vector>

namespace {

// A PDF's outline as read back: each entry's depth, title, target page (from 0) and the
// height it points at.
struct ReadEntry {
  int depth;
  QString title;
  int page;
  double top;
  bool operator==(const ReadEntry& o) const {
    return depth == o.depth && title == o.title && page == o.page && top == o.top;
  }
};
inline void PrintTo(const ReadEntry& e, std::ostream* os) {
  *os << e.depth << " " << e.title.toStdString() << " p" << e.page << " " << e.top;
}
inline std::vector<ReadEntry> readOutline(const QString& path, int* pages = nullptr) {
  QPDF pdf;
  pdf.processFile(path.toLocal8Bit().constData());
  std::map<QPDFObjGen, int> pageIndex;
  const auto all = QPDFPageDocumentHelper(pdf).getAllPages();
  for (size_t i = 0; i < all.size(); ++i) pageIndex[all[i].getObjectHandle().getObjGen()] = int(i);
  if (pages) *pages = int(all.size());
  QPDFOutlineDocumentHelper outline(pdf);
  std::vector<ReadEntry> out;
  std::function<void(std::vector<QPDFOutlineObjectHelper>, int)> walk = [&](auto items, int depth) {
    for (QPDFOutlineObjectHelper& item : items) {
      QPDFObjectHandle dest = item.getDest();
      const double top = dest.isArray() && dest.getArrayNItems() > 3 && dest.getArrayItem(3).isNumber()
                             ? dest.getArrayItem(3).getNumericValue()
                             : -1;
      out.push_back({depth, QString::fromStdString(item.getTitle()), pageIndex[item.getDestPage().getObjGen()], top});
      walk(item.getKids(), depth + 1);
    }
  };
  walk(outline.getTopLevelOutlines(), 0);
  return out;
}


}  // namespace
