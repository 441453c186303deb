#pragma once
// A main window with the Preview/Install tab over real fontconfig, and font files made
// for the test: copies of DejaVu fonts renamed byte for byte, so that no font of the
// system has their names.
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>

#include "install/instmsg.h"
#include "mainform_fixture.h"
#include "platform/faces.h"
#include "platform/filecontrols.h"
#include "renamedfont.h"

inline const QString kDejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/");

// Copies a DejaVu file renamed to `name` (six letters).
inline void writeRenamedFont(const QString& source, const QByteArray& name, const QString& dest) {
  QFile in(kDejaVu + source);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  ASSERT_EQ(name.size(), 6);
  QFile out(dest);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
  out.write(tpt::renamedDejaVu(in.readAll(), name));
}

class InstallTabTest : public MainFormTest {
protected:
  std::unique_ptr<TfrmInstalling> installing;
  QString fontsFolder;

  void SetUp() override {
    MainFormTest::SetUp();
    fontsFolder = tpt::tempRoot() + "/data/fonts/";
    QDir(fontsFolder).removeRecursively();
    QDir().mkpath(fontsFolder);
    QFile::remove(tpt::tempRoot() + "/data/typarium/installed-fonts.json");
  }
  void TearDown() override {
    installing.reset();
    MainFormTest::TearDown();
    QDir(fontsFolder).removeRecursively();
    QDir().mkpath(fontsFolder);
    QFile::remove(tpt::tempRoot() + "/data/typarium/installed-fonts.json");
    tp::fontSource().refresh();
    tp::forgetFaces();
  }
  // The window over the real font system, with its install dialog.
  TfrmMain& startReal() {
    TfrmMain& f = start(tp::makeFontconfigSource());
    installing = std::make_unique<TfrmInstalling>();
    return f;
  }
  // A folder of renamed fonts; names are six letters each.
  QString fontFolder(const QString& folder, const QList<QPair<QString, QByteArray>>& files) {
    const QString dir = tpt::freshFolder(folder);
    const QStringList sources = {"DejaVuSans.ttf", "DejaVuSerif.ttf", "DejaVuSansMono.ttf",
                                 "DejaVuSans-Bold.ttf", "DejaVuSerif-Italic.ttf"};
    int i = 0;
    for (const auto& [file, name] : files) writeRenamedFont(sources[i++ % sources.size()], name, dir + file);
    return dir;
  }
  void openFolder(const QString& dir) {
    form->PageControl1->setActivePage(form->tabInstall);
    if (form->Dir1->Directory() + "/" == dir)
      form->Dir1Change();  // the same folder again, as if chosen anew
    else
      form->Dir1->setDirectory(dir);
  }
  QStringList items(tp::TListBox* l) const {
    QStringList out;
    for (int i = 0; i < l->Count(); ++i) out.append(l->Item(i));
    return out;
  }
  QStringList shownTexts() const {
    QStringList out;
    for (const auto& m : tpt::messages().shown) out.append(m.text);
    return out;
  }
};
