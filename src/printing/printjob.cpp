// The print job: the sheets, fonts, options and texts a job prints, and the faces that draw
// a font file's styles.
#include "printing/printjob.h"
#include "platform/pathbytes.h"

#include "platform/faces.h"

#include <algorithm>

namespace {

// Indexed by styleSlot's result, so the order must follow its bits: 1 for bold, 2 for italic.
constexpr const char* kStyleWords[4] = {"regular", "bold", "italic", "bold italic"};

int styleSlot(tp::TFontStyles style) {
  return ((style & tp::fsBold) ? 1 : 0) | ((style & tp::fsItalic) ? 2 : 0);
}

}  // namespace

// An installed face passes through with its name and the style asked for. A file's face is looked
// up by slot, falling back to Own where Styled is null, and the returned style is rebuilt from
// what the found face really is.
TStyledFace StyledFace(const TJobFace& face, tp::TFontStyles style) {
  if (!face.Own) return {face.Name, style, {}};
  const int slot = styleSlot(style);
  const std::shared_ptr<const tp::OwnFace>& drawn = face.Styled[slot] ? face.Styled[slot] : face.Own;
  // The face's own weight and slant, so that nothing is synthesised; the other bits stay.
  tp::TFontStyles own = style & ~(tp::fsBold | tp::fsItalic);
  if (drawn->bold) own |= tp::fsBold;
  if (drawn->italic) own |= tp::fsItalic;
  TStyledFace styled{drawn->family, own, {}};
  // Slot 0 gets no note, even when the face is itself bold. Bold asked of a family with only a
  // regular file does: slot 1 holds the regular face, whose bold flag differs from the slot's bit.
  const bool substitute = slot != 0 && (drawn->bold != bool(slot & 1) || drawn->italic != bool(slot & 2));
  if (substitute)
    styled.Note = QStringLiteral(" (%1 printed: the files have no %2 face of %3)")
                      .arg(face.StyledName[slot].isEmpty() ? face.Name : face.StyledName[slot],
                           QLatin1String(kStyleWords[slot]), face.Family);
  return styled;
}

namespace {

// Loads the faces; false at the first that fails when `failed` is null, else each that
// fails is told there and left out.
bool addFaces(TPrintJob& job, const std::vector<TFileFace>& faces, std::vector<TFaceFailure>* failed) {
  // Collected apart from the job, so that returning false at a face that fails leaves the job's
  // faces and counters untouched.
  std::vector<TJobFace> added;
  for (const TFileFace& f : faces) {
    TJobFace face;
    face.Name = f.FullName;
    face.Family = f.FamilyName;
    QString why;
    face.Own = tp::loadOwnFace(f.Path, f.Index, f.FullName, &why);
    if (!face.Own) {
      if (!failed) return false;
      failed->push_back({f, why});
      continue;
    }
    added.push_back(std::move(face));
  }
  // Each style of a face: the face itself when it has that weight and slant, else the
  // first face of the same family among the files that has them.
  for (TJobFace& face : added) {
    for (int slot = 0; slot < 4; ++slot) {
      const bool bold = slot & 1, italic = slot & 2;
      face.Styled[slot] = face.Own;
      face.StyledName[slot] = face.Name;
      // Slot 0 stays the face itself whatever its weight. For the others the search covers only
      // the faces of this call; with a regular and a bold file of one family, the regular's slot 1
      // becomes the bold face, while its slots 2 and 3 stay the regular.
      if (slot == 0 || (face.Own->bold == bold && face.Own->italic == italic)) continue;
      for (const TJobFace& other : added)
        if (other.Family.compare(face.Family, Qt::CaseInsensitive) == 0 && other.Own->bold == bold &&
            other.Own->italic == italic) {
          face.Styled[slot] = other.Own;
          face.StyledName[slot] = other.Name;
          break;
        }
    }
  }
  // Moved out only after the style search, which reads the names and faces of the whole list.
  for (TJobFace& face : added) {
    face.Entry = job.Entries++;
    job.Faces.push_back(std::move(face));
    ++job.SelectedCount;
  }
  return true;
}

}  // namespace

bool AddFileFaces(TPrintJob& job, const std::vector<TFileFace>& faces) {
  return addFaces(job, faces, nullptr);
}

void AddFileFacesThatLoad(TPrintJob& job, const std::vector<TFileFace>& faces, std::vector<TFaceFailure>& failed) {
  addFaces(job, faces, &failed);
}

QString faceFailureText(const TFaceFailure& f) {
  // The high 16 bits of the index hold the instance counted from 1, with 0 for none; the low 16
  // bits hold the face. Index 0x20001 reads as face 1, instance 1, and plain 3 as face 3.
  const int instance = (f.Face.Index >> 16) - 1;
  const QString face = instance < 0 ? QStringLiteral("face %1").arg(f.Face.Index & 0xFFFF)
                                    : QStringLiteral("face %1, instance %2").arg(f.Face.Index & 0xFFFF).arg(instance);
  return QStringLiteral("%1: %2 (%3) cannot be loaded for printing%4")
      .arg(f.Face.Path, face, f.Face.FullName, f.Why.isEmpty() ? QString() : ": " + f.Why);
}

bool TPrintJob::Prints(TSheet sheet) const {
  return std::find(Sheets.begin(), Sheets.end(), sheet) != Sheets.end();
}

QString TPrintJob::StyleSuffixOf(tp::TFontStyles style) {
  // Both bits are tested first, or bold italic would end at the bold case.
  if ((style & tp::fsBold) && (style & tp::fsItalic)) return QStringLiteral(" - Bold Italic");
  if (style & tp::fsBold) return QStringLiteral(" - Bold");
  if (style & tp::fsItalic) return QStringLiteral(" - Italic");
  return QString();
}

bool ApplyAxesAndFeatures(TPrintJob& job) {
  if (job.Axes.empty() && job.Features.empty()) return true;
  for (TJobFace& face : job.Faces) {
    // The four new faces wait here because later slots may still read face.Own and face.Styled. A
    // face is changed only once all its styles are made; on false, the faces before it keep their
    // new ones.
    std::array<std::shared_ptr<const tp::OwnFace>, 4> made;
    for (int slot = 0; slot < 4; ++slot) {
      QString path;
      int index = 0;
      QString name;
      if (face.Own) {
        const std::shared_ptr<const tp::OwnFace>& from = face.Styled[slot] ? face.Styled[slot] : face.Own;
        path = from->source;
        index = from->sourceIndex;
        name = face.StyledName[slot].isEmpty() ? face.Name : face.StyledName[slot];
      } else {
        const tp::FaceFile file = tp::faceFile(face.Name, slot & 1, slot & 2);
        path = file.path;
        index = file.index;
        name = face.Name;
      }
      if (path.isEmpty()) return false;
      made[size_t(slot)] = tp::loadDerivedFace(path, index, job.Axes, job.Features, name);
      if (!made[size_t(slot)]) return false;
    }
    // Has to come before Own is set, which is what marks a face as a file's. From then on
    // StyledFace treats an installed face like a file's, and takes the family and style names for
    // its note from here.
    if (!face.Own) {
      face.Family = face.Name;
      for (int slot = 0; slot < 4; ++slot) face.StyledName[size_t(slot)] = face.Name;
    }
    face.Own = made[0];
    face.Styled = made;
  }
  return true;
}
