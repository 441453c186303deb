#pragma once
// Installing one font file for good, shared by the Install button and the command line:
// the copy into the user's font folder, the value in the installed-fonts store, and the
// messages both tell the user.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace tp {

struct StoreValue;

// The store's value name of a font: its full name followed by " (True Type)".
QString fontValueName(const QString& fullName);
// Whether the store holds that value for a file that is still the one it installed, or
// fontconfig knows a font of that full name. A value whose file is gone or has changed
// does not count: installing the font again repairs it.
bool isFontInstalled(const QString& fullName);

// The user's font folder with a trailing '/', or empty when there is none to use.
QString installFontsFolder();

// Where a stored value's file stands: still the file that was installed, gone, or
// something else now (another font copied to that name, say). A value of a store that
// kept no identity counts as its file when the file is a font of that full name.
enum class StoredFile { Same, Missing, Changed };
StoredFile storedFileState(const QString& fontsFolder, const QString& fullName, const StoreValue& value);
// Whether the value's file is gone from the font folder (Missing above), asked without
// reading the file.
bool storedFileMissing(const QString& fontsFolder, const StoreValue& value);

enum class InstallOutcome { Installed, AlreadyInstalled, CopyFailed, RegisterFailed, StoreUnreadable };

struct InstallResult {
  InstallOutcome outcome = InstallOutcome::CopyFailed;
  QString fileName;    // the name the font has in the font folder (what the store records)
  QStringList withIt;  // the other faces of the file recorded with it (a collection's)
  QString reason;      // why it failed, naming the file: "cannot write /x/y.json: No space left on device"
};

// The full names of the faces of a font file, in index order (one for a single font).
QStringList fontFileFaceNames(const QString& path);

// Installs one font under the store's lock, so that installations and removals by other
// copies of the program at the same time lose nothing: unless the font counts as
// installed, copies sourcePath into fontsFolder (ending in '/') and records the file's
// name and identity under fullName. A file of the same name that holds the same bytes is
// used as it is; one that holds another font is kept, and the copy takes the first free
// name "name-2.ttf", "name-3.ttf", ... The other faces of the file (`otherFaces`, full
// names) are recorded under the same file as well, each one not installed yet: the copy
// brings them to the system too. Only faces that the system's font library reads from the
// copy are recorded; when it cannot read the face of fullName, nothing is installed. The
// copy is made in a hidden folder of the font folder (which fontconfig does not scan) and
// renamed into place once the store has recorded it as pending, and made a value once it
// is in place; so a killed run never leaves a font file the store does not know, nor a
// value whose file never came; what such a run left is settled by the next one. A copy
// that the store cannot record is removed again.
InstallResult installFontFile(const QString& sourcePath, const QString& fontsFolder, const QString& fullName,
                              const QStringList& otherFaces = {});

// Why a font was not installed when the system's font library reads no face of it that the
// store would record ("... cannot read this font").
QString unreadableFaceReason();

// Called between the store's recording of a copy and the copy's rename into place; empty
// but in tests, which stand for a run killed there.
std::function<void()>& installStepHook();

enum class UninstallOutcome { Removed, FileWasGone, FileKept, NotInstalled, StoreUnreadable, StoreNotWritten, RemoveFailed };

struct UninstallResult {
  UninstallOutcome outcome = UninstallOutcome::NotInstalled;
  QString path;        // the file in the font folder
  QStringList withIt;  // the other faces the store recorded under that file, removed too
  QString reason;  // for the failures
};

// Removes a font this program installed, under the store's lock: first its value (and
// those of the other faces recorded under the same file), then its file, and the file
// only when it is still the one that was installed.
UninstallResult uninstallFont(const QString& fullName, const QString& fontsFolder);

// The message of a store that cannot be read: names the file and the reason.
QString unreadableStoreMessage(const QString& reason);

// Whether two files hold the same bytes.
bool sameFileContents(const QString& a, const QString& b);

// The texts the user is told.
QString alreadyInstalledMessage(const QString& fullName);
QString unableToInstallMessage(const QString& fullName);
// The same with the reason on a line of its own (the Install button's warning).
QString unableToInstallMessage(const QString& fullName, const QString& reason);
QString noFontsFolderMessage();
QString installSummary(int installed);

// What an installation copied: a file in the font folder, and the faces (full names) it
// brought, which all count as installed: a collection's every face comes with its file.
struct InstalledFile {
  QString fileName;
  QStringList faces;
};
// The one summary of the Install button and of --install: the fonts (faces) installed,
// and the files they came in where that is a different count ("Installed 3 fonts from 2
// files"); "Installed 0 fonts" when nothing was.
QString installSummary(const std::vector<InstalledFile>& files);
// Each file that brought more than one face, with its faces ("pair.ttc: A, B"), a line
// each: what the summary's count is made of, in the user's terms.
QStringList installedCollections(const std::vector<InstalledFile>& files);

}  // namespace tp
