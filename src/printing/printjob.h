#pragma once
// One print job as it was asked for: the sheets, the fonts, the options, the texts and
// the printer, taken from the window once, when the job starts. The sheets read this and
// nothing of the window, so a box changed while the job runs changes nothing of it, and
// the Print button, the print preview and typarium --print describe a job alike.
#include <QString>
#include <array>
#include <vector>

#include "platform/canvas.h"
#include "platform/printer.h"

// The sheets, in the order a job prints them.
enum class TSheet { SampleText, CharacterChart, FullPage, Paragraphs, UnicodeChart };

// A font the job prints: its face name (the canvas font's name and the name printed).
struct TJobFace {
  QString Name;
  int Entry = 0;  // its entry among those the job walks (the font list's index)
};

struct TPrintJob {
  std::vector<TSheet> Sheets;   // the chosen sheets, in the job's order
  std::vector<TJobFace> Faces;  // the chosen fonts, in list order
  // The entries the sheets walk, one at a time with the window's messages run at each
  // (a Cancel is seen between entries); the count of fonts that ends each sheet.
  int Entries = 0;
  int SelectedCount = 0;

  tp::TFontStyles Style = 0;  // the print options' Bold and Italic
  QString StyleSuffix;        // " - Bold Italic", " - Bold", " - Italic" or empty
  int SampleSize = 4;         // the Sample Text sheet's point size
  QString Title;              // the Sample Text sheet's title
  std::array<QString, 3> SampleLines;  // the alphabets and the sample text
  std::array<QString, 12> SizeLines;   // the Full Page sheet's lines, 8 to 60 points
  QString ParaText;                    // the Text Paragraphs sheet's text
  std::array<bool, 13> ParaSizes{};    // which of kParagraphPointSizes it prints
  QString HeadingFont;

  tp::PrintTarget Target;  // the printer, and the PDF printer's setup, the job prints on

  bool Prints(TSheet sheet) const;
  // " - Bold Italic", " - Bold", " - Italic" or empty, for the style's bold and italic.
  static QString StyleSuffixOf(tp::TFontStyles style);
};
