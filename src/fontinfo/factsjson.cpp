/*
 * Flattens one face's result into a QJsonObject: identity first, then names, OS/2 values,
 * embedding, metrics, character coverage, layout scripts and variation data. A result without
 * facts ends early with just its error, so the rest may dereference the facts freely. Values that
 * the face does not supply are mostly left out rather than written as zero or empty text, while
 * the lists are written even when empty. The input is read and not changed, and the label texts
 * come from the helpers declared with the facts.
 */
#include "fontinfo/factsjson.h"

namespace tp {

namespace {

// Pads to at least four hex digits and lets longer codes grow: 0x41 gives U+0041, 0x1F600 gives
// U+1F600.
QString hex(char32_t c) { return QStringLiteral("U+") + QStringLiteral("%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper(); }

QJsonArray strings(const QStringList& list) {
  QJsonArray a;
  for (const QString& s : list) a.append(s);
  return a;
}

}  // namespace

// The path argument counts only for a failed result; otherwise the path stored in the facts is
// reported, which may be the absolute form of what the caller typed.
QJsonObject factsToJson(const FaceResult& result, const QString& path) {
  QJsonObject o;
  o[QStringLiteral("file")] = result.facts ? result.facts->path : path;
  o[QStringLiteral("face")] = result.faceIndex;
  // Must stay ahead of the dereference below. Readers of the JSON can tell a failure by the
  // "error" key, which successful results do not have.
  if (!result.facts) {
    o[QStringLiteral("error")] = result.error;
    return o;
  }
  const FaceFacts& f = *result.facts;
  o[QStringLiteral("faces")] = f.faceCount;
  // A double holds whole byte counts exactly up to 2^53.
  o[QStringLiteral("size")] = double(f.fileSize);
  o[QStringLiteral("format")] = f.format;
  o[QStringLiteral("collection")] = f.collection;
  o[QStringLiteral("variable")] = f.variable;
  o[QStringLiteral("scalable")] = f.scalable;

  QJsonArray names;
  for (const NameFact& n : f.names) {
    QJsonObject r;
    r[QStringLiteral("id")] = n.nameId;
    r[QStringLiteral("name")] = nameIdLabel(n.nameId);
    // readOtherFormat marks names that come from no naming table with platform -1; for those the
    // three record numbers are omitted, not written as -1.
    if (n.platformId >= 0) {
      r[QStringLiteral("platform")] = n.platformId;
      r[QStringLiteral("encoding")] = n.encodingId;
      r[QStringLiteral("languageId")] = n.languageId;
    }
    if (!n.language.isEmpty()) r[QStringLiteral("language")] = n.language;
    // A record carries either its text or, when its encoding was not decoded, its length in bytes
    // under "undecoded", never both.
    if (n.undecoded)
      r[QStringLiteral("undecoded")] = n.byteLength;
    else
      r[QStringLiteral("text")] = n.text;
    names.append(r);
  }
  o[QStringLiteral("names")] = names;

  if (f.hasOs2) {
    QJsonObject os2;
    os2[QStringLiteral("version")] = f.os2Version;
    os2[QStringLiteral("weightClass")] = f.weightClass;
    os2[QStringLiteral("weight")] = weightClassName(f.weightClass);
    os2[QStringLiteral("widthClass")] = f.widthClass;
    os2[QStringLiteral("width")] = widthClassName(f.widthClass);
    QJsonArray panose;
    for (uint8_t p : f.panose) panose.append(int(p));
    os2[QStringLiteral("panose")] = panose;
    os2[QStringLiteral("vendor")] = f.vendorId;
    o[QStringLiteral("os2")] = os2;
  }
  QJsonObject embedding;
  // Stands outside the OS/2 test because readOtherFormat also fills fsType for fonts that are no
  // sfnt.
  embedding[QStringLiteral("fsType")] = int(f.fsType);
  embedding[QStringLiteral("text")] = embeddingText(f.fsType);
  embedding[QStringLiteral("allowed")] = embeddingAllowed(f.fsType);
  o[QStringLiteral("embedding")] = embedding;

  QJsonObject metrics;
  metrics[QStringLiteral("unitsPerEm")] = f.unitsPerEm;
  metrics[QStringLiteral("ascender")] = f.ascender;
  metrics[QStringLiteral("descender")] = f.descender;
  metrics[QStringLiteral("lineGap")] = f.lineGap;
  // These five come from the OS/2 table alone, whereas the three above may come from hhea or from
  // FreeType's own figures.
  if (f.hasOs2) {
    metrics[QStringLiteral("typoAscender")] = f.typoAscender;
    metrics[QStringLiteral("typoDescender")] = f.typoDescender;
    metrics[QStringLiteral("typoLineGap")] = f.typoLineGap;
    metrics[QStringLiteral("winAscent")] = f.winAscent;
    metrics[QStringLiteral("winDescent")] = f.winDescent;
  }
  // readFace copies these two from version 2 on; for older tables the keys are absent, so a
  // missing height is not mistaken for a height of 0.
  if (f.os2Version >= 2) {
    metrics[QStringLiteral("xHeight")] = f.xHeight;
    metrics[QStringLiteral("capHeight")] = f.capHeight;
  }
  o[QStringLiteral("metrics")] = metrics;

  o[QStringLiteral("glyphs")] = f.glyphCount;
  o[QStringLiteral("characters")] = f.characterCount;
  QJsonArray blocks;
  for (const BlockFact& b : f.blocks) {
    QJsonObject r;
    r[QStringLiteral("name")] = b.name;
    r[QStringLiteral("first")] = hex(b.first);
    r[QStringLiteral("last")] = hex(b.last);
    r[QStringLiteral("mapped")] = b.mapped;
    r[QStringLiteral("assigned")] = b.assigned;
    blocks.append(r);
  }
  o[QStringLiteral("blocks")] = blocks;
  o[QStringLiteral("languages")] = strings(f.languages);

  QJsonArray scripts;
  for (const ScriptFact& s : f.scripts) {
    QJsonObject r;
    r[QStringLiteral("table")] = s.table;
    r[QStringLiteral("script")] = s.script;
    r[QStringLiteral("languages")] = strings(s.languages);
    QJsonArray features;
    for (const FeatureFact& ft : s.features) {
      QJsonObject x;
      x[QStringLiteral("tag")] = ft.tag;
      // A feature that neither the font nor the registered list names keeps its tag alone.
      if (!ft.name.isEmpty()) x[QStringLiteral("name")] = ft.name;
      features.append(x);
    }
    r[QStringLiteral("features")] = features;
    scripts.append(r);
  }
  o[QStringLiteral("scripts")] = scripts;

  QJsonArray axes;
  for (const AxisFact& a : f.axes) {
    QJsonObject r;
    r[QStringLiteral("tag")] = a.tag;
    r[QStringLiteral("name")] = a.name;
    r[QStringLiteral("min")] = a.minimum;
    r[QStringLiteral("default")] = a.defaultValue;
    r[QStringLiteral("max")] = a.maximum;
    // Written only when true: a missing key means the axis may be shown.
    if (a.hidden) r[QStringLiteral("hidden")] = true;
    axes.append(r);
  }
  o[QStringLiteral("axes")] = axes;
  QJsonArray instances;
  for (const InstanceFact& in : f.instances) {
    QJsonObject r;
    r[QStringLiteral("name")] = in.name;
    if (!in.postScriptName.isEmpty()) r[QStringLiteral("postScriptName")] = in.postScriptName;
    QJsonArray c;
    // The values follow the order of the "axes" array; they carry no tags of their own, so both
    // arrays must keep their order.
    for (double v : in.coordinates) c.append(v);
    r[QStringLiteral("coordinates")] = c;
    instances.append(r);
  }
  o[QStringLiteral("instances")] = instances;
  o[QStringLiteral("tables")] = strings(f.tables);
  return o;
}

}  // namespace tp
