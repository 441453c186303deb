#pragma once
// Builds a small symbol font byte by byte: a TrueType file whose only character map is a
// Microsoft symbol one (platform 3, encoding 0), holding the bytes 0x20 to 0xFF at
// U+F020 to U+F0FF, as the symbol fonts made for Windows do. Byte b draws a box whose
// advance is advanceOf(b) font units, every byte a different one, so a measured width
// tells which glyph was drawn; the missing glyph is wider than all of them.
#include <cstdint>
#include <string>
#include <vector>

namespace fixture {

namespace symbolfont {

using Bytes = std::vector<std::uint8_t>;

constexpr int kUnitsPerEm = 1000;
constexpr int kMissingAdvance = 1000;

// The advance of the glyph that byte b (0x20 to 0xFF) draws, in font units.
constexpr int advanceOf(int b) {
  return 100 + (b - 0x20) * 4;
}

inline void p16(Bytes& b, std::uint32_t v) {
  b.push_back(std::uint8_t(v >> 8));
  b.push_back(std::uint8_t(v));
}
inline void p32(Bytes& b, std::uint32_t v) {
  p16(b, v >> 16);
  p16(b, v & 0xFFFF);
}
inline void pad4(Bytes& b) {
  while (b.size() % 4) b.push_back(0);
}
inline std::uint32_t checksum(const Bytes& t) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < t.size(); i += 4) {
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < 4; ++k) v = (v << 8) | (i + k < t.size() ? t[i + k] : 0);
    sum += v;
  }
  return sum;
}

