#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tp {

// What the family enumeration hands its callback for each font of a family, in the
// layout the catalogue's rules read.
constexpr uint8_t TMPF_FIXED_PITCH = 0x01;
constexpr uint8_t TMPF_VECTOR = 0x02;
constexpr uint8_t TMPF_TRUETYPE = 0x04;
constexpr uint8_t TMPF_DEVICE = 0x08;
constexpr uint8_t ANSI_CHARSET = 0;
constexpr uint8_t SYMBOL_CHARSET = 2;
constexpr uint8_t OEM_CHARSET = 255;

struct LOGFONT {
  char lfFaceName[32] = {};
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
};
using FONTENUMPROC = std::function<int(const ENUMLOGFONT&, const NEWTEXTMETRIC&, int fontType, intptr_t data)>;

// One font of a family as the font system knows it.
struct FamilyFont {
  QString style;         // the font's style name
  QString fullName;
  uint8_t pitchAndFamily = 0;
  uint8_t charSet = ANSI_CHARSET;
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
  // The fonts of one face name, one record per style; none for an unknown name.
  virtual std::vector<FamilyFont> familyFonts(const QString& faceName) = 0;
  // Forget what was cached (after fonts were installed).
  virtual void refresh() {}
};

FontSource& fontSource();
// Replaces the font system (tests, benchmarks); nullptr restores fontconfig.
void setFontSource(std::unique_ptr<FontSource> source);

// The screen's font list: face names, one per name, alphabetical without regard to case.
QStringList ScreenFonts();

// Calls proc once per font of faceName's family, synchronously, until proc returns 0.
// A face name the screen does not have makes no call. Returns the last value of proc.
int EnumFontFamilies(const QString& faceName, const FONTENUMPROC& proc, intptr_t data);

}  // namespace tp
