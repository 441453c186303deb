#include "pdf/outline.h"

#include <algorithm>
#include <string>

#include "platform/recording.h"

namespace tp::pdf {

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

// Where an entry's destination is on a page whose top is at top, in PDF units.
double destinationTop(double top, const OutlineEntry& e, int ppiY) {
  return top - e.y * 72.0 / std::max(1, ppiY);
}

}  // namespace

// The top of a page (its media box's upper edge; a letter page's without one).
double pageTop(QPDFObjectHandle page) {
  QPDFObjectHandle box = page.getKey("/MediaBox");
  if (box.isArray() && box.getArrayNItems() == 4 && box.getArrayItem(3).isNumber())
    return box.getArrayItem(3).getNumericValue();
  return 792;
}

int writeOutline(JoinedFile& file, const std::vector<OutlineEntry>& entries, const std::vector<int>& pages,
                 const std::vector<double>& tops, int ppiY) {
  auto ref = [](int number) { return std::to_string(number) + " 0 R"; };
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
  return outlines;
}

}  // namespace tp::pdf
