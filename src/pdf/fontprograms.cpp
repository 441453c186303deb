#include "pdf/fontprograms.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CID_H
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>

#include <QFile>

#include "platform/instances.h"

namespace tp {

namespace {

template <class T, void (*Destroy)(T*)>
struct Deleter {
  void operator()(T* p) const { Destroy(p); }
};
using Blob = std::unique_ptr<hb_blob_t, Deleter<hb_blob_t, hb_blob_destroy>>;
using Face = std::unique_ptr<hb_face_t, Deleter<hb_face_t, hb_face_destroy>>;
using Input = std::unique_ptr<hb_subset_input_t, Deleter<hb_subset_input_t, hb_subset_input_destroy>>;
using Plan = std::unique_ptr<hb_subset_plan_t, Deleter<hb_subset_plan_t, hb_subset_plan_destroy>>;

bool hasTable(hb_face_t* face, hb_tag_t tag) {
  Blob table(hb_face_reference_table(face, tag));
  return hb_blob_get_length(table.get()) > 0;
}

// The OS/2 table's embedding bits: a face that allows none (restricted), or bitmaps only.
bool forbidsEmbedding(hb_face_t* face) {
  Blob table(hb_face_reference_table(face, HB_TAG('O', 'S', '/', '2')));
  unsigned length = 0;
  const auto* data = reinterpret_cast<const unsigned char*>(hb_blob_get_data(table.get(), &length));
  if (length < 10) return false;
  const unsigned fsType = unsigned(data[8]) << 8 | data[9];
  return (fsType & 0x200) || fsType == 2;
}

// The CIDs of a CID-keyed CFF font's glyphs (a PDF reader finds a CFF font's glyph by its
// CID), by glyph; empty when the font is not CID-keyed or a glyph has none.
std::vector<uint32_t> cidsOf(const char* data, size_t size, long index) {
  std::vector<uint32_t> cids;
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return cids;
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(data), FT_Long(size), index, &face) == 0) {
    FT_Bool cidKeyed = 0;
    if (FT_Get_CID_Is_Internally_CID_Keyed(face, &cidKeyed) == 0 && cidKeyed) {
      cids.resize(size_t(face->num_glyphs));
      for (size_t g = 0; g < cids.size(); ++g) {
        FT_UInt cid = 0;
        if (FT_Get_CID_From_Glyph_Index(face, FT_UInt(g), &cid) != 0) {
          cids.clear();
          break;
        }
        cids[g] = cid;
      }
    }
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return cids;
}

}  // namespace

bool bitmapColourOnly(const PartFont& font) {
  Blob blob(hb_blob_create_from_file_or_fail(font.file.constData()));
  if (!blob) return false;
  Face face(hb_face_create(blob.get(), unsigned(font.index) & 0xFFFF));
  return hb_ot_color_has_png(face.get()) && !hasTable(face.get(), HB_TAG('g', 'l', 'y', 'f')) &&
         !hasTable(face.get(), HB_TAG('C', 'F', 'F', ' ')) && !hasTable(face.get(), HB_TAG('C', 'F', 'F', '2'));
}

bool forbidsEmbedding(const PartFont& font) {
  if (!font.embeddable) return true;
  Blob blob(hb_blob_create_from_file_or_fail(font.file.constData()));
  if (!blob) return false;
  Face face(hb_face_create(blob.get(), unsigned(font.index) & 0xFFFF));
  return forbidsEmbedding(face.get());
}