// The whole file; family is the name fontconfig and Qt will know it by.
inline Bytes build(const std::u16string& family = u"Typarium Symbol Test") {
  const int firstByte = 0x20, lastByte = 0xFF;
  const int numGlyphs = 1 + (lastByte - firstByte + 1);  // .notdef, then one per byte
  auto advance = [&](int g) { return g == 0 ? kMissingAdvance : advanceOf(firstByte + g - 1); };

  // glyf and loca: .notdef and the space are empty; every other byte is one box from 50
  // units in to 50 units before its advance, 0 to 700 high.
  Bytes glyf, loca;
  for (int g = 0; g < numGlyphs; ++g) {
    p32(loca, std::uint32_t(glyf.size()));
    if (g == 0 || g == 1) continue;
    const int x0 = 50, x1 = advance(g) - 50, top = 700;
    p16(glyf, 1);  // one contour
    p16(glyf, x0);
    p16(glyf, 0);
    p16(glyf, x1);
    p16(glyf, top);
    p16(glyf, 3);                                      // last point of the contour
    p16(glyf, 0);                                      // no instructions
    for (int i = 0; i < 4; ++i) glyf.push_back(0x01);  // on the curve, 16-bit deltas
    // Clockwise: (x0,0) (x0,top) (x1,top) (x1,0).
    for (int dx : {x0, 0, x1 - x0, 0}) p16(glyf, std::uint16_t(std::int16_t(dx)));
    for (int dy : {0, top, 0, -top}) p16(glyf, std::uint16_t(std::int16_t(dy)));
    pad4(glyf);
  }
  p32(loca, std::uint32_t(glyf.size()));

  Bytes hmtx;
  for (int g = 0; g < numGlyphs; ++g) {
    p16(hmtx, advance(g));
    p16(hmtx, g <= 1 ? 0 : 50);
  }

  // cmap: one format 4 subtable on the symbol encoding; one segment U+F020..U+F0FF onto
  // glyphs 1.., and the closing 0xFFFF segment.
  Bytes cmap;
  p16(cmap, 0);
  p16(cmap, 1);
  p16(cmap, 3);
  p16(cmap, 0);
  p32(cmap, 12);
  const int segCount = 2;
  p16(cmap, 4);                  // format
  p16(cmap, 16 + 8 * segCount);  // length
  p16(cmap, 0);                  // language
  p16(cmap, 2 * segCount);       // segCountX2
  p16(cmap, 4);                  // searchRange
  p16(cmap, 1);                  // entrySelector
  p16(cmap, 0);                  // rangeShift
  p16(cmap, 0xF000 + lastByte);  // endCode
  p16(cmap, 0xFFFF);
  p16(cmap, 0);                   // reservedPad
  p16(cmap, 0xF000 + firstByte);  // startCode
  p16(cmap, 0xFFFF);
  p16(cmap, std::uint16_t(1 - (0xF000 + firstByte)));  // idDelta
  p16(cmap, 1);
  p16(cmap, 0);  // idRangeOffset
  p16(cmap, 0);

  Bytes head;
  p32(head, 0x00010000);
  p32(head, 0x00010000);
  p32(head, 0);  // checkSumAdjustment, set below
  p32(head, 0x5F0F3CF5);
  p16(head, 0x000B);
  p16(head, kUnitsPerEm);
  for (int i = 0; i < 4; ++i) p32(head, 0);  // created, modified
  p16(head, 0);
  p16(head, 0);
  p16(head, advanceOf(lastByte));
  p16(head, 700);
  p16(head, 0);  // macStyle
  p16(head, 8);  // lowestRecPPEM
  p16(head, 2);
  p16(head, 1);  // long loca
  p16(head, 0);

  Bytes hhea;
  p32(hhea, 0x00010000);
  p16(hhea, 800);
  p16(hhea, std::uint16_t(-200));
  p16(hhea, 0);
  p16(hhea, kMissingAdvance);
  p16(hhea, 0);
  p16(hhea, 50);
  p16(hhea, advanceOf(lastByte) - 50);
  p16(hhea, 1);
  p16(hhea, 0);
  p16(hhea, 0);
  for (int i = 0; i < 4; ++i) p16(hhea, 0);
  p16(hhea, 0);
  p16(hhea, numGlyphs);

  Bytes maxp;
  p32(maxp, 0x00010000);
  p16(maxp, numGlyphs);
  p16(maxp, 4);  // maxPoints
  p16(maxp, 1);  // maxContours
  p16(maxp, 0);
  p16(maxp, 0);
  p16(maxp, 2);  // maxZones
  for (int i = 0; i < 8; ++i) p16(maxp, 0);

  Bytes os2;
  p16(os2, 1);    // version
  p16(os2, 500);  // xAvgCharWidth
  p16(os2, 400);  // usWeightClass
  p16(os2, 5);    // usWidthClass
  p16(os2, 0);    // fsType
  for (int i = 0; i < 10; ++i) p16(os2, 100);
  p16(os2, 0);                                    // sFamilyClass
  for (int i = 0; i < 10; ++i) os2.push_back(0);  // panose
  for (int i = 0; i < 4; ++i) p32(os2, 0);        // ulUnicodeRange
  for (char c : {'T', 'Y', 'P', 'A'}) os2.push_back(std::uint8_t(c));
  p16(os2, 0x40);  // fsSelection: regular
  p16(os2, 0xF000 + firstByte);
  p16(os2, 0xF000 + lastByte);
  p16(os2, 800);
  p16(os2, std::uint16_t(-200));
  p16(os2, 0);
  p16(os2, 800);
  p16(os2, 200);
  p32(os2, 0x80000000u);  // code page range: the symbol character set
  p32(os2, 0);

  // name: family, style, full name and PostScript name, in Windows Unicode.
  Bytes name;
  {
    std::u16string ps;
    for (char16_t c : family)
      if (c != u' ') ps += c;
    const std::u16string full = family;
    const std::vector<std::pair<int, std::u16string>> recs = {
        {1, family}, {2, u"Regular"}, {4, full}, {6, ps}};
    Bytes storage;
    p16(name, 0);
    p16(name, std::uint16_t(recs.size()));
    p16(name, std::uint16_t(6 + 12 * recs.size()));
    for (const auto& [id, text] : recs) {
      p16(name, 3);
      p16(name, 1);
      p16(name, 0x409);
      p16(name, id);
      p16(name, std::uint16_t(2 * text.size()));
      p16(name, std::uint16_t(storage.size()));
      for (char16_t c : text) p16(storage, c);
    }
    name.insert(name.end(), storage.begin(), storage.end());
  }

  Bytes post;
  p32(post, 0x00030000);
  p32(post, 0);
  p16(post, std::uint16_t(-100));
  p16(post, 50);
  for (int i = 0; i < 5; ++i) p32(post, 0);

  // The directory, tables sorted by tag, each on a four-byte boundary.
  const std::vector<std::pair<std::string, Bytes*>> tables = {
      {"OS/2", &os2},  {"cmap", &cmap}, {"glyf", &glyf}, {"head", &head}, {"hhea", &hhea},
      {"hmtx", &hmtx}, {"loca", &loca}, {"maxp", &maxp}, {"name", &name}, {"post", &post}};
  Bytes out;
  p32(out, 0x00010000);
  p16(out, std::uint16_t(tables.size()));
  p16(out, 128);  // searchRange: 16 * 8
  p16(out, 3);
  p16(out, std::uint16_t(16 * tables.size() - 128));
  std::size_t offset = 12 + 16 * tables.size();
  std::size_t headOffset = 0;
  for (const auto& [tag, data] : tables) {
    for (char c : tag) out.push_back(std::uint8_t(c));
    p32(out, checksum(*data));
    p32(out, std::uint32_t(offset));
    p32(out, std::uint32_t(data->size()));
    if (tag == "head") headOffset = offset;
    offset += (data->size() + 3) & ~std::size_t(3);
  }
  for (const auto& [tag, data] : tables) {
    out.insert(out.end(), data->begin(), data->end());
    pad4(out);
  }
  const std::uint32_t adjust = 0xB1B0AFBAu - checksum(out);
  for (int i = 0; i < 4; ++i) out[headOffset + 8 + i] = std::uint8_t(adjust >> (24 - 8 * i));
  return out;
}

}  // namespace symbolfont

}  // namespace fixture
