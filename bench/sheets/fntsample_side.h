#pragma once
// The other side of the chart benchmark: fntsample, run once per font as a user would
// script it, over the same fonts and the same codes.
#include <fontconfig/fontconfig.h>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace bench {

struct FontFile {
  QString face;
  QString path;
  int index = 0;
};

// The file that fontconfig gives for a face name's regular style; empty when fontconfig
// only substitutes another family for it.
inline FontFile fileOf(const QString& face) {
  FontFile out{face, {}, 0};
  FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(face.toUtf8().constData()));
  if (!p) return out;
  FcConfigSubstitute(nullptr, p, FcMatchPattern);
  FcDefaultSubstitute(p);
  FcResult r;
  FcPattern* m = FcFontMatch(nullptr, p, &r);
  FcPatternDestroy(p);
  if (!m) return out;
  FcChar8* family = nullptr;
  FcChar8* file = nullptr;
  int index = 0;
  if (FcPatternGetString(m, FC_FAMILY, 0, &family) == FcResultMatch &&
      QString::fromUtf8(reinterpret_cast<const char*>(family)).compare(face, Qt::CaseInsensitive) == 0 &&
      FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch) {
    out.path = QString::fromUtf8(reinterpret_cast<const char*>(file));
    FcPatternGetInteger(m, FC_INDEX, 0, &index);
    out.index = index;
  }
  FcPatternDestroy(m);
  return out;
}

struct SideResult {
  double seconds = 0;
  qint64 bytes = 0;
  int failures = 0;
};

// One fntsample process per font, codes 32 to 255, each into its own PDF.
inline SideResult runFntsample(const std::vector<FontFile>& fonts, const QString& outDir) {
  SideResult r;
  QElapsedTimer t;
  t.start();
  for (size_t i = 0; i < fonts.size(); ++i) {
    const QString out = outDir + QStringLiteral("/fntsample-%1.pdf").arg(i);
    QProcess p;
    p.start(QStringLiteral("fntsample"),
            {QStringLiteral("-f"), fonts[i].path, QStringLiteral("-n"), QString::number(fonts[i].index),
             QStringLiteral("-o"), out, QStringLiteral("-i"), QStringLiteral("32-255")});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
      ++r.failures;
  }
  r.seconds = t.elapsed() / 1000.0;
  for (size_t i = 0; i < fonts.size(); ++i)
    r.bytes += QFileInfo(outDir + QStringLiteral("/fntsample-%1.pdf").arg(i)).size();
  return r;
}

}  // namespace bench
