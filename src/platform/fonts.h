#pragma once
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tp {

// What the family enumeration hands its callback for each font of a family, in the
// layout the catalogue's rules read.
constexpr uint8_t TMPF_VECTOR = 0x02;
constexpr uint8_t TMPF_TRUETYPE = 0x04;
constexpr uint8_t ANSI_CHARSET = 0;
constexpr uint8_t SYMBOL_CHARSET = 2;
constexpr uint8_t OEM_CHARSET = 255;
// The flag of the metrics that marks an OpenType font with PostScript (CFF) outlines.
constexpr uint32_t NTM_PS_OPENTYPE = 0x00020000;

// The callback's font type argument.
constexpr int RASTER_FONTTYPE = 0x0001;
constexpr int TRUETYPE_FONTTYPE = 0x0004;

struct LOGFONT {
  char lfFaceName[32] = {};  // Windows-1252 bytes, at most 31, always zero-terminated
  uint8_t lfCharSet = 0;
};
struct ENUMLOGFONT {
  LOGFONT elfLogFont;
  char elfFullName[64] = {};  // Windows-1252 bytes, zero-terminated when shorter
  char elfStyle[32] = {};     // Windows-1252 bytes; all 32 used when there is no zero byte
};
struct NEWTEXTMETRIC {
  uint8_t tmPitchAndFamily = 0;
  uint8_t tmCharSet = 0;
  uint32_t ntmFlags = 0;  // NTM_PS_OPENTYPE or 0
};
using FONTENUMPROC =
    std::function<int(const ENUMLOGFONT&, const NEWTEXTMETRIC&, int fontType, intptr_t data)>;

// One font of a family as the font system knows it.
struct FamilyFont {
  QString style;  // the font's style name
  QString fullName;
  uint8_t pitchAndFamily = 0;      // TMPF_TRUETYPE or TMPF_VECTOR for outlines, 0 for bitmaps
  uint8_t charSet = ANSI_CHARSET;  // SYMBOL_CHARSET, OEM_CHARSET (bitmaps) or ANSI_CHARSET
  QString family;                  // the face name as the font spells it; empty: the name asked for
  uint32_t ntmFlags = 0;           // NTM_PS_OPENTYPE for an OpenType font with CFF outlines
};

// The font system: the screen's face names, the fonts of one family, and the scalable
// families a printer can use. The real one asks fontconfig (and FreeType for character
// maps); tests and benchmarks install a list of their own.
class FontSource {
public:
  virtual ~FontSource() = default;
  // Face names, one entry per name, alphabetical without regard to case.
  virtual QStringList screenFaceNames() = 0;
  // Every scalable family of the system (the printer's share of them).
  virtual QStringList scalableFaceNames() = 0;
  // The fonts of one face name (matched without regard to case), one record per style,
  // regular before bold before italic; none for an unknown name.
  virtual std::vector<FamilyFont> familyFonts(const QString& faceName) = 0;
  // The same records without their character sets (each ANSI_CHARSET): for what the
  // styles and types of many fonts need, without opening each font's file.
  virtual std::vector<FamilyFont> familyStyles(const QString& faceName) { return familyFonts(faceName); }
  // Whether some font of the system has this full name (without regard to case).
  virtual bool hasFullName(const QString& /*fullName*/) { return false; }
  // Forget what was cached (after fonts were installed). The fontconfig source also
  // re-reads fontconfig's configuration, so fonts new in a font folder appear; Qt's own
  // font database is the caller's to invalidate.
  virtual void refresh() {}
  // Makes ready what looking up many face names needs (for fontconfig, the index of its
  // family names), so that the first views and clicks after start-up do not pay for it.
  virtual void prepareLookups() {}
  // Starts reading the lists of face names where the source can do so beside the caller
  // (the start builds its windows meanwhile); they are the same lists when asked for.
  virtual void prepareNames() {}
  // These names case-folded, as a set (for telling a screen font at once); a source
  // answers from what it has when they are its screen list as it last gave it.
  virtual QSet<QString> foldedNameSet(const QStringList& names);
};

// A font system held in memory, for tests and benchmarks. The lists are returned as
// they were filled: keep them in the order the real one gives (alphabetical).
class ListFontSource : public FontSource {
public:
  QStringList screen;
  QStringList scalable;

  // Adds a face name to the screen list (and to the scalable one when asked) with its
  // fonts; the name is found again without regard to case.
  void add(const QString& faceName, std::vector<FamilyFont> fonts, bool isScalable = true);
  void setFonts(const QString& faceName, std::vector<FamilyFont> fonts);

  QStringList screenFaceNames() override { return screen; }
  QStringList scalableFaceNames() override { return scalable; }
  std::vector<FamilyFont> familyFonts(const QString& faceName) override;
  bool hasFullName(const QString& fullName) override;

private:
  QHash<QString, std::vector<FamilyFont>> fonts_;  // by case-folded face name
};

// The fontconfig font system. Without folders: the process's configuration, the one Qt
// draws with. With folders: a private configuration holding only their fonts, without the
// system's rules (so bitmap fonts are listed too), read again by refresh(); for tests.
std::unique_ptr<FontSource> makeFontconfigSource(const QStringList& fontFolders = {});

FontSource& fontSource();
// Replaces the font system (tests, benchmarks); nullptr restores fontconfig.
void setFontSource(std::unique_ptr<FontSource> source);

// The screen's font list: face names, one per name, alphabetical without regard to case.
QStringList ScreenFonts();

// Calls proc once per font of faceName's family, synchronously, until proc returns 0.
// A face name the screen does not have makes no call (and returns 1). Returns the last
// value of proc.
int EnumFontFamilies(const QString& faceName, const FONTENUMPROC& proc, intptr_t data);
// The same calls with every character set ANSI_CHARSET (see familyStyles).
int EnumFontStyles(const QString& faceName, const FONTENUMPROC& proc, intptr_t data);

// Whether the font at path (face index) draws through a Microsoft symbol character map
// alone: it has one, and no Unicode map. Maps for the Macintosh do not count (fonts made
// for Windows carry one beside their symbol map). False for a file FreeType cannot open.
bool isSymbolFont(const QString& path, int faceIndex = 0);

// The characters the font at path (face index) maps, in code order: its Unicode character
// map, else its Microsoft symbol map (codes below U+0100 there are taken at U+F000 + code,
// as the system draws them). Empty for a file FreeType cannot open.
std::vector<char32_t> mappedCharacters(const QString& path, int faceIndex = 0);

// The face a font file holds, as fontconfig (and so Qt) registers it: the first family
// and style name of its first face. Nothing for a file that is no font.
struct FileFace {
  QString family;
  QString style;
};
std::optional<FileFace> fontFileFace(const QString& path);

// One face of a font file as the family enumeration would report it once installed: its
// style, type and family, by fontconfig's reading of the file. Nothing for a face it
// cannot read.
std::optional<FamilyFont> fontFileFaceStyle(const QString& path, int faceIndex);

}  // namespace tp