std::optional<FontProgram> fontProgram(const PartFont& font) {
  if (!font.embeddable || font.file.isEmpty() || font.glyphs.empty() || font.glyphs.size() > 0x10000) return {};
  // A named instance of a variable face (its number in the index's high half, as fontconfig
  // gives it) is subset from the static font of that instance, made from the file's own
  // outlines: HarfBuzz's subsetter pins an axis only at its default.
  QByteArray instance;
  unsigned faceIndex = unsigned(font.index) & 0xFFFF;
  Blob blob;
  if (const unsigned named = unsigned(font.index) >> 16) {
    QFile file(QString::fromLocal8Bit(font.file));
    if (!file.open(QIODevice::ReadOnly)) return {};
    instance = makeNamedInstance(file.readAll(), int(faceIndex), int(named) - 1);
    if (instance.isEmpty()) return {};
    blob.reset(hb_blob_create(instance.constData(), unsigned(instance.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr));
    faceIndex = 0;
  } else {
    blob.reset(hb_blob_create_from_file_or_fail(font.file.constData()));
  }
  if (!blob) return {};
  Face face(hb_face_create(blob.get(), faceIndex));
  const unsigned glyphCount = hb_face_get_glyph_count(face.get());
  if (glyphCount == 0 || forbidsEmbedding(face.get())) return {};
  FontProgram program;
  const bool glyf = hasTable(face.get(), HB_TAG('g', 'l', 'y', 'f'));
  program.cff = !glyf && hasTable(face.get(), HB_TAG('C', 'F', 'F', ' '));
  if (!glyf && !program.cff) return {};  // CFF2 (HarfBuzz does not instance it), bitmaps only
  for (uint32_t g : font.glyphs)
    if (g >= glyphCount) return {};

  Input input(hb_subset_input_create_or_fail());
  if (!input) return {};
  hb_set_t* glyphs = hb_subset_input_set(input.get(), HB_SUBSET_SETS_GLYPH_INDEX);
  for (uint32_t g : font.glyphs) hb_set_add(glyphs, g);
  // The outlines and their metrics alone: a PDF reader asks a font program for nothing else
  // (names, character maps and layout tables are the PDF's own business), and without the
  // layout tables the glyphs they reach stay out. The box of a missing character (glyph 0)
  // keeps its shape.
  std::set<hb_tag_t> keep = {HB_TAG('h', 'e', 'a', 'd'), HB_TAG('h', 'h', 'e', 'a'), HB_TAG('h', 'm', 't', 'x'),
                             HB_TAG('m', 'a', 'x', 'p')};
  if (glyf)
    keep.insert({HB_TAG('g', 'l', 'y', 'f'), HB_TAG('l', 'o', 'c', 'a')});
  else
    keep.insert(HB_TAG('C', 'F', 'F', ' '));
  std::vector<hb_tag_t> tags(hb_face_get_table_tags(face.get(), 0, nullptr, nullptr));
  unsigned count = unsigned(tags.size());
  hb_face_get_table_tags(face.get(), 0, &count, tags.data());
  tags.resize(count);
  hb_set_t* drop = hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
  for (hb_tag_t tag : tags)
    if (!keep.count(tag)) hb_set_add(drop, tag);
  // CFF charstrings without their subroutines: HarfBuzz's subsetter then needs half the
  // memory and less time for a large CID font (Noto Sans CJK JP's Unicode Chart: 300 MB
  // peak, 145 without), and the compressed file comes out as small or smaller.
  hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_NO_HINTING | HB_SUBSET_FLAGS_NOTDEF_OUTLINE |
                                             (program.cff ? HB_SUBSET_FLAGS_DESUBROUTINIZE : 0));
  // A variable font at its default instance: HarfBuzz 6.0 pins an axis right at its default
  // alone (at another value it puts every axis at its minimum); a named instance is static by now.
  const unsigned axisCount = hb_ot_var_get_axis_count(face.get());
  if (axisCount > 0) {
    std::vector<hb_ot_var_axis_info_t> axes(axisCount);
    unsigned n = axisCount;
    hb_ot_var_get_axis_infos(face.get(), 0, &n, axes.data());
    for (unsigned a = 0; a < n; ++a)
      if (!hb_subset_input_pin_axis_to_default(input.get(), face.get(), axes[a].tag)) return {};
  }
  Plan plan(hb_subset_plan_create_or_fail(face.get(), input.get()));
  if (!plan) return {};
  const hb_map_t* newGlyphs = hb_subset_plan_old_to_new_glyph_mapping(plan.get());
  Face subset(hb_subset_plan_execute_or_fail(plan.get()));
  if (!subset) return {};
  Blob data(hb_face_reference_blob(subset.get()));
  unsigned length = 0;
  const char* bytes = hb_blob_get_data(data.get(), &length);
  if (length == 0) return {};
  program.data.assign(bytes, length);
  program.codes.resize(font.glyphs.size());
  for (size_t c = 0; c < font.glyphs.size(); ++c) {
    const hb_codepoint_t g = hb_map_get(newGlyphs, font.glyphs[c]);
    if (g == HB_MAP_VALUE_INVALID) return {};
    program.codes[c] = g;
  }
  if (program.cff) {
    // A CID-keyed subset keeps each glyph's CID (HarfBuzz 6.0 places its glyphs otherwise
    // than its plan says): a glyph's code is its CID in the face, which the subset must hold.
    unsigned fileLength = 0;
    const char* file = hb_blob_get_data(blob.get(), &fileLength);
    const std::vector<uint32_t> faceCids = cidsOf(file, fileLength, long(faceIndex));
    if (!faceCids.empty()) {
      const std::vector<uint32_t> subsetCids = cidsOf(program.data.data(), program.data.size(), 0);
      const std::set<uint32_t> held(subsetCids.begin(), subsetCids.end());
      for (size_t c = 0; c < font.glyphs.size(); ++c) {
        const uint32_t cid = font.glyphs[c] < faceCids.size() ? faceCids[font.glyphs[c]] : 0;
        if (!held.count(cid)) return {};
        program.codes[c] = cid;
      }
      Blob table(hb_face_reference_table(subset.get(), HB_TAG('C', 'F', 'F', ' ')));
      unsigned tableLength = 0;
      const char* tableData = hb_blob_get_data(table.get(), &tableLength);
      if (tableLength == 0) return {};
      program.data.assign(tableData, tableLength);
      program.cidKeyed = true;
    } else if (hb_face_get_glyph_count(subset.get()) != hb_map_get_population(hb_subset_plan_new_to_old_glyph_mapping(plan.get()))) {
      return {};
    }
    for (uint32_t code : program.codes)
      if (code > 0xFFFF) return {};
  } else if (hb_face_get_glyph_count(subset.get()) !=
             hb_map_get_population(hb_subset_plan_new_to_old_glyph_mapping(plan.get()))) {
    return {};  // the subset's glyphs are not where the plan says
  }
  return program;
}

