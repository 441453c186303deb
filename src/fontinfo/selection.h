#pragma once
// Choosing fonts by what they can do: the criteria of Select Fonts and of
// typarium --print --select, what each face of the system offers them, and the match.
// A listed font (a family of the font list) matches when one of its faces meets every
// criterion at once; the name is the family's own. No widget in here.
#include <fontconfig/fontconfig.h>

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tp::selection {

// The kinds of outline (a face has one) and the two properties a format may add.
enum Format : unsigned {
  TrueType = 1,
  Cff = 2,     // OpenType with CFF outlines
  Type1 = 4,
  Bitmap = 8,
  OutlineKinds = TrueType | Cff | Type1 | Bitmap,
  Collection = 16,
  Variable = 32,
};

enum class Slant { Any, Upright, Italic, Oblique };

struct Criteria {
  QString name;               // contained in the family's name (folded, see foldedKey)
  QStringList languages;      // fontconfig language tags, each supported
  QStringList scripts;        // ISO 15924 codes ("Cyrl"), each supported by some language of it
  std::u32string characters;  // each one held
  unsigned outlines = 0;      // any of these kinds (none: any kind)
  bool collection = false, variable = false;
  std::optional<bool> monospaced;
  int weightMin = 0, weightMax = 0;  // OpenType weight classes; 0: any
  Slant slant = Slant::Any;
  std::optional<bool> embeddable;
  bool empty() const;
  bool needsEmbedding() const { return embeddable.has_value(); }
};

// What one face offers, as fontconfig lists it (and its file's embedding bits).
struct FaceTraits {
  unsigned formats = 0;
  bool monospaced = false;
  int weight = 400;  // OpenType weight class
  Slant slant = Slant::Upright;
  int fsType = -1;   // -1: not read yet, or the file could not be read
  const FcCharSet* characters = nullptr;
  const FcLangSet* languages = nullptr;
};

// `text` as the criteria's name compares it: compatibility-decomposed, accents dropped,
// case-folded ("Ünïcødé" contains "unico").
QString foldedKey(const QString& text);

// The command line's criteria, comma-separated terms (a backslash keeps a comma or a
// backslash as it is):
//   name=TEXT  lang=TAG  script=CODE|NAME  chars=TEXT
//   truetype  cff (or opentype)  type1  bitmap  collection  variable  (format=KIND too)
//   mono  proportional  (width=mono|proportional)
//   weight=CLASS|N|N-M  (thin, extralight, light, regular, medium, semibold, bold,
//                        extrabold, black)
//   upright  italic  oblique  (slant=...)
//   embed  noembed  (embed=yes|no)
// Nothing, with the reason in `error`, for a term it does not know.
std::optional<Criteria> parseCriteria(const QString& text, QString* error = nullptr);

bool faceMatches(const Criteria& criteria, const FaceTraits& face);

// The fontconfig languages whose likely script is `script` (ISO 15924, "Cyrl").
const QStringList& languagesOfScript(const QString& script);
// Every ISO 15924 script code that some fontconfig language is written in, sorted.
const QStringList& fontconfigScripts();
// fontconfig's language tags, sorted.
const QStringList& fontconfigLanguageTags();
// The script code for a code or an English name ("Cyrl", "cyrillic"), empty when unknown.
QString scriptCode(const QString& codeOrName);
// A language's and a script's name in the user's language ("Vietnamese", "Cyrillic").
QString languageDisplayName(const QString& tag);
QString scriptDisplayName(const QString& code);

// The faces of the system's fonts by the family they are listed under: made once from
// fontconfig's configuration (held while the index lives), in one walk over the fonts
// in place. The embedding bits are read from the files by readEmbedding. Kept small (with
// 10,000 families, a few bytes a face): one list of every face, the families' names as
// listed, and a folded name only where folding is more than ASCII case.
class FontIndex {
public:
  // A family given by hand (tests, benchmarks).
  struct Family {
    QString name;  // as listed
    std::vector<FaceTraits> faces;
  };
  // The families of `listed` (the font list's names, any order), from the configuration
  // (nullptr: the process's).
  FontIndex(const QStringList& listed, FcConfig* config = nullptr);
  explicit FontIndex(const std::vector<Family>& families);
  ~FontIndex();
  FontIndex(const FontIndex&) = delete;
  FontIndex& operator=(const FontIndex&) = delete;

  // Reads every face's embedding bits from its file (OS/2 fsType; a font without the
  // table declares no restriction). Safe on another thread before the index is shared.
  void readEmbedding();
  bool embeddingRead() const { return embeddingRead_; }

  size_t size() const { return size_t(names_.size()); }
  const QString& name(size_t i) const { return names_[qsizetype(i)]; }
  // The family at `i` matches.
  bool matches(size_t i, const Criteria& criteria) const;
  // The listed names that match, in the index's order (the list's, each name once).
  QStringList matchingNames(const Criteria& criteria) const;
  int count(const Criteria& criteria) const;

private:
  bool nameContains(size_t i, const QString& folded) const;
  QStringList names_;
  QStringList keys_;                 // per family: its folded name, or empty when ASCII
  std::vector<uint32_t> firstFace_;  // per family, and one past the last
  std::vector<FaceTraits> faces_;
  std::vector<std::pair<QString, int>> files_;  // per face, until readEmbedding
  FcConfig* config_ = nullptr;
  bool embeddingRead_ = false;
};

// The embedding bits (OS/2 fsType) of the face at index of the file, 0 for a font without
// an OS/2 table, -1 for a file that cannot be read. Reads the table directory and two
// bytes, never the whole file.
int readFsType(const QString& path, int faceIndex);

}  // namespace tp::selection
