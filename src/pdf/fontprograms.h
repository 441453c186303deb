#pragma once
// Each face's own font program in a PDF part that Qt's writer made. Qt 6.4's writer rebuilds
// every font it embeds from glyph paths (CFF's cubic curves become quadratic TrueType ones,
// TrueType points move by a unit), and its character maps hold the BMP only. Here each font
// of the part's notes (pdf/partfonts.h) gets, in place of that rebuild, a subset of the face's
// own file made by HarfBuzz: TrueType outlines as TrueType (FontFile2, the codes mapped to
// the subset's glyphs by a CIDToGIDMap), CFF outlines as CFF in an OpenType FontFile3 (the
// codes of the page contents renumbered to the subset's glyphs, as a CFF font has no such
// map), a variable font at its default instance, and a named instance of one (the index's high
// half) from the static font of that instance (platform/instances.h).
// Every font, also one that keeps Qt's program (CFF2, bitmap fonts, a face that forbids
// embedding and was drawn as outlines), gets a character map of its own from the notes:
// every character, beyond U+FFFF too, and a ligature's characters all. Qt's widths and
// metrics stay, so text sits and measures as it did.
#include <qpdf/QPDFObjGen.hh>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pdf/partfonts.h"

class QPDF;

namespace tp {

// A face's glyphs as a font program of its own.
struct FontProgram {
  bool cff = false;   // an OpenType font with CFF outlines; else a TrueType font
  bool cidKeyed = false;  // CFF: the bare CFF table of a CID-keyed font (PDF readers find its
                          // glyphs by CID through its charset only so); else the whole font
  std::string data;   // the font file
  std::vector<uint32_t> codes;  // by the code Qt gave each glyph: the code it has in this program
                                // (TrueType: its glyph; CFF: its glyph, or its CID in a CID-keyed font)
};
// Nothing when the face's file cannot be read, has no outlines HarfBuzz can subset as they
// are (CFF2, bitmaps only), or is not a face Qt could embed. The PDF printer has Qt's writer
// rebuild the faces this gives a program for hollow (platform/hollowglyphs.h): every such
// program goes into the file in place of Qt's.
std::optional<FontProgram> fontProgram(const PartFont& font);

// A character map (ToUnicode) of texts by code; codes with no text are left out.
std::string characterMap(const std::vector<std::u32string>& texts);

// Whether the face's embedding bits forbid embedding it (none, or bitmaps only): its text is
// then drawn as outlines (Qt's writer does, and sets its font apart as not embeddable), and
// the font in the file is one without a program, its text invisible, there to be found and
// copied.
bool forbidsEmbedding(const PartFont& font);

// Whether the face's glyphs are colour bitmaps (CBDT, sbix) with no outlines beside them:
// its glyphs are drawn as images, and its font in the file is one without a program, its
// text invisible over them, there to be found and copied.
bool bitmapColourOnly(const PartFont& font);

// What becomes of the text shown in one font of the page contents (by resource name, such
// as "/F7").
struct ContentsFont {
  std::string name;
  const std::vector<uint32_t>* codes = nullptr;  // not null: 2-byte code c becomes codes[c]
  bool invisible = false;                         // its text is drawn invisible (3 Tr)
};
// Page contents with those fonts' text changed so. Other text, and everything else, as it is.
std::string editedContents(const std::string& contents, const std::vector<ContentsFont>& fonts);

// What the page contents must change as they are written (a chart's pages are many, and
// their contents changed at once would all be held): for each font, its renumbering, and
// for each content stream, its fonts.
struct ContentEdits {
  struct Font {
    std::vector<uint32_t> codes;
    bool invisible = false;
  };
  std::map<QPDFObjGen, Font> fonts;                           // by the font's object
  std::map<QPDFObjGen, std::vector<ContentsFont>> streams;    // by the stream's object
};

// Puts the fonts' own programs and character maps into the part pdf, in memory, and says
// what its content streams must change.
ContentEdits putFontPrograms(QPDF& pdf, const std::vector<PartFont>& fonts);

}  // namespace tp
