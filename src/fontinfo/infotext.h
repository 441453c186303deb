#pragma once
// The facts of a face as the Font Information sheet and window show them: sections of
// rows, each a label and its text (which may be long: the sheet wraps it, the window shows
// it whole). One list, so the paper and the screen say the same.
#include <QString>
#include <vector>

#include "fontinfo/fontfacts.h"

namespace tp {

struct InfoRow {
  QString label;
  QString text;
};
struct InfoSection {
  QString title;
  std::vector<InfoRow> rows;
};

// The sections of a face's facts: File, Names, Classes, Metrics, Characters, OpenType
// features, Variations, Tables. A face without facts has one section with its error.
// `shown`, the face index of what is shown or printed (a named instance's number plus one
// in its high 16 bits, as fontconfig gives it): the Variations section says which
// instance that is.
std::vector<InfoSection> infoSections(const FaceResult& result, const QString& path, int shown = -1);
// The same as plain text: a title line per section, then "label: text" lines.
QString infoText(const std::vector<InfoSection>& sections);
// The name a face is known by: its full name, else its family and style, else the file's.
QString faceTitle(const FaceResult& result, const QString& path);

}  // namespace tp
