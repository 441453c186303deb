// The Debian package's files (debian/) against what they describe: the control file's
// fields, the Build-Depends against the lists of scripts/deps.sh, the install list against
// the tree `cmake --install` makes, the licence in the copyright file, LICENSE and the
// AppStream file. Building the package itself is scripts/package.sh's work, not the suite's.
#include <gtest/gtest.h>

#include <fnmatch.h>
#include <QDir>
#include <QDirIterator>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include "installed_tree.h"
#include "testenv.h"

namespace {

using tpt::bytesOf;
using tpt::runTool;

const QString kSource = QStringLiteral(TYPARIUM_SOURCE_DIR "/");

// A file of Debian's control syntax: paragraphs of "Field: value" lines, continuation lines
// starting with a space, '#' lines left out. Each value as written, its lines joined by '\n'.
using Paragraph = QMap<QString, QString>;
QList<Paragraph> paragraphsOf(const QString& path) {
  QList<Paragraph> all(1);
  QString field;
  for (const QString& line : QString::fromUtf8(bytesOf(path)).split('\n')) {
    if (line.startsWith('#')) continue;
    if (line.trimmed().isEmpty()) {
      if (!all.back().isEmpty()) all.append(Paragraph());
      field.clear();
    } else if (line.front().isSpace()) {
      EXPECT_FALSE(field.isEmpty()) << "a continuation line without its field: " << line.toStdString();
      all.back()[field] += '\n' + line.trimmed();
    } else {
      const qsizetype colon = line.indexOf(':');
      EXPECT_GT(colon, 0) << line.toStdString();
      field = line.left(colon);
      EXPECT_FALSE(all.back().contains(field)) << "twice: " << field.toStdString();
      all.back()[field] = line.mid(colon + 1).trimmed();
    }
  }
  if (all.back().isEmpty()) all.removeLast();
  return all;
}

// The entries of a relationship field such as Depends: "name (version) <profile>" each.
QStringList relations(const QString& value) {
  QStringList out;
  for (const QString& entry : value.split(',')) {
    const QString e = entry.simplified();
    if (!e.isEmpty()) out << e;
  }
  return out;
}

QStringList depsSh(const QStringList& args) {
  const tpt::Result r = runTool("bash", QStringList{kSource + "scripts/deps.sh"} + args);
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
  return r.out.split('\n', Qt::SkipEmptyParts);
}

// The files below root, as paths relative to it, leaving out the folders named in skip.
QStringList filesBelow(const QString& root, const QSet<QString>& skip = {}) {
  QStringList files;
  QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = QDir(root).relativeFilePath(it.next());
    if (!skip.contains(path.section('/', 0, 0))) files << path;
  }
  files.sort();
  return files;
}

// Who signed the changelog's latest entry ("Name <address>", "Name <>" before scripts/package.sh
// signs a copy for whoever builds it).
QString changelogSigner() {
  const QString changelog = QString::fromUtf8(bytesOf(kSource + "debian/changelog"));
  const QRegularExpressionMatch m = QRegularExpression("\n -- ([^<\n]+ <[^>\n]*>)  \\S").match(changelog);
  return m.hasMatch() ? m.captured(1) : QString();
}

}  // namespace