namespace {

void appendHex(std::string& out, unsigned value, int digits) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*X", digits, value);
  out += buf;
}

// A text in UTF-16, in hex.
std::string utf16Hex(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    if (c >= 0x10000 && c <= 0x10FFFF) {
      appendHex(out, 0xD800 + ((c - 0x10000) >> 10), 4);
      appendHex(out, 0xDC00 + ((c - 0x10000) & 0x3FF), 4);
    } else if (c < 0xD800 || (c >= 0xE000 && c < 0x10000)) {
      appendHex(out, unsigned(c), 4);
    }
  }
  return out;
}

}  // namespace

std::string characterMap(const std::vector<std::u32string>& texts) {
  std::string out =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  // Runs of codes whose texts are single characters of the BMP in a row (as a chart's are)
  // are ranges; other codes are entries of their own. At most 100 to a section.
  struct Range {
    unsigned first, last;
    std::string text;  // the first code's, in hex
  };
  std::vector<Range> ranges;
  std::vector<std::pair<unsigned, std::string>> singles;
  const size_t n = std::min<size_t>(texts.size(), 0x10000);
  auto plain = [&](size_t c) { return texts[c].size() == 1 && texts[c][0] < 0xD800; };
  for (size_t c = 0; c < n;) {
    const std::string hex = utf16Hex(texts[c]);
    if (hex.empty()) {
      ++c;
      continue;
    }
    size_t end = c + 1;
    if (plain(c))
      while (end < n && plain(end) && texts[end][0] == texts[c][0] + (end - c) && (end & 0xFF) != 0 &&
             (texts[end][0] & 0xFF) != 0)
        ++end;
    if (end - c > 1)
      ranges.push_back({unsigned(c), unsigned(end - 1), hex});
    else
      singles.emplace_back(unsigned(c), hex);
    c = end;
  }
  for (size_t at = 0; at < singles.size(); at += 100) {
    const size_t k = std::min<size_t>(100, singles.size() - at);
    out += std::to_string(k) + " beginbfchar\n";
    for (size_t i = at; i < at + k; ++i) {
      out += '<';
      appendHex(out, singles[i].first, 4);
      out += "> <" + singles[i].second + ">\n";
    }
    out += "endbfchar\n";
  }
  for (size_t at = 0; at < ranges.size(); at += 100) {
    const size_t k = std::min<size_t>(100, ranges.size() - at);
    out += std::to_string(k) + " beginbfrange\n";
    for (size_t i = at; i < at + k; ++i) {
      out += '<';
      appendHex(out, ranges[i].first, 4);
      out += "> <";
      appendHex(out, ranges[i].last, 4);
      out += "> <" + ranges[i].text + ">\n";
    }
    out += "endbfrange\n";
  }
  out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return out;
}

