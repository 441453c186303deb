// typarium --info: the facts as JSON, a face that cannot be read as its error alone, and
// usage errors with nothing on standard output.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTextStream>

#include "fontbuilder.h"
#include "fontinfo/infocli.h"
#include "testenv.h"

namespace {

// Runs the info command and checks its exit code, its JSON and its error output together. Most
// tests call runInfoCommand in the process through info(), which collects both outputs as strings;
// the last starts the built program to check the same path from its command line. The exit code is
// 0 when every face was read, 1 when a face failed but the rest are still given, and 2 for a usage
// error.
struct InfoRun {
  int rc;
  QString out, err;
  // Parses the output anew on each call. Output that is not a JSON array gives an empty array, so
  // the size checks fail before an element is used.
  QJsonArray faces() const { return QJsonDocument::fromJson(out.toUtf8()).array(); }
};

InfoRun info(const QStringList& args) {
  InfoRun r;
  // The streams write into r's own strings, so r has to outlive them, and both are flushed before
  // it is returned.
  QTextStream out(&r.out), err(&r.err);
  r.rc = runInfoCommand(args, out, err);
  out.flush();
  err.flush();
  return r;
}

QString writeFile(const QString& name, const fixture::Bytes& bytes) {
  const QString path = tpt::freshFolder("info-files") + name;
  QFile f(path);
  // An ASSERT cannot be used here, as it returns without a value and this function returns a path.
  // The file is closed on return, so its bytes are on disk before a caller reads it.
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
  return path;
}

TEST(InfoCommand, FacesAsJson) {
  const InfoRun file = info({QStringLiteral(TYPARIUM_INFO_FONT)});
  EXPECT_EQ(file.rc, 0) << file.err.toStdString();
  EXPECT_TRUE(file.err.isEmpty());
  ASSERT_EQ(file.faces().size(), 1);
  const QJsonObject face = file.faces()[0].toObject();
  EXPECT_EQ(face["file"].toString(), QStringLiteral(TYPARIUM_INFO_FONT));
  EXPECT_EQ(face["format"].toString(), "TrueType");
  EXPECT_TRUE(face["variable"].toBool());
  EXPECT_EQ(face["embedding"].toObject()["text"].toString(), "Preview and print embedding");
  EXPECT_EQ(face["axes"].toArray()[0].toObject()["tag"].toString(), "wght");
  EXPECT_FALSE(face.contains("error"));

  // A family of the system: each of its faces, regular first.
  const InfoRun family = info({QStringLiteral("dejavu sans mono")});
  EXPECT_EQ(family.rc, 0);
  // The family was asked for in lower case, so its name is matched without regard to case.
  ASSERT_EQ(family.faces().size(), 4);
  EXPECT_TRUE(family.faces()[0].toObject()["file"].toString().endsWith("DejaVuSansMono.ttf"));

  // A collection: every face, each with its index.
  const InfoRun pair = info({QStringLiteral(TYPARIUM_FONT_FILES "pair.ttc")});
  ASSERT_EQ(pair.faces().size(), 2);
  EXPECT_EQ(pair.faces()[1].toObject()["face"].toInt(), 1);
  EXPECT_TRUE(pair.faces()[1].toObject()["collection"].toBool());
}

TEST(InfoCommand, AFaceThatCannotBeReadIsItsErrorAlone) {
  fixture::Font f;
  f.records = {fixture::msFamily(u"Tpbad"), fixture::msFull(u"Tpbad Regular")};
  f.records[1].offset = 0x5000;
  const QString bad = writeFile("bad.ttf", fixture::build(f));
  // The bad file comes first, to show that the good one after it is still read and printed.
  const InfoRun r = info({bad, QStringLiteral(TYPARIUM_INFO_FONT)});
  EXPECT_EQ(r.rc, 1);
  ASSERT_EQ(r.faces().size(), 2);
  const QJsonObject face = r.faces()[0].toObject();
  // QJsonObject gives its keys sorted, so this compares the full set: a single fact beside the
  // error would fail it.
  EXPECT_EQ(face.keys(), QStringList({"error", "face", "file"}));
  EXPECT_EQ(face["error"].toString(), "name record 1 (name ID 4) lies outside the naming table");
  // Compared whole and not by a part, so the good file may add nothing to the error output.
  EXPECT_EQ(r.err, "typarium: " + bad + ": name record 1 (name ID 4) lies outside the naming table\n");
  EXPECT_TRUE(r.faces()[1].toObject().contains("names"));
}

TEST(InfoCommand, UsageErrors) {
  struct Case {
    QStringList args;
    QString error;
  };
  const Case cases[] = {
      {{}, "no font named"},
      {{"No Such Family Anywhere"}, "the system has no font named 'No Such Family Anywhere'"},
      {{"./missing.ttf"}, "./missing.ttf: no such file"},
      {{"--frobnicate"}, "unrecognized option '--frobnicate'"},
  };
  for (const Case& c : cases) {
    const InfoRun r = info(c.args);
    // 2 sets a wrong call apart from a face that failed to read, which gives 1 and still prints
    // JSON.
    EXPECT_EQ(r.rc, 2);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.contains(c.error)) << r.err.toStdString();
  }
}

TEST(InfoCommand, TheProgram) {
  QProcess p;
  p.start(QStringLiteral(TYPARIUM_PROGRAM), {"--info", QStringLiteral(TYPARIUM_FONT_FILES "cff.otf")});
  // Waits up to 30 seconds; the exit code and the full output are there only once the program has
  // ended.
  ASSERT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  const QJsonArray faces = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
  ASSERT_EQ(faces.size(), 1);
  EXPECT_EQ(faces[0].toObject()["format"].toString(), "OpenType (CFF)");
}

}  // namespace
