#pragma once
#include <QString>

namespace tp {

// What the system draws for a face name that a canvas is given: the family that its font
// matching picks (the name itself when the system has it; a printer-resident name such
// as "Helvetica" gets the system's substitute; an unknown name the default font), and
// whether that font is a symbol font (its bytes are its symbols, not Windows-1252).
// Asked once per name and kept.
struct MatchedFace {
  QString family;
  bool symbol = false;
};
const MatchedFace& matchFace(const QString& faceName);
void forgetMatchedFaces();  // after the system's fonts changed

}  // namespace tp