std::string editedContents(const std::string& in, const std::vector<ContentsFont>& fonts) {
  std::string out;
  out.reserve(in.size());
  const std::vector<uint32_t>* current = nullptr;  // the renumbering of the font set last
  std::vector<const std::vector<uint32_t>*> saved;  // by q and Q
  bool hidden = false;  // the text is invisible since a font that draws none was set
  std::vector<std::pair<size_t, size_t>> operands;  // the hex strings since the last operator, in out
  int dictionaries = 0;  // the depth of the dictionaries open
  std::string lastName;
  auto isDelimiter = [](char c) {
    return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' ||
           c == '/' || c == '%';
  };
  auto isSpace = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; };
  auto hexValue = [](char c) {
    return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
  };
  size_t i = 0;
  const size_t n = in.size();
  while (i < n) {
    const char c = in[i];
    if (c == '%') {  // a comment, to the line's end
      const size_t e = in.find_first_of("\r\n", i);
      const size_t end = e == std::string::npos ? n : e;
      out.append(in, i, end - i);
      i = end;
    } else if (c == '(') {  // a literal string, with its nested brackets and escapes
      size_t k = i + 1;
      int depth = 1;
      while (k < n && depth > 0) {
        if (in[k] == '\\')
          ++k;
        else if (in[k] == '(')
          ++depth;
        else if (in[k] == ')')
          --depth;
        ++k;
      }
      k = std::min(k, n);
      out.append(in, i, k - i);
      i = k;
    } else if (c == '<' && i + 1 < n && in[i + 1] == '<') {
      out += "<<";
      i += 2;
      ++dictionaries;
    } else if (c == '>' && i + 1 < n && in[i + 1] == '>') {
      out += ">>";
      i += 2;
      if (dictionaries > 0) --dictionaries;
    } else if (c == '<') {  // a hex string: codes, if a text-showing operator follows
      const size_t e = in.find('>', i + 1);
      const size_t end = std::min(e == std::string::npos ? n : e + 1, n);
      if (dictionaries == 0) operands.push_back({out.size(), end - i});
      out.append(in, i, end - i);
      i = end;
    } else if (c == '/') {
      size_t k = i + 1;
      while (k < n && !isSpace(in[k]) && !isDelimiter(in[k])) ++k;
      lastName.assign(in, i, k - i);
      out.append(in, i, k - i);
      i = k;
    } else if (isSpace(c) || isDelimiter(c)) {
      out += c;
      ++i;
    } else {  // a number or an operator
      size_t k = i;
      while (k < n && !isSpace(in[k]) && !isDelimiter(in[k])) ++k;
      const std::string word = in.substr(i, k - i);
      if ((word[0] >= '0' && word[0] <= '9') || word[0] == '-' || word[0] == '+' || word[0] == '.' ||
          word == "true" || word == "false" || word == "null") {  // an operand
        out += word;
        i = k;
        continue;
      }
      if (current && (word == "Tj" || word == "TJ" || word == "'" || word == "\""))
        for (auto o = operands.rbegin(); o != operands.rend(); ++o) {
          std::string digits;
          for (size_t d = o->first + 1; d + 1 < o->first + o->second; ++d)
            if (hexValue(out[d]) >= 0) digits += out[d];
          if (digits.size() % 4 != 0) continue;
          std::string codes = "<";
          for (size_t d = 0; d < digits.size(); d += 4) {
            unsigned code = 0;
            for (size_t x = 0; x < 4; ++x) code = code * 16 + unsigned(hexValue(digits[d + x]));
            appendHex(codes, code < current->size() ? (*current)[code] : 0, 4);
          }
          out.replace(o->first, o->second, codes + '>');
        }
      operands.clear();
      if (word == "Tf") {
        current = nullptr;
        bool invisible = false;
        for (const ContentsFont& f : fonts)
          if (f.name == lastName) {
            current = f.codes;
            invisible = f.invisible;
          }
        out += word;
        i = k;
        if (invisible)
          out += " 3 Tr";
        else if (hidden)
          out += " 0 Tr";
        hidden = invisible;
        continue;
      } else if (word == "q") {
        saved.push_back(current);
      } else if (word == "Q" && !saved.empty()) {
        current = saved.back();
        saved.pop_back();
      } else if (word == "ID") {  // an inline image's data, to its end
        const size_t e = in.find("EI", k);
        const size_t end = e == std::string::npos ? n : e;
        out.append(in, i, end - i);
        i = end;
        continue;
      }
      out += word;
      i = k;
    }
  }
  return out;
}

