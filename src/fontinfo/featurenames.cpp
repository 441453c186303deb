// The registered names of OpenType's layout features, for the features a font does not
// name itself.
#include <QHash>

#include "fontinfo/fontfacts.h"

namespace tp {

// Gives the English name for a four-letter feature tag, or an empty string when none is known.
// readLayout calls it after the font's own label turned out empty, so a label in the font takes
// precedence. The comparison is case-sensitive: "kern" is found, "KERN" is not.
QString featureRegisteredName(const QString& tag) {
  // Built by the lambda at the first call and only read afterwards. C++ runs the initialisation of
  // a local static once even when several threads arrive together, so no lock is needed.
  static const QHash<QString, QString> names = [] {
    static const char* const table[][2] = {
        {"aalt", "Access All Alternates"}, {"abvf", "Above-base Forms"}, {"abvm", "Above-base Mark Positioning"},
        {"abvs", "Above-base Substitutions"}, {"afrc", "Alternative Fractions"}, {"akhn", "Akhand"},
        {"blwf", "Below-base Forms"}, {"blwm", "Below-base Mark Positioning"}, {"blws", "Below-base Substitutions"},
        {"c2pc", "Petite Capitals From Capitals"}, {"c2sc", "Small Capitals From Capitals"},
        {"calt", "Contextual Alternates"}, {"case", "Case-Sensitive Forms"}, {"ccmp", "Glyph Composition / Decomposition"},
        {"cfar", "Conjunct Form After Ro"}, {"chws", "Contextual Half-width Spacing"}, {"cjct", "Conjunct Forms"},
        {"clig", "Contextual Ligatures"}, {"cpct", "Centered CJK Punctuation"}, {"cpsp", "Capital Spacing"},
        {"cswh", "Contextual Swash"}, {"curs", "Cursive Positioning"}, {"dist", "Distances"},
        {"dlig", "Discretionary Ligatures"}, {"dnom", "Denominators"}, {"dtls", "Dotless Forms"},
        {"expt", "Expert Forms"}, {"falt", "Final Glyph on Line Alternates"}, {"fin2", "Terminal Forms #2"},
        {"fin3", "Terminal Forms #3"}, {"fina", "Terminal Forms"}, {"flac", "Flattened accent forms"},
        {"frac", "Fractions"}, {"fwid", "Full Widths"}, {"half", "Half Forms"}, {"haln", "Halant Forms"},
        {"halt", "Alternate Half Widths"}, {"hist", "Historical Forms"}, {"hkna", "Horizontal Kana Alternates"},
        {"hlig", "Historical Ligatures"}, {"hngl", "Hangul"}, {"hojo", "Hojo Kanji Forms"},
        {"hwid", "Half Widths"}, {"init", "Initial Forms"}, {"isol", "Isolated Forms"}, {"ital", "Italics"},
        {"jalt", "Justification Alternates"}, {"jp78", "JIS78 Forms"}, {"jp83", "JIS83 Forms"},
        {"jp90", "JIS90 Forms"}, {"jp04", "JIS2004 Forms"}, {"kern", "Kerning"}, {"lfbd", "Left Bounds"},
        {"liga", "Standard Ligatures"}, {"ljmo", "Leading Jamo Forms"}, {"lnum", "Lining Figures"},
        {"locl", "Localized Forms"}, {"ltra", "Left-to-right alternates"}, {"ltrm", "Left-to-right mirrored forms"},
        {"mark", "Mark Positioning"}, {"med2", "Medial Forms #2"}, {"medi", "Medial Forms"},
        {"mgrk", "Mathematical Greek"}, {"mkmk", "Mark to Mark Positioning"}, {"mset", "Mark Positioning via Substitution"},
        {"nalt", "Alternate Annotation Forms"}, {"nlck", "NLC Kanji Forms"}, {"nukt", "Nukta Forms"},
        {"numr", "Numerators"}, {"onum", "Oldstyle Figures"}, {"opbd", "Optical Bounds"}, {"ordn", "Ordinals"},
        {"ornm", "Ornaments"}, {"palt", "Proportional Alternate Widths"}, {"pcap", "Petite Capitals"},
        {"pkna", "Proportional Kana"}, {"pnum", "Proportional Figures"}, {"pref", "Pre-Base Forms"},
        {"pres", "Pre-base Substitutions"}, {"pstf", "Post-base Forms"}, {"psts", "Post-base Substitutions"},
        {"pwid", "Proportional Widths"}, {"qwid", "Quarter Widths"}, {"rand", "Randomize"},
        {"rclt", "Required Contextual Alternates"}, {"rkrf", "Rakar Forms"}, {"rlig", "Required Ligatures"},
        {"rphf", "Reph Forms"}, {"rtbd", "Right Bounds"}, {"rtla", "Right-to-left alternates"},
        {"rtlm", "Right-to-left mirrored forms"}, {"ruby", "Ruby Notation Forms"}, {"rvrn", "Required Variation Alternates"},
        {"salt", "Stylistic Alternates"}, {"sinf", "Scientific Inferiors"}, {"size", "Optical size"},
        {"smcp", "Small Capitals"}, {"smpl", "Simplified Forms"}, {"ssty", "Math script style alternates"},
        {"stch", "Stretching Glyph Decomposition"}, {"subs", "Subscript"}, {"sups", "Superscript"},
        {"swsh", "Swash"}, {"titl", "Titling"}, {"tjmo", "Trailing Jamo Forms"}, {"tnam", "Traditional Name Forms"},
        {"tnum", "Tabular Figures"}, {"trad", "Traditional Forms"}, {"twid", "Third Widths"}, {"unic", "Unicase"},
        {"valt", "Alternate Vertical Metrics"}, {"vatu", "Vattu Variants"}, {"vchw", "Vertical Contextual Half-width Spacing"},
        {"vert", "Vertical Writing"}, {"vhal", "Alternate Vertical Half Metrics"}, {"vjmo", "Vowel Jamo Forms"},
        {"vkna", "Vertical Kana Alternates"}, {"vkrn", "Vertical Kerning"}, {"vpal", "Proportional Alternate Vertical Metrics"},
        {"vrt2", "Vertical Alternates and Rotation"}, {"vrtr", "Vertical Alternates for Rotation"}, {"zero", "Slashed Zero"}};
    QHash<QString, QString> h;
    // Inserting a tag twice would replace the earlier name, so in the table the last row of a
    // repeated tag would win without notice; keep each tag to one row.
    for (const auto& row : table) h.insert(QString::fromLatin1(row[0]), QString::fromLatin1(row[1]));
    return h;
  }();
  // The fixed names go first, so a tag listed in the table is not tried against the numbered
  // patterns. A single search serves both the test and the value.
  if (const auto it = names.constFind(tag); it != names.constEnd()) return *it;
  // The numbered ones.
  bool ok = false;
  // Parses what follows the two letters as decimal, so the leading zero goes: "ss07" gives 7. For
  // "ssab", or a tag of two letters or fewer, ok becomes false and the result is not used.
  const int n = tag.mid(2).toInt(&ok);
  // The length test refuses shorter and longer forms that still parse, such as "ss7" or "ss007".
  if (ok && tag.size() == 4) {
    // "ss01" to "ss20" are the registered sets. "ss20" gives "Stylistic Set 20"; "ss00" and "ss21"
    // fail the range and end at the empty return.
    if (tag.startsWith(QLatin1String("ss")) && n >= 1 && n <= 20) return QStringLiteral("Stylistic Set %1").arg(n);
    // Two digits cannot exceed 99, so in practice the lower bound does the work: "cv01" gives
    // "Character Variant 1", "cv00" gives nothing.
    if (tag.startsWith(QLatin1String("cv")) && n >= 1 && n <= 99) return QStringLiteral("Character Variant %1").arg(n);
  }
  // Empty stands for unknown, not for an error. readLayout then keeps an empty name for the tag,
  // and factsToJson writes the feature without a "name" key.
  return {};
}

}  // namespace tp
