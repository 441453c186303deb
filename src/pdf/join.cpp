#include "pdf/join.h"
#include "pdf/fontprograms.h"

#include <qpdf/Pl_Flate.hh>
#include <qpdf/Pl_String.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <QFile>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "pdf/charactermaps.h"
#include "pdf/fontnames.h"
#include "pdf/objectwriter.h"
#include "pdf/outline.h"
#include "platform/pathbytes.h"
#include "platform/recording.h"

namespace tp {

using pdf::FileOutput;
using pdf::JoinedFile;
using pdf::pageTop;
using pdf::withoutNameTable;
using pdf::writeOutline;

namespace {

std::string decodedData(QPDFObjectHandle stream) {
  const std::shared_ptr<Buffer> data = stream.getStreamData(qpdf_dl_generalized);
  return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
}

// One part read into the joined file: its pages and every object they reach, numbered anew.
// Its page tree is the whole's; its pages' /Parent is the whole's page tree.
class PartCopy {
public:
  PartCopy(JoinedFile& file, QPDF& pdf, const ContentEdits& edits) : file_(file), edits_(edits) {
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
    if (auto edit = edits_.streams.find(o.getObjGen()); edit != edits_.streams.end()) {
      // Page contents whose fonts are the faces' own programs, changed to suit them.
      writeDeflated(number, dict, editedContents(decodedData(o), edit->second), {}, "");
      return;
    }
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
  const ContentEdits& edits_;
  std::map<QPDFObjGen, int> numbers_;   // the part's objects by their number in the whole
  std::deque<QPDFObjectHandle> queue_;  // numbered, not yet written
  std::set<QPDFObjGen> pages_;
  std::set<QPDFObjGen> fontFiles_;
  std::set<QPDFObjGen> maps_;  // the fonts' character maps
};

// The many parts' file: the first part's catalog (but its page tree) and information, the
// pages of all in order, and the outline.
QString writeManyParts(const std::vector<QByteArray>& parts, const QByteArray& to,
                       const std::vector<OutlineEntry>& entries, int ppiY, const QStringList& fonts) {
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
    ContentEdits edits;
    if (i < size_t(fonts.size()) && !fonts[int(i)].isEmpty()) edits = putFontPrograms(pdf, readPartFonts(fonts[int(i)]));
    PartCopy part(file, pdf, edits);
    if (i == 0) {
      // A CFF font program in an OpenType file needs PDF 1.6.
      std::string version = pdf.getPDFVersion();
      if (!fonts.isEmpty() && version < "1.6") version = "1.6";
      file.header(version);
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
    catalog += "/Outlines " + ref(writeOutline(file, entries, pages, tops, ppiY)) + " /PageMode /UseOutlines ";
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
                       int ppiY, const QStringList& fonts) {
  try {
    if (parts.isEmpty()) return QStringLiteral("the PDF has no page");
    // qpdf keeps the names it is given until it has written: they live as long as it does.
    std::vector<QByteArray> names;
    for (const QString& part : parts) names.push_back(tp::pathBytes(part));
    const QByteArray toName = tp::pathBytes(to);
    return writeManyParts(names, toName, entries, ppiY, fonts);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
}

}  // namespace tp