namespace {

std::string streamData(QPDFObjectHandle stream) {
  const std::shared_ptr<Buffer> data = stream.getStreamData(qpdf_dl_generalized);
  return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
}

// A CID font's widths (its /W array) by code.
std::map<unsigned, QPDFObjectHandle> widthsOf(QPDFObjectHandle w) {
  std::map<unsigned, QPDFObjectHandle> widths;
  if (!w.isArray()) return widths;
  const int n = w.getArrayNItems();
  for (int i = 0; i < n;) {
    QPDFObjectHandle first = w.getArrayItem(i);
    if (!first.isInteger()) break;
    const long long c = first.getIntValue();
    if (i + 1 < n && w.getArrayItem(i + 1).isArray()) {
      QPDFObjectHandle list = w.getArrayItem(i + 1);
      for (int k = 0; k < list.getArrayNItems(); ++k) widths[unsigned(c + k)] = list.getArrayItem(k);
      i += 2;
    } else if (i + 2 < n && w.getArrayItem(i + 1).isInteger()) {
      const long long last = w.getArrayItem(i + 1).getIntValue();
      for (long long k = c; k <= last && k - c < 0x10000; ++k) widths[unsigned(k)] = w.getArrayItem(i + 2);
      i += 3;
    } else {
      break;
    }
  }
  return widths;
}

QPDFObjectHandle renumberedWidths(QPDFObjectHandle w, const std::vector<uint32_t>& codes) {
  std::map<unsigned, QPDFObjectHandle> widths;
  for (const auto& [code, width] : widthsOf(w))
    if (code < codes.size()) widths.emplace(codes[code], width);
  QPDFObjectHandle out = QPDFObjectHandle::newArray();
  for (auto it = widths.begin(); it != widths.end();) {
    const unsigned first = it->first;
    QPDFObjectHandle list = QPDFObjectHandle::newArray();
    unsigned next = first;
    while (it != widths.end() && it->first == next) {
      list.appendItem(it->second);
      ++it;
      ++next;
    }
    out.appendItem(QPDFObjectHandle::newInteger(first));
    out.appendItem(list);
  }
  return out;
}

// The widths of the codes' glyphs by the face's own advances, in thousandths of an em
// (Qt's writer gives a face of bitmaps alone widths of no use: its invisible text would
// then read as letters apart, each a word).
QPDFObjectHandle advanceWidths(const PartFont& font) {
  QPDFObjectHandle widths = QPDFObjectHandle::newArray();
  Blob blob(hb_blob_create_from_file_or_fail(font.file.constData()));
  if (!blob) return QPDFObjectHandle::newNull();
  Face face(hb_face_create(blob.get(), unsigned(font.index) & 0xFFFF));
  const unsigned upem = hb_face_get_upem(face.get());
  hb_font_t* hfont = hb_font_create(face.get());
  for (uint32_t g : font.glyphs)
    widths.appendItem(QPDFObjectHandle::newInteger(
        std::lround(double(hb_font_get_glyph_h_advance(hfont, g)) * 1000.0 / std::max(upem, 1u))));
  hb_font_destroy(hfont);
  QPDFObjectHandle out = QPDFObjectHandle::newArray();
  out.appendItem(QPDFObjectHandle::newInteger(0));
  out.appendItem(widths);
  return out;
}

QPDFObjectHandle newStream(QPDF& pdf, const std::string& data) {
  return QPDFObjectHandle::newStream(&pdf, data);
}

}  // namespace

