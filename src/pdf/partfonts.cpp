#include "pdf/partfonts.h"

#include <hb.h>
#include <unicode/uchar.h>
#include <QDataStream>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>
#include <QSet>
#include <QPainter>
#include <QtGui/private/qfont_p.h>
#include <QtGui/private/qfontengine_p.h>
#include <QtGui/private/qfontsubset_p.h>
#include <QtGui/private/qpdf_p.h>
#include <algorithm>

#include "platform/canvas.h"
#include "platform/pathbytes.h"

namespace tp {

namespace {

// The engine Qt draws a font's text with (merging is off: one face).
QFontEngine* drawingEngine(const QFont& font) {
  QFontEngine* e = QFontPrivate::get(font)->engineForScript(QChar::Script_Common);
  if (e && e->type() == QFontEngine::Multi) e = static_cast<QFontEngineMulti*>(e)->engine(0);
  return e;
}

// Qt's PDF engine keeps its fonts in its private part, which its paint engine base holds. The
// protected member is reached through a pointer to it taken in a derived class, which applies to
// any paint engine (a cast of the engine itself to this class would not be a valid object).
struct EnginePeek : QPaintEngine {
  static QPaintEnginePrivate* of(QPaintEngine* e) {
    constexpr auto privatePart = &EnginePeek::d_ptr;
    return (e->*privatePart).data();
  }
};

// Whether a character has a decomposition (canonical or compatibility) of its own.
bool decomposes(char32_t c) {
  return u_getIntPropertyValue(UChar32(c), UCHAR_DECOMPOSITION_TYPE) != U_DT_NONE;
}

}  // namespace

// One face of the part: HarfBuzz's font of its file, and the characters of the glyphs that
// its shaped text gave and its character map does not.
struct PartTexts::Face {
  hb_font_t* font = nullptr;
  std::map<uint32_t, std::u32string> shaped;  // by glyph
  QSet<QString> seen;                          // the words shaped
  std::vector<uint32_t> starts;
  hb_buffer_t* buffer = nullptr;
  ~Face() {
    if (buffer) hb_buffer_destroy(buffer);
    if (font) hb_font_destroy(font);
  }
};

PartTexts::PartTexts() = default;
PartTexts::~PartTexts() = default;

void PartTexts::clear() {
  byFont_.clear();
  faces_.clear();
}

PartTexts::Face* PartTexts::faceOf(const CanvasOp& op) {
  const auto key = std::make_pair(op.face, unsigned(op.style));
  auto it = byFont_.find(key);
  if (it != byFont_.end()) return it->second;
  Face* face = nullptr;
  const QFont font = TCanvas::makeQtFont(op.face, op.height, op.style, QFont::PreferNoHinting);
  if (QFontEngine* e = drawingEngine(font)) {
    const QFontEngine::FaceId id = e->faceId();
    if (!id.filename.isEmpty()) {
      auto& slot = faces_[std::make_pair(id.filename, id.index)];
      if (!slot) {
        slot = std::make_unique<Face>();
        hb_blob_t* blob = hb_blob_create_from_file_or_fail(id.filename.constData());
        if (blob) {
          hb_face_t* f = hb_face_create(blob, unsigned(id.index) & 0xFFFF);
          slot->font = hb_font_create(f);
          if (id.index >> 16) hb_font_set_var_named_instance(slot->font, unsigned(id.index >> 16) - 1);
          hb_face_destroy(f);
          hb_blob_destroy(blob);
          slot->buffer = hb_buffer_create();
        }
      }
      face = slot.get();
    }
  }
  byFont_.emplace(key, face);
  return face;
}

void PartTexts::add(const std::vector<CanvasOp>& ops) {
  for (const CanvasOp& op : ops) {
    if (op.kind != CanvasOp::Text || op.text.size() < 2) continue;
    Face* face = nullptr;
    // Word by word (ligatures and alternates do not reach over a blank), each once: a
    // sheet's words come again and again, in lines that break anew at every size.
    for (QStringView word : QStringView(op.text).split(u' ', Qt::SkipEmptyParts)) {
      // One character: its glyph is the one the character map gives it, found from the map.
      if (word.size() == 1 || (word.size() == 2 && word[0].isHighSurrogate())) continue;
      if (!face) face = faceOf(op);
      if (!face || !face->font) break;
      QString w = word.toString();
      if (face->seen.contains(w)) continue;
      face->seen.insert(w);
      shape(*face, w);
    }
  }
}

void PartTexts::shape(Face& face, QStringView text) {
  hb_buffer_t* b = face.buffer;
  hb_buffer_clear_contents(b);
  hb_buffer_add_utf16(b, reinterpret_cast<const uint16_t*>(text.utf16()), int(text.size()), 0, int(text.size()));
  hb_buffer_guess_segment_properties(b);
  hb_shape(face.font, b, nullptr, 0);
  unsigned n = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(b, &n);
  // The clusters' starts in text order: each ends where the next begins.
  std::vector<uint32_t>& starts = face.starts;
  starts.clear();
  for (unsigned i = 0; i < n; ++i) starts.push_back(info[i].cluster);
  std::sort(starts.begin(), starts.end());
  starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
  // A glyph alone in its cluster stands for the cluster's characters.
  for (unsigned i = 0; i < n; ++i) {
    const uint32_t cluster = info[i].cluster;
    if ((i > 0 && info[i - 1].cluster == cluster) || (i + 1 < n && info[i + 1].cluster == cluster)) continue;
    const auto next = std::upper_bound(starts.begin(), starts.end(), cluster);
    const uint32_t end = next == starts.end() ? uint32_t(text.size()) : *next;
    const QList<uint> chars = text.mid(qsizetype(cluster), qsizetype(end - cluster)).toUcs4();
    if (chars.isEmpty()) continue;
    hb_codepoint_t nominal = 0;
    if (chars.size() == 1 && hb_font_get_nominal_glyph(face.font, chars[0], &nominal) && nominal == info[i].codepoint)
      continue;  // the character map says as much
    face.shaped.emplace(info[i].codepoint, std::u32string(chars.begin(), chars.end()));
  }
}

std::vector<PartFont> PartTexts::fonts(QPainter& painter) {
  std::vector<PartFont> out;
  auto* engine = dynamic_cast<QPdfEngine*>(painter.paintEngine());
  if (!engine) return out;
  auto* d = static_cast<QPdfEnginePrivate*>(EnginePeek::of(engine));
  for (QFontSubset* subset : std::as_const(d->fonts)) {
    const QFontEngine::FaceId id = subset->fontEngine->faceId();
    PartFont f;
    f.object = int(subset->object_id);
    f.file = id.filename;
    f.index = id.index;
    f.embeddable = !subset->noEmbed;
    f.glyphs.assign(subset->glyph_indices.begin(), subset->glyph_indices.end());
    f.texts.resize(f.glyphs.size());
    auto it = faces_.find(std::make_pair(id.filename, id.index));
    const Face* face = it == faces_.end() ? nullptr : it->second.get();
    // The glyphs' characters from the character map: the first that gives each.
    std::map<uint32_t, std::vector<size_t>> codes;  // by glyph
    for (size_t c = 1; c < f.glyphs.size(); ++c) {
      if (face) {
        auto s = face->shaped.find(f.glyphs[c]);
        if (s != face->shaped.end()) {
          f.texts[c] = s->second;
          continue;
        }
      }
      codes[f.glyphs[c]].push_back(c);
    }
    if (!codes.empty() && !id.filename.isEmpty()) {
      hb_font_t* hfont = nullptr;
      if (face && face->font) {
        hfont = hb_font_reference(face->font);
      } else if (hb_blob_t* blob = hb_blob_create_from_file_or_fail(id.filename.constData())) {
        hb_face_t* hf = hb_face_create(blob, unsigned(id.index) & 0xFFFF);
        hfont = hb_font_create(hf);
        hb_face_destroy(hf);
        hb_blob_destroy(blob);
      }
      if (hfont) {
        hb_face_t* hf = hb_font_get_face(hfont);
        hb_set_t* unicodes = hb_set_create();
        hb_face_collect_unicodes(hf, unicodes);
        // Of several characters of one glyph, one without a decomposition of its own goes
        // first (U+4E00 before the Kangxi radical U+2F00 that looks the same).
        for (hb_codepoint_t u = HB_SET_VALUE_INVALID; hb_set_next(unicodes, &u);) {
          hb_codepoint_t g = 0;
          if (!hb_font_get_nominal_glyph(hfont, u, &g)) continue;
          auto c = codes.find(g);
          if (c == codes.end()) continue;
          std::u32string& text = f.texts[c->second.front()];
          if (!text.empty() && (text.size() != 1 || !decomposes(text[0]) || decomposes(char32_t(u)))) continue;
          for (size_t code : c->second) f.texts[code] = std::u32string(1, char32_t(u));
        }
        hb_set_destroy(unicodes);
        hb_font_destroy(hfont);
      }
    }
    out.push_back(std::move(f));
  }
  std::sort(out.begin(), out.end(), [](const PartFont& a, const PartFont& b) { return a.object < b.object; });
  return out;
}

namespace {
constexpr quint32 kMagic = 0x54504631;  // "TPF1"
}

bool writePartFonts(const QString& path, const std::vector<PartFont>& fonts) {
  // Opened by the path's bytes: the parts' folder is named after the PDF, whatever its name.
  const int fd = ::open(tp::pathBytes(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  QFile file;
  if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return false;
  }
  QDataStream out(&file);
  out << kMagic << quint32(fonts.size());
  for (const PartFont& f : fonts) {
    out << qint32(f.object) << f.file << qint32(f.index) << f.embeddable << quint32(f.glyphs.size());
    for (size_t c = 0; c < f.glyphs.size(); ++c) {
      out << quint32(f.glyphs[c]) << quint32(f.texts[c].size());
      for (char32_t ch : f.texts[c]) out << quint32(ch);
    }
  }
  file.close();
  return out.status() == QDataStream::Ok && file.error() == QFile::NoError;
}

std::vector<PartFont> readPartFonts(const QString& path) {
  std::vector<PartFont> fonts;
  const int fd = ::open(tp::pathBytes(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fonts;
  QFile file;
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return fonts;
  }
  QDataStream in(&file);
  quint32 magic = 0, count = 0;
  in >> magic >> count;
  if (magic != kMagic) return {};
  for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
    PartFont f;
    qint32 object = 0, index = 0;
    quint32 codes = 0;
    in >> object >> f.file >> index >> f.embeddable >> codes;
    if (codes > 0x10000) return {};
    f.object = object;
    f.index = index;
    f.glyphs.resize(codes);
    f.texts.resize(codes);
    for (quint32 c = 0; c < codes && in.status() == QDataStream::Ok; ++c) {
      quint32 glyph = 0, length = 0;
      in >> glyph >> length;
      if (length > 64) return {};
      f.glyphs[c] = glyph;
      for (quint32 k = 0; k < length; ++k) {
        quint32 ch = 0;
        in >> ch;
        f.texts[c] += char32_t(ch);
      }
    }
    fonts.push_back(std::move(f));
  }
  if (in.status() != QDataStream::Ok) return {};
  return fonts;
}

}  // namespace tp
