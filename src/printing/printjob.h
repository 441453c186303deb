#pragma once
// One print job as it was asked for: the sheets, the fonts, the options, the texts and
// the printer, taken once, when the job starts (from the window's boxes, or from the
// command line's options). The print run (printrun.h) reads this and nothing of any window,
// so a box changed while the job runs changes nothing of it, and the Print button, the
// print preview and typarium --print describe a job alike.
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "platform/canvas.h"
#include "platform/instances.h"
#include "platform/ownfaces.h"
#include "platform/printer.h"

struct TParagraphSize {
  bool Checked = false;
  float Size = 0;
};
// The point sizes of ParagraphSizes, in the order of its entries and of the window's boxes.
inline constexpr std::array<float, 13> kParagraphPointSizes = {7,    7.5, 8,    8.5, 9,  9.5, 10,
                                                               10.5, 11,  11.5, 12,  13, 14};

// The paragraph sizes checked at the start: 9 to 14 points, whole sizes.
inline constexpr std::array<bool, 13> kParagraphSizesAtStart = {false, false, false, false, true,  false, true,
                                                                false, true,  false, true,  true,  true};
// The Sample Text sheet's point sizes (the print options' size box).
inline constexpr int kSampleSizeMin = 4;
inline constexpr int kSampleSizeMax = 60;
// The first two sample lines, the alphabets with the digits (the third is the Sample Text).
inline constexpr const char* kSampleAlphabets[2] = {
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz1234567890!@#$%^&*()-+=[]{}/:;\",.?"};

// The sheets, in the order a job prints them.
enum class TSheet { SampleText, CharacterChart, FullPage, Paragraphs, UnicodeChart, FontInformation, VariableFont };

// A font the job prints: its face name (the canvas font's name and the name printed).
// A font file's face (not installed) prints its full name as Name and draws from the
// family this program registered it under; each of its four styles (normal, bold, italic,
// bold italic, indexed by the style's bold and italic bits) is drawn by the face of the
// same family among the job's files with that weight and slant, else by the face itself.
struct TJobFace {
  QString Name;
  int Entry = 0;  // its entry among those the job walks (the font list's index)
  std::shared_ptr<const tp::OwnFace> Own;  // a file's face, held for the job; null: installed
  QString Family;                          // a file's face: its family name, as its file says
  std::array<std::shared_ptr<const tp::OwnFace>, 4> Styled;
  std::array<QString, 4> StyledName;  // the full names of those faces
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
  // Every face drawn at this place on its axes (those it has) and with these features
  // switched (typarium --axes, --features); nothing: as the faces are.
  tp::AxisLocation Axes;
  tp::FeatureSettings Features;
  // Faces the sheets made for the job (the Variable Font sheet's instances), held as long
  // as the job, since its pages may be painted again (a preview) after the sheet is done.
  mutable std::vector<std::shared_ptr<const tp::OwnFace>> Held;

  tp::PrintTarget Target;  // the printer, and the PDF printer's setup, the job prints on

  bool Prints(TSheet sheet) const;
  // " - Bold Italic", " - Bold", " - Italic" or empty, for the style's bold and italic.
  static QString StyleSuffixOf(tp::TFontStyles style);
};

// What draws a job's face in a style: the canvas font's name and style, and, where a
// file's face has no face of that style among the job's files and the face itself prints
// instead, a note saying so for the label ("" otherwise).
struct TStyledFace {
  QString Font;
  tp::TFontStyles Style = 0;
  QString Note;
};
TStyledFace StyledFace(const TJobFace& face, tp::TFontStyles style);

// One face of a font file that a job is to print.
struct TFileFace {
  QString Path;
  int Index = 0;
  QString FullName, FamilyName;
};
// Appends the faces to the job after its installed ones (entries after theirs), loaded for
// this program alone; false (and the job as it was) when one cannot be loaded.
bool AddFileFaces(TPrintJob& job, const std::vector<TFileFace>& faces);

// A face that could not be loaded for printing, and why.
struct TFaceFailure {
  TFileFace Face;
  QString Why;
};
// The same, but a face that cannot be loaded is left out and told in `failed`: the others
// are appended.
void AddFileFacesThatLoad(TPrintJob& job, const std::vector<TFileFace>& faces, std::vector<TFaceFailure>& failed);
// "FILE: face N (FULL NAME) cannot be loaded for printing: WHY" (N counted from 0; a named
// instance as "face N, instance M").
QString faceFailureText(const TFaceFailure& f);
// Gives every face of the job, in each of its four styles, a face of this program's own
// made from its file at the job's Axes and Features (nothing when it has neither). An
// installed face's styles are its family's files as the system draws them, so nothing is
// synthesised there either. False when a face's file cannot be made so.
bool ApplyAxesAndFeatures(TPrintJob& job);