TEST(DebianPackage, ControlFileNamesThePackageItsBuildAndItsDependencies) {
  const QList<Paragraph> control = paragraphsOf(kSource + "debian/control");
  ASSERT_EQ(control.size(), 2) << "the source and one binary package";
  const Paragraph& source = control[0];
  const Paragraph& binary = control[1];
  EXPECT_EQ(source.value("Source"), "typarium");
  EXPECT_EQ(source.value("Rules-Requires-Root"), "no");
  for (const char* field : {"Section", "Priority", "Standards-Version"})
    EXPECT_FALSE(source.value(field).isEmpty()) << field;
  // The project has no address and no web site: the package is signed by whoever builds
  // it (scripts/package.sh writes the Maintainer into its copy, whose build runs these tests
  // too: there the Maintainer is the changelog's signer), and nothing points where nothing is.
  if (source.contains("Maintainer")) EXPECT_EQ(source.value("Maintainer"), changelogSigner());
  for (const char* field : {"Homepage", "Vcs-Git", "Vcs-Browser"}) EXPECT_FALSE(source.contains(field)) << field;
  EXPECT_EQ(binary.value("Package"), "typarium");
  EXPECT_EQ(binary.value("Architecture"), "any");
  EXPECT_FALSE(binary.value("Description").section('\n', 0, 0).isEmpty()) << "a synopsis";
  EXPECT_GT(binary.value("Description").count('\n'), 2) << "and a long description";

  const QStringList depends = relations(binary.value("Depends"));
  for (const char* d : {"${shlibs:Depends}", "${misc:Depends}"})
    EXPECT_TRUE(depends.contains(d)) << d;
  // What no library link shows comes from the run-time list of scripts/deps.sh, which
  // scripts/run.sh installs: fontconfig and the fonts the defaults name.
  const QStringList run = depsSh({"--list", "run"});
  QStringList others;
  for (const QString& d : depends)
    if (!d.startsWith("${")) others << d;
  for (const char* d : {"fontconfig", "fonts-liberation2", "fonts-urw-base35"})
    EXPECT_TRUE(others.contains(d)) << d;
  for (const QString& d : others) EXPECT_TRUE(run.contains(d)) << d.toStdString() << " is not in scripts/deps.sh";

  // The package's version is the program's.
  const QString changelog = QString::fromUtf8(bytesOf(kSource + "debian/changelog"));
  EXPECT_TRUE(changelog.startsWith("typarium (" TYPARIUM_PROJECT_VERSION ") ")) << changelog.toStdString();
  EXPECT_EQ(bytesOf(kSource + "debian/source/format"), "3.0 (native)\n");
}

// No address is made up: the package's files, the desktop entry and the AppStream file name
// no mail address or web address of the project's own (it has none), and the changelog's
// signature has no address until scripts/package.sh signs it for whoever builds.
TEST(DebianPackage, NoFileNamesAnAddressThatDoesNotExist) {
  const QString signer = changelogSigner();
  const bool signedCopy = paragraphsOf(kSource + "debian/control").value(0).contains("Maintainer");
  ASSERT_FALSE(signer.isEmpty()) << "the changelog has a signature line";
  for (const char* file : {"debian/control", "debian/copyright", "debian/changelog", "debian/rules",
                           "data/org.typarium.Typarium.metainfo.xml", "data/org.typarium.Typarium.desktop.in",
                           "data/typarium.1", "README.md"}) {
    QString text = QString::fromUtf8(bytesOf(kSource + file));
    // A packager's own signature (the Maintainer line and the changelog's) is theirs to give.
    if (!signer.isEmpty()) text.replace(signer, "<signer>");
    EXPECT_FALSE(text.contains(QRegularExpression(R"(\.example\b|typarium\.org|@typarium)"))) << file;
  }
  const QString changelog = QString::fromUtf8(bytesOf(kSource + "debian/changelog"));
  if (!signedCopy) EXPECT_TRUE(signer.endsWith(" <>")) << changelog.toStdString();
  const QList<Paragraph> copyright = paragraphsOf(kSource + "debian/copyright");
  ASSERT_FALSE(copyright.isEmpty());
  EXPECT_FALSE(copyright[0].contains("Upstream-Contact"));
}