ContentEdits putFontPrograms(QPDF& pdf, const std::vector<PartFont>& fonts) {
  // The fonts whose text the page contents must change, by object: codes renumbered, or
  // the text made invisible.
  using Edit = ContentEdits::Font;
  ContentEdits out;
  std::map<QPDFObjGen, Edit>& edited = out.fonts;
  for (const PartFont& f : fonts) {
    QPDFObjectHandle type0 = pdf.getObjectByID(f.object, 0);
    if (!type0.isDictionary() || !type0.getKey("/Subtype").isNameAndEquals("/Type0")) continue;
    QPDFObjectHandle descendants = type0.getKey("/DescendantFonts");
    if (!descendants.isArray() || descendants.getArrayNItems() != 1) continue;
    QPDFObjectHandle cidFont = descendants.getArrayItem(0);
    QPDFObjectHandle descriptor = cidFont.getKey("/FontDescriptor");
    if (!cidFont.isDictionary() || !descriptor.isDictionary()) continue;
    std::vector<std::u32string> texts = f.texts;
    // Qt's writer drew the text of a face that forbids embedding as outlines (and its text
    // over them, in a program rebuilt from those outlines). A face of colour bitmaps alone
    // has its glyphs drawn as images (platform/colourglyphs.h), its text over them without
    // ink; the program Qt's writer made of it has no glyphs to give.
    const bool bitmaps = f.embeddable && bitmapColourOnly(f);
    const bool locked = !f.embeddable || bitmaps;
    const std::optional<FontProgram> program =
        !locked && descriptor.getKey("/FontFile2").isStream() ? fontProgram(f) : std::nullopt;
    if (locked) {
      // Its outlines are drawn; the text is there to be found, in a font without a program.
      descriptor.removeKey("/FontFile2");
      descriptor.removeKey("/CIDSet");
      if (bitmaps && !f.glyphs.empty()) {
        QPDFObjectHandle widths = advanceWidths(f);
        if (widths.isArray()) cidFont.replaceKey("/W", widths);
      }
      edited.emplace(type0.getObjGen(), Edit{{}, true});
    } else if (program && !program->cff) {
      // TrueType: the codes stay; a map leads each to its glyph in the subset.
      descriptor.getKey("/FontFile2").replaceStreamData(program->data, QPDFObjectHandle::newNull(),
                                                        QPDFObjectHandle::newNull());
      descriptor.getKey("/FontFile2").getDict().replaceKey("/Length1",
                                                           QPDFObjectHandle::newInteger(program->data.size()));
      std::string map(program->codes.size() * 2, '\0');
      for (size_t c = 0; c < program->codes.size(); ++c) {
        map[2 * c] = char(program->codes[c] >> 8);
        map[2 * c + 1] = char(program->codes[c] & 0xFF);
      }
      cidFont.replaceKey("/CIDToGIDMap", newStream(pdf, map));
    } else if (program) {
      // CFF: the glyphs are found by their codes, which become the subset's.
      QPDFObjectHandle file = newStream(pdf, program->data);
      file.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName(program->cidKeyed ? "/CIDFontType0C" : "/OpenType"));
      descriptor.removeKey("/FontFile2");
      descriptor.removeKey("/CIDSet");
      descriptor.replaceKey("/FontFile3", file);
      cidFont.replaceKey("/Subtype", QPDFObjectHandle::newName("/CIDFontType0"));
      cidFont.removeKey("/CIDToGIDMap");
      cidFont.replaceKey("/W", renumberedWidths(cidFont.getKey("/W"), program->codes));
      std::vector<std::u32string> byCode;
      for (size_t c = 0; c < texts.size() && c < program->codes.size(); ++c) {
        const uint32_t code = program->codes[c];
        if (code >= byCode.size()) byCode.resize(code + 1);
        if (byCode[code].empty()) byCode[code] = texts[c];
      }
      texts = std::move(byCode);
      edited.emplace(type0.getObjGen(), Edit{program->codes, false});
    }
    // A face HarfBuzz cannot read (a Type 1 or bitmap font) gives no characters: Qt's map
    // of the codes it could tell stays.
    if (!program && std::all_of(texts.begin(), texts.end(), [](const std::u32string& t) { return t.empty(); }))
      continue;
    const std::string map = characterMap(texts);
    QPDFObjectHandle toUnicode = type0.getKey("/ToUnicode");
    if (toUnicode.isStream())
      toUnicode.replaceStreamData(map, QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
    else
      type0.replaceKey("/ToUnicode", newStream(pdf, map));
  }
  if (edited.empty()) return out;
  for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
    QPDFObjectHandle resources = page.getAttribute("/Resources", false);
    QPDFObjectHandle fontDict = resources.isDictionary() ? resources.getKey("/Font") : QPDFObjectHandle::newNull();
    if (!fontDict.isDictionary()) continue;
    std::vector<ContentsFont> codes;
    for (const std::string& name : fontDict.getKeys()) {
      QPDFObjectHandle font = fontDict.getKey(name);
      auto it = font.isIndirect() ? edited.find(font.getObjGen()) : edited.end();
      if (it != edited.end())
        codes.push_back({name, it->second.invisible ? nullptr : &it->second.codes, it->second.invisible});
    }
    if (codes.empty()) continue;
    const std::vector<QPDFObjectHandle> streams = page.getPageContents();
    if (streams.size() == 1 && streams[0].isIndirect()) {
      out.streams[streams[0].getObjGen()] = codes;  // changed as it is written
      continue;
    }
    std::string contents;
    for (QPDFObjectHandle stream : streams) {
      contents += streamData(stream);
      contents += '\n';
    }
    page.getObjectHandle().replaceKey("/Contents", newStream(pdf, editedContents(contents, codes)));
  }
  return out;
}

}  // namespace tp
