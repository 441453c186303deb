#pragma once
// The settings file, TYPARIUM.INI: the sample texts and the heading font, kept from one run
// to the next. Plain functions, so that the window and typarium --print read and write the
// file alike; the window's Edit Sample Text tab shows and edits what they read.
#include <QString>
#include <array>

namespace settings {

// What the file keeps, as the boxes show it: the twelve point-size lines (Def8 to Def60),
// then the Sample Text (DefSample); the Paragraph Text; the heading font.
struct SampleTexts {
  std::array<QString, 13> Lines;
  QString ParaText;
  QString HeadingFont;
};

// The boxes' limits: a line box keeps at most kLineMaxLength characters, the Paragraph
// Text box kParaMaxLength (a line break counts as one).
inline constexpr int kLineMaxLength = 32767;
inline constexpr int kParaMaxLength = 600;

// The file's full path for the program's folder (where it may be written, else the user's
// configuration folder).
QString FileName(const QString& appDir);
SampleTexts Defaults();
// One whole file with every key at its default, made only when there is none.
void WriteDefaults(const QString& file);
SampleTexts Load(const QString& file);
// What the start reads: when there is no file it is written with the defaults first; when
// it cannot be, or something that is no file stands in its place, that is said once (an
// error box) and the defaults are used.
SampleTexts ReadAtStart(const QString& file);
// The texts as the Edit Sample Text tab's boxes hold them once shown (each box keeps what
// fits in it; the Paragraph Text box gives back its text as plain text).
SampleTexts AsShown(SampleTexts texts);

}  // namespace settings
