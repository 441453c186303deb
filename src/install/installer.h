#pragma once
// Installing one font file for good, shared by the Install button and the command line:
// the copy into the user's font folder, the value in the installed-fonts store, and the
// messages both tell the user.
#include <QString>
#include <QStringList>

namespace tp {

// The store's value name of a font: its full name followed by " (True Type)".
QString fontValueName(const QString& fullName);
// Whether the store holds that value, or fontconfig knows a font of that full name.
bool isFontInstalled(const QString& fullName);

// The user's font folder with a trailing '/', or empty when there is none to use.
QString installFontsFolder();

enum class InstallOutcome { Installed, CopyFailed, RegisterFailed };

struct InstallResult {
  InstallOutcome outcome = InstallOutcome::CopyFailed;
  QString fileName;       // the name the font has in the font folder (what the store records)
  QStringList withIt;     // the other faces of the file recorded with it (a collection's)
};

// The full names of the faces of a font file, in index order (one for a single font).
QStringList fontFileFaceNames(const QString& path);

// Copies sourcePath into fontsFolder (ending in '/') and records fileName there under
// fullName. A file of the same name that holds the same bytes is used as it is; one that
// holds another font is kept, and the copy takes the first free name "name-2.ttf",
// "name-3.ttf", ... A copy that fails leaves no file behind.
// The other faces of the file (`otherFaces`, full names) are recorded under the same file
// as well, each one not installed yet: the copy brings them to the system too.
InstallResult installFontFile(const QString& sourcePath, const QString& fontsFolder, const QString& fullName,
                              const QStringList& otherFaces = {});

// Whether two files hold the same bytes.
bool sameFileContents(const QString& a, const QString& b);

// The texts the user is told.
QString alreadyInstalledMessage(const QString& fullName);
QString unableToInstallMessage(const QString& fullName);
QString noFontsFolderMessage();
QString installSummary(int installed);

}  // namespace tp
