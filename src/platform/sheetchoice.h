#pragma once
// The sheets to print, asked in place when the Preview/Install tab's Print or Preview is
// pressed with no sheet checked in the print options: the same five choices as the Main
// tab's panel, starting as that panel has them, so the user need not leave the tab (and
// its lists) to choose one. It goes through a replaceable answerer, as the message boxes
// do, so that no test blocks on it.
#include <array>
#include <functional>

class QWidget;

namespace tp {

// Checked or not, in the panel's order: Sample Text, Character Chart, Full Page Sample,
// Text Paragraphs, Unicode Chart.
using SheetChoice = std::array<bool, 5>;

// Gets the choice as it stands and leaves the user's in it; true for Print (OK), false
// for Cancel.
using SheetChoiceAnswerer = std::function<bool(SheetChoice& choice)>;
void setSheetChoiceAnswerer(SheetChoiceAnswerer answerer);  // empty: the real dialog

// The captions of the five choices, as the print options panel shows them.
const std::array<const char*, 5>& sheetChoiceCaptions();

// Asks; true when the user chose Print with at least one sheet checked.
bool AskSheetChoice(QWidget* parent, SheetChoice& choice);

}  // namespace tp