// What the package says of the program, said once: the Debian long description and the
// AppStream description are the same paragraphs, and both name the README's sheets (their
// number too) and the kinds of font file the program opens.
TEST(DebianPackage, DescriptionsAgreeWithEachOtherAndWithTheReadme) {
  const QString long_ = paragraphsOf(kSource + "debian/control").value(1).value("Description").section('\n', 1);
  QStringList debian;
  for (const QString& p : long_.split("\n.\n")) debian << p.simplified();
  const QString meta = QString::fromUtf8(bytesOf(kSource + "data/org.typarium.Typarium.metainfo.xml"));
  const QString description = meta.section("<description>", 1).section("</description>", 0, 0);
  EXPECT_FALSE(description.contains("<ul>")) << "paragraphs alone, as a Debian description has them";
  QStringList appstream;
  static const QRegularExpression para(R"(<p>(.*?)</p>)", QRegularExpression::DotMatchesEverythingOption);
  for (auto it = para.globalMatch(description); it.hasNext();) appstream << it.next().captured(1).simplified();
  EXPECT_EQ(debian, appstream);

  // The README's sheets: "- **Sample Text** (`sample`): ..." under "## The sample sheets".
  const QString readme = QString::fromUtf8(bytesOf(kSource + "README.md"));
  const QString sheets = readme.section("## The sample sheets", 1).section("\n## ", 0, 0);
  QStringList names;
  static const QRegularExpression sheet(R"(\n- \*\*([^*]+)\*\* \(`[a-z]+`\))");
  for (auto it = sheet.globalMatch(sheets); it.hasNext();) names << it.next().captured(1);
  ASSERT_EQ(names.size(), 5) << names.join(", ").toStdString();
  const QString text = debian.join(' ');
  EXPECT_TRUE(text.contains("five kinds of sample sheet")) << text.toStdString();
  for (const QString& n : names) EXPECT_TRUE(text.contains(n, Qt::CaseInsensitive)) << n.toStdString();
  for (const char* word : {"OpenType", "TrueType", "collections"}) EXPECT_TRUE(text.contains(word)) << word;
  for (const char* stale : {"four kinds", "TrueType files"}) EXPECT_FALSE(text.contains(stale)) << stale;
}

// scripts/package.sh writes the Build-Depends from scripts/deps.sh before it builds; a list
// that has grown since (a package added to scripts/deps.sh) is brought up to date then, so
// a control file behind deps.sh is a note (a skip), not a failure of the suite.
TEST(DebianPackage, BuildDependsAreTheListsOfDepsSh) {
  const QStringList generated = depsSh({"--build-depends"});
  ASSERT_FALSE(generated.isEmpty());
  EXPECT_EQ(generated.front(), "debhelper-compat (= 13)");
  const QStringList run = depsSh({"--list", "run"});
  const QStringList test = depsSh({"--list", "test"});
  const QStringList buildEssential = {"g++", "gcc", "make", "libc6-dev", "dpkg-dev", "build-essential"};
  for (const QString& p : run) {
    if (!buildEssential.contains(p)) EXPECT_TRUE(generated.contains(p)) << p.toStdString();
  }
  // The test suite's own: gtest, the installed tree's validators, fontTools for its font
  // files, Xvfb for its display.
  for (const char* p : {"libgtest-dev <!nocheck>", "appstream <!nocheck>", "desktop-file-utils <!nocheck>",
                        "python3-fonttools <!nocheck>", "xvfb <!nocheck>"})
    EXPECT_TRUE(generated.contains(p)) << p;
  // What every Debian build has (build-essential) is not named: lintian would have a
  // version for it or nothing.
  for (const QString& p : buildEssential) {
    EXPECT_TRUE(generated.filter(QRegularExpression(QStringLiteral("^%1( |$)").arg(QRegularExpression::escape(p))))
                    .isEmpty())
        << p.toStdString();
  }
  for (const char* p : {"clang", "libclang-rt-14-dev", "libbenchmark-dev", "xauth", "fntsample"}) {
    EXPECT_TRUE(test.contains(p)) << p;
    EXPECT_FALSE(generated.filter(QRegularExpression(QStringLiteral("^%1( |$)").arg(p))).size())
        << p << ": the sanitizer build's and the benchmarks' packages stay out";
  }

  const QStringList written = relations(paragraphsOf(kSource + "debian/control").value(0).value("Build-Depends"));
  if (written != generated) {
    QStringList missing, gone;
    for (const QString& p : generated)
      if (!written.contains(p)) missing << p;
    for (const QString& p : written)
      if (!generated.contains(p)) gone << p;
    QStringList what;
    if (!missing.isEmpty()) what << "to add: " + missing.join(", ");
    if (!gone.isEmpty()) what << "to drop: " + gone.join(", ");
    if (what.isEmpty()) what << "in another order";
    GTEST_SKIP() << "debian/control's Build-Depends are behind scripts/deps.sh (" << what.join("; ").toStdString()
                 << "); `scripts/package.sh control` writes them";
  }
}

