/*
 * Runs the --info command: arguments become font files or faces of installed families, and the
 * facts of those faces become one JSON array. infoCommandMain sets up the application object and
 * the streams, then leaves the work to runInfoCommand, which asks familyFaceFiles for the faces of
 * a family. The arguments are all resolved before a face is read, so a usage error leaves the
 * output empty. A face that can't be read does not stop the others; it changes the exit code.
 */
#include "fontinfo/infocli.h"

#include <fontconfig/fontconfig.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>
#include <algorithm>
#include <cstring>
#include <tuple>

#include "app/cmdline.h"
#include "fontinfo/factsjson.h"
#include "fontinfo/fontfacts.h"

std::vector<FamilyFaceFile> familyFaceFiles(const QString& family) {
  std::vector<FamilyFaceFile> out;
  if (family.isEmpty()) return out;
  FcPattern* pattern = FcPatternCreate();
  const QByteArray utf8 = family.toUtf8();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8.constData()));
  FcObjectSet* objects =
      FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_WIDTH, nullptr);
  FcFontSet* set = FcFontList(nullptr, pattern, objects);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  struct Found {
    FamilyFaceFile face;
    int width, slant, weight;
  };
  std::vector<Found> found;
  const QString folded = family.toCaseFolded();
  for (int i = 0; set && i < set->nfont; ++i) {
    FcPattern* p = set->fonts[i];
    bool same = false;
    FcChar8* s = nullptr;
    // fontconfig also lists names that differ in blanks; the font list does not.
    for (int n = 0; !same && FcPatternGetString(p, FC_FAMILY, n, &s) == FcResultMatch; ++n)
      same = s && QString::fromUtf8(reinterpret_cast<const char*>(s)).toCaseFolded() == folded;
    if (!same || FcPatternGetString(p, FC_FILE, 0, &s) != FcResultMatch || !s) continue;
    // The numbers stand when the pattern gives no plain number for a property: normal width 100,
    // upright 0 and regular 80 on fontconfig's scales.
    Found f{{QString::fromUtf8(reinterpret_cast<const char*>(s)), 0, {}}, 100, 0, 80};
    FcPatternGetInteger(p, FC_INDEX, 0, &f.face.index);
    if (FcPatternGetString(p, FC_STYLE, 0, &s) == FcResultMatch && s)
      f.face.style = QString::fromUtf8(reinterpret_cast<const char*>(s));
    FcPatternGetInteger(p, FC_WIDTH, 0, &f.width);
    FcPatternGetInteger(p, FC_SLANT, 0, &f.slant);
    FcPatternGetInteger(p, FC_WEIGHT, 0, &f.weight);
    found.push_back(f);
  }
  if (set) FcFontSetDestroy(set);
  // Normal width comes first, then upright, then nearness to regular. Medium (100) is 20 from
  // regular (80) and so precedes light (50), which is 30 away. Upright bold precedes regular
  // italic, as slant is compared before weight. Path and index settle ties.
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    auto key = [](const Found& f) {
      return std::make_tuple(std::abs(f.width - 100), f.slant, std::abs(f.weight - FC_WEIGHT_REGULAR), f.weight,
                             f.face.path, f.face.index);
    };
    return key(a) < key(b);
  });
  for (Found& f : found) {
    // A variable font's named instances share its file and face: one entry for them.
    const bool seen = std::any_of(out.begin(), out.end(), [&](const FamilyFaceFile& o) {
      // The low 16 bits are the face's number in its file, the high ones the instance: 0x20001 is
      // instance 2 of face 1. The first entry in sorted order stays, with its style.
      return o.path == f.face.path && (o.index & 0xFFFF) == (f.face.index & 0xFFFF);
    });
    if (!seen) {
      f.face.index &= 0xFFFF;
      out.push_back(f.face);
    }
  }
  return out;
}

bool isInfoCommand(int argc, char** argv) {
  return argc > 1 && std::strcmp(argv[1], "--info") == 0;
}

int infoCommandMain(int argc, char** argv) {
  QStringList args;
  for (int i = 2; i < argc; ++i) args.append(QString::fromLocal8Bit(argv[i]));
  // Qt gets the program name alone, so it takes no options out of the command's arguments. It
  // keeps references to both variables, which therefore have to outlive app.
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QCoreApplication app(qtArgc, qtArgv);
  QString json;
  QTextStream out(&json);
  QTextStream err(stderr);
  const int rc = runInfoCommand(args, out, err);
  out.flush();
  err.flush();
  writeStandardOutput(json.toUtf8());
  return finishStandardOutput(rc);
}

int runInfoCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
  struct Named {
    QString arg;
    QString path;
    int index = -1;  // -1: every face of the file
  };
  std::vector<Named> wanted;
  bool options = true;
  for (const QString& arg : args) {
    if (options && arg == QLatin1String("--")) {
      options = false;
      continue;
    }
    if (options && arg.startsWith(QLatin1String("--"))) {
      err << usageErrorText(QStringLiteral("unrecognized option '%1'").arg(arg)) << Qt::flush;
      return 2;
    }
    // A slash makes the argument a path even when nothing is there, so a mistyped path is reported
    // as a missing file. Without one, an existing file wins over a family of the same name.
    if (arg.contains(u'/') || QFileInfo(arg).isFile()) {
      if (!QFileInfo::exists(arg)) {
        err << usageErrorText(arg + QStringLiteral(": no such file")) << Qt::flush;
        return 2;
      }
      wanted.push_back({arg, QFileInfo(arg).absoluteFilePath(), -1});
      continue;
    }
    const std::vector<FamilyFaceFile> faces = familyFaceFiles(arg);
    if (faces.empty()) {
      err << usageErrorText(QStringLiteral("the system has no font named '%1'").arg(arg)) << Qt::flush;
      return 2;
    }
    for (const FamilyFaceFile& f : faces) wanted.push_back({arg, f.path, f.index});
  }
  if (wanted.empty()) {
    err << usageErrorText(QStringLiteral("no font named: name one or more faces or font files")) << Qt::flush;
    return 2;
  }
  QJsonArray faces;
  int rc = 0;
  for (const Named& w : wanted) {
    std::vector<tp::FaceResult> results;
    if (w.index < 0)
      results = tp::readFontFileFacts(w.path);
    else
      results.push_back(tp::readFontFileFaceFacts(w.path, w.index));
    for (const tp::FaceResult& r : results) {
      // A failed face still gets its entry in the array below.
      if (!r.facts) {
        err << "typarium: " << w.path;
        if (w.index >= 0 || results.size() > 1) err << " (face " << r.faceIndex << ")";
        err << ": " << r.error << Qt::endl;
        rc = 1;
      }
      faces.append(tp::factsToJson(r, w.path));
    }
  }
  out << QString::fromUtf8(QJsonDocument(faces).toJson(QJsonDocument::Indented));
  return rc;
}
