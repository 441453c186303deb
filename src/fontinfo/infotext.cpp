/*
 * Turns the facts of one face into titled sections of label and text rows, and those into plain
 * text. infoSections does the main work, appending sections in the order in which they are shown;
 * infoText flattens its result, and faceTitle separately picks a heading for the face. The
 * functions keep no state between calls. A result without facts takes an early way out in
 * infoSections, so the code after it can rely on them.
 */
#include "fontinfo/infotext.h"

#include <QFileInfo>
#include <QLocale>
#include <algorithm>

namespace tp {

namespace {

// The numbers from 0 to 3 are platform IDs of the sfnt name table; -1 lies outside them and marks
// a text from a font dictionary. Unlisted numbers stay visible, as in "platform 7".
QString platformName(int platform) {
  switch (platform) {
    case -1: return QStringLiteral("font dictionary");
    case 0: return QStringLiteral("Unicode");
    case 1: return QStringLiteral("Macintosh");
    case 2: return QStringLiteral("ISO");
    case 3: return QStringLiteral("Windows");
    default: return QStringLiteral("platform %1").arg(platform);
  }
}

// The C locale keeps the point as decimal sign, since these numbers stand in lists joined by
// commas: 87.5 would read as two values if written 87,5. Six significant digits are kept.
QString number(double v) { return QLocale::c().toString(v, 'g', 6); }

// Text for a line of the sheet: controls would draw as boxes or move the pen.
QString printable(QString s) {
  // Newlines stay because a licence text may have several lines; a tab becomes a blank. Each
  // control is replaced one for one, in the function's own copy of the string.
  for (QChar& c : s)
    if (c.unicode() < 32 && c != u'\n') c = u' ';
  return s;
}

}  // namespace

QString faceTitle(const FaceResult& r, const QString& path) {
  if (r.facts) {
    // Name ID 4 is the full name, 1 the family and 2 the style. simplified() also removes the
    // newlines that printable() keeps, and the blank left at the end when there is no style name.
    if (const QString full = bestName(*r.facts, 4); !full.isEmpty()) return printable(full).simplified();
    const QString family = bestName(*r.facts, 1);
    if (!family.isEmpty()) return printable(family + u' ' + bestName(*r.facts, 2)).simplified();
  }
  QString name = QFileInfo(path).fileName();
  // The number tells apart faces that share a file: face 0 of a file with three faces is "x.ttc
  // #0". Without facts the count is unknown, so a failed face 0 gets the bare file name.
  if (r.faceIndex > 0 || (r.facts && r.facts->faceCount > 1)) name += QStringLiteral(" #%1").arg(r.faceIndex);
  return name;
}

std::vector<InfoSection> infoSections(const FaceResult& r, const QString& path, int shown) {
  std::vector<InfoSection> out;
  // The user's locale groups the digits of the file size and the counts; axis values go through
  // number() instead.
  const QLocale locale;
  if (!r.facts) {
    out.push_back({QStringLiteral("File"),
                   {{QStringLiteral("Path"), path},
                    {QStringLiteral("Face"), QString::number(r.faceIndex)},
                    {QStringLiteral("Error"), r.error}}});
    return out;
  }
  const FaceFacts& f = *r.facts;
  InfoSection file{QStringLiteral("File"), {}};
  file.rows.push_back({QStringLiteral("Path"), f.path.isEmpty() ? path : f.path});
  file.rows.push_back({QStringLiteral("Format"), f.format + (f.variable ? QStringLiteral(", variable") : QString())});
  file.rows.push_back({QStringLiteral("Size"), QStringLiteral("%1 bytes").arg(locale.toString(f.fileSize))});
  file.rows.push_back({QStringLiteral("Face"),
                       f.collection ? QStringLiteral("%1 of the collection's %2 faces (numbered from 0)")
                                          .arg(f.faceIndex)
                                          .arg(f.faceCount)
                                    : QStringLiteral("%1 (the file's only face)").arg(f.faceIndex)});
  out.push_back(std::move(file));

  InfoSection names{QStringLiteral("Names"), {}};
  // A text that a font gives again on another platform in the same language (the
  // Macintosh and Windows copies of a licence) is one row, saying where each copy is.
  struct Merged {
    int nameId;
    QString languageBase, text;
    QStringList where;
  };
  std::vector<Merged> merged;
  for (const NameFact& n : f.names) {
    const QString text =
        n.undecoded ? QStringLiteral("(%1 bytes in encoding %2 of the platform, which this program does not read)")
                          .arg(n.byteLength)
                          .arg(n.encodingId)
                    : printable(n.text);
    // Copies are compared by the language's first part, so "en" from one platform and "en-US" from
    // another both give "en" and can share a row. The full tag is still shown in `where`.
    const QString base = n.language.section(u'-', 0, 0).toLower();
    const QString where = n.language.isEmpty() ? platformName(n.platformId)
                                               : n.language + QStringLiteral(", ") + platformName(n.platformId);
    auto same = std::find_if(merged.begin(), merged.end(), [&](const Merged& m) {
      return m.nameId == n.nameId && m.languageBase == base && m.text == text;
    });
    // The placeholder for an undecoded text tells just its length and encoding. Two equal
    // placeholders don't prove equal texts, so each keeps its own row.
    if (same != merged.end() && !n.undecoded)
      same->where << where;
    else
      merged.push_back({n.nameId, base, text, {where}});
  }
  // Rows follow the first appearance of each text in the font. The two-argument arg() fills both
  // places in one pass, so a "%1" inside a font's own text is not taken for a place to fill; the
  // same form is used below for feature, axis and instance names.
  for (const Merged& m : merged)
    names.rows.push_back({QStringLiteral("%1 (%2)").arg(nameIdLabel(m.nameId), m.where.join(QStringLiteral("; "))), m.text});
  if (names.rows.empty()) names.rows.push_back({QStringLiteral("Names"), QStringLiteral("none")});
  out.push_back(std::move(names));

  InfoSection classes{QStringLiteral("Classes and licence"), {}};
  if (f.hasOs2) {
    classes.rows.push_back(
        {QStringLiteral("Weight class"), QStringLiteral("%1 (%2)").arg(f.weightClass).arg(weightClassName(f.weightClass))});
    classes.rows.push_back(
        {QStringLiteral("Width class"), QStringLiteral("%1 (%2)").arg(f.widthClass).arg(widthClassName(f.widthClass))});
    QStringList panose;
    for (uint8_t p : f.panose) panose << QString::number(p);
    classes.rows.push_back({QStringLiteral("Panose"), panose.join(u' ')});
    classes.rows.push_back({QStringLiteral("Vendor ID"), f.vendorId.isEmpty() ? QStringLiteral("none") : f.vendorId});
  } else {
    classes.rows.push_back({QStringLiteral("OS/2 table"), QStringLiteral("none")});
  }
  // Shown with or without an OS/2 table. The value is padded to four hex digits: 8 becomes 0x0008.
  classes.rows.push_back({QStringLiteral("Embedding"),
                          QStringLiteral("%1 (fsType 0x%2)").arg(embeddingText(f.fsType)).arg(f.fsType, 4, 16, QLatin1Char('0'))});
  out.push_back(std::move(classes));

  InfoSection metrics{QStringLiteral("Metrics"), {}};
  metrics.rows.push_back({QStringLiteral("Units per em"), QString::number(f.unitsPerEm)});
  metrics.rows.push_back({QStringLiteral("Ascender, descender, line gap"),
                          QStringLiteral("%1, %2, %3").arg(f.ascender).arg(f.descender).arg(f.lineGap)});
  if (f.hasOs2) {
    metrics.rows.push_back({QStringLiteral("Typographic ascender, descender, line gap"),
                            QStringLiteral("%1, %2, %3").arg(f.typoAscender).arg(f.typoDescender).arg(f.typoLineGap)});
    metrics.rows.push_back({QStringLiteral("Windows ascent, descent"),
                            QStringLiteral("%1, %2").arg(f.winAscent).arg(f.winDescent)});
  }
  // Zero counts as a missing value, for this row and the cap height.
  metrics.rows.push_back({QStringLiteral("x-height"), f.xHeight ? QString::number(f.xHeight) : QStringLiteral("not given")});
  metrics.rows.push_back(
      {QStringLiteral("Cap height"), f.capHeight ? QString::number(f.capHeight) : QStringLiteral("not given")});
  out.push_back(std::move(metrics));

  InfoSection chars{QStringLiteral("Characters"), {}};
  chars.rows.push_back({QStringLiteral("Glyphs"), locale.toString(f.glyphCount)});
  chars.rows.push_back({QStringLiteral("Characters"), locale.toString(f.characterCount)});
  QStringList blocks;
  for (const BlockFact& b : f.blocks) blocks << QStringLiteral("%1 (%2 of %3)").arg(b.name).arg(b.mapped).arg(b.assigned);
  chars.rows.push_back({QStringLiteral("Unicode blocks"), blocks.isEmpty() ? QStringLiteral("none") : blocks.join(QStringLiteral(", "))});
  chars.rows.push_back({QStringLiteral("Languages (fontconfig)"),
                        f.languages.isEmpty() ? QStringLiteral("none") : f.languages.join(QStringLiteral(", "))});
  out.push_back(std::move(chars));

  InfoSection features{QStringLiteral("OpenType features"), {}};
  for (const ScriptFact& s : f.scripts) {
    QString label = s.table + u' ' + s.script;
    if (!s.languages.isEmpty()) {
      QStringList langs;
      // OpenType tags are padded with blanks to four characters; "VIT " is listed as "VIT".
      for (const QString& l : s.languages) langs << l.trimmed();
      label += QStringLiteral(" (%1)").arg(langs.join(QStringLiteral(", ")));
    }
    QStringList list;
    for (const FeatureFact& ft : s.features)
      list << (ft.name.isEmpty() ? ft.tag : QStringLiteral("%1 %2").arg(ft.tag, printable(ft.name)));
    features.rows.push_back({label, list.isEmpty() ? QStringLiteral("none") : list.join(QStringLiteral(", "))});
  }
  if (features.rows.empty()) features.rows.push_back({QStringLiteral("Features"), QStringLiteral("none")});
  out.push_back(std::move(features));

  if (!f.axes.empty() || !f.instances.empty()) {
    InfoSection vars{QStringLiteral("Variations"), {}};
    // The instance that is shown (or printed): named, with its place on the axes; the
    // default when the face itself is shown.
    if (shown >= 0 && !f.axes.empty()) {
      // The high 16 bits count instances from 1 and the list from 0. 0x30000 gives 3 - 1 = 2, the
      // third instance; a plain face index such as 0 gives -1, the default. A number past the end
      // of the list adds no row.
      const int instance = (shown >> 16) - 1;
      if (instance >= 0 && size_t(instance) < f.instances.size())
        vars.rows.push_back({QStringLiteral("Shown"),
                             QStringLiteral("instance %1").arg(printable(f.instances[size_t(instance)].name))});
      else if (instance < 0)
        vars.rows.push_back({QStringLiteral("Shown"), QStringLiteral("the default instance")});
    }
    for (const AxisFact& a : f.axes)
      vars.rows.push_back({QStringLiteral("Axis %1 %2").arg(a.tag, printable(a.name)),
                           QStringLiteral("%1 to %2, default %3%4")
                               .arg(number(a.minimum), number(a.maximum), number(a.defaultValue),
                                    a.hidden ? QStringLiteral(", hidden") : QString())});
    for (const InstanceFact& in : f.instances) {
      QStringList coords;
      // Coordinates pair with axes by position. One beyond the last axis is kept under "?" so that
      // the index never runs past f.axes.
      for (size_t k = 0; k < in.coordinates.size(); ++k)
        coords << QStringLiteral("%1 %2").arg(k < f.axes.size() ? f.axes[k].tag : QStringLiteral("?"),
                                             number(in.coordinates[k]));
      QString label = QStringLiteral("Instance %1").arg(printable(in.name));
      if (!in.postScriptName.isEmpty()) label += QStringLiteral(" (%1)").arg(printable(in.postScriptName));
      vars.rows.push_back({label, coords.join(QStringLiteral(", "))});
    }
    out.push_back(std::move(vars));
  }

  out.push_back({QStringLiteral("Tables"),
                 {{QStringLiteral("Tables"), f.tables.isEmpty() ? QStringLiteral("none (not an sfnt font)")
                                                                : f.tables.join(QStringLiteral(", "))}}});
  return out;
}

// A blank line separates sections, with none before the first. Newlines inside a row's text are
// passed through, so just the first line of such a text is indented.
QString infoText(const std::vector<InfoSection>& sections) {
  QString text;
  for (const InfoSection& s : sections) {
    if (!text.isEmpty()) text += u'\n';
    text += s.title + u'\n';
    for (const InfoRow& r : s.rows) text += QStringLiteral("  %1: %2\n").arg(r.label, r.text);
  }
  return text;
}

}  // namespace tp