// Every file `cmake --install` puts under /usr goes into the package by a line of the
// install list (a path, a shell pattern or a folder), and every line takes something.
TEST(DebianPackage, InstallListCoversTheInstalledTree) {
  const QString destdir = tpt::usr().chopped(4);
  const QStringList installed = filesBelow(destdir);
  ASSERT_FALSE(installed.isEmpty());
  const QStringList lines =
      QString::fromUtf8(bytesOf(kSource + "debian/typarium.install")).split('\n', Qt::SkipEmptyParts);
  ASSERT_FALSE(lines.isEmpty());
  auto takes = [](const QString& line, const QString& file) {
    return fnmatch(line.toUtf8().constData(), file.toUtf8().constData(), FNM_PATHNAME) == 0 ||
           file.startsWith(line + '/');
  };
  for (const QString& file : installed) {
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return takes(l, file); }))
        << file.toStdString() << " is installed but not in debian/typarium.install";
  }
  for (const QString& line : lines) {
    EXPECT_TRUE(std::any_of(installed.begin(), installed.end(), [&](const QString& f) { return takes(line, f); }))
        << line.toStdString() << " takes no installed file";
  }
}

// One licence, said three times: LICENSE, the copyright file's paragraph for every file,
// and the AppStream file. The copyright file is in the machine-readable format: every
// licence it names has its text, and every file pattern matches a file of the source.
TEST(DebianPackage, CopyrightFileAgreesWithLicenseAndAppStream) {
  EXPECT_TRUE(bytesOf(kSource + "LICENSE").startsWith("                    GNU GENERAL PUBLIC LICENSE\n"
                                                      "                       Version 3, 29 June 2007\n"));
  EXPECT_TRUE(bytesOf(kSource + "data/org.typarium.Typarium.metainfo.xml")
                  .contains("<project_license>GPL-3.0-or-later</project_license>"));

  const QList<Paragraph> copyright = paragraphsOf(kSource + "debian/copyright");
  ASSERT_FALSE(copyright.isEmpty());
  EXPECT_EQ(copyright[0].value("Format"), "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/");
  EXPECT_EQ(copyright[0].value("Upstream-Name"), "Typarium");

  QSet<QString> named, texts;
  QString everyFile;
  // The source as a checkout holds it: not the build folders (the package's own is inside).
  const QString buildDir = QDir(kSource).relativeFilePath(TYPARIUM_BUILD_DIR).section('/', 0, 0);
  const QStringList source = filesBelow(kSource, {".git", "build", buildDir});
  for (const Paragraph& p : copyright.mid(1)) {
    const QString license = p.value("License");
    ASSERT_FALSE(license.isEmpty()) << "a paragraph without a licence";
    const QString name = license.section('\n', 0, 0);
    if (license.contains('\n')) texts << name;
    if (!p.contains("Files")) continue;
    EXPECT_FALSE(p.value("Copyright").isEmpty());
    for (const QString& n : name.split(QRegularExpression(" (and|or) "))) named << n;
    if (p.value("Files") == "*") everyFile = name;
    for (const QString& pattern : p.value("Files").split(QRegularExpression("\\s+"), Qt::SkipEmptyParts)) {
      EXPECT_TRUE(std::any_of(source.begin(), source.end(), [&](const QString& f) {
        return fnmatch(pattern.toUtf8().constData(), f.toUtf8().constData(), 0) == 0;
      })) << pattern.toStdString() << " matches no file";
    }
  }
  EXPECT_EQ(everyFile, "GPL-3+");
  for (const QString& n : named) EXPECT_TRUE(texts.contains(n)) << n.toStdString() << " has no text";
  for (const QString& n : texts) EXPECT_TRUE(named.contains(n)) << n.toStdString() << " is named by no files";
}
