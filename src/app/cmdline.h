#pragma once
// The command line of a start with the window, and the two answers that need no window:
// --help and --version. Printing and installing from the command line are modes of their
// own subsystems; their first argument names them, and they are left to them here.
#include <QString>
#include <QStringList>
#include <optional>

class TfrmMain;

// --help or --version anywhere before a "--": the text on standard output, exit status 0.
// An option that is neither these nor one of Qt's: a usage error on standard error,
// exit status 2 (before any window, so without a display too). Nothing (the program goes
// on) for any other command line, and for the modes of printing and installing (--print,
// --install, --installed, --uninstall as the first argument), which answer their own
// arguments.
std::optional<int> runInfoOption(int argc, char** argv);

// The texts of --help and --version. The help ends with the files this copy uses.
QString helpText();
QString versionText();

// What a start with the window was asked for: at most one font file. Options are ended by
// "--"; a lone "-" is a file name. An unknown option, or a second file, is a usage error.
struct StartArguments {
  QString fontFile;    // empty: none
  QString error;       // the usage error, or empty
  int exitStatus = 0;  // 2 for a usage error
};
// `arguments` as QCoreApplication::arguments() gives them (Qt's own options taken out), the
// program's name first.
StartArguments parseStartArguments(const QStringList& arguments);

// The window's start without a display to open: nothing when the window can be shown (or
// the user chose Qt's platform with QT_QPA_PLATFORM); otherwise what to tell, on standard
// error, before Qt would end the program in its own words: that the display cannot be
// opened, with $DISPLAY and $WAYLAND_DISPLAY as found, and that --print needs none.
std::optional<QString> noDisplayMessage();
// The same message, told and the program ended (status 1) if Qt finds no way to a display
// after all while the application object is made; for the time of its making.
class NoDisplayGuard {
public:
  NoDisplayGuard();
  ~NoDisplayGuard();
};

// Standard output of the modes without a window. Every write is checked: a full disk or a
// closed pipe makes the mode fail, as --help does. False when the bytes could not be
// written; the first failure's reason is kept for finishStandardOutput.
bool writeStandardOutput(const QByteArray& bytes);
// The end of a mode: when a write of standard output failed, "typarium: write error: "
// and the reason on standard error, and status 1 (unless rc is worse); otherwise rc.
int finishStandardOutput(int rc);
// The reason a write failed ("No space left on device"), for the file named in a message.
QString writeErrorText(const QString& reason);

// A name (of a font, a face, a file) as every line of the modes without a window writes it:
// a backslash, a tab, a line break and the other control characters as in C (\\, \t, \n,
// \r, \ooo in octal), and so is a byte of a file name that is not UTF-8 (\377), so that a
// name is one line and one field whatever it holds.
QString escapedName(const QString& name);

// A usage error as every mode reports it on standard error: "typarium: " and what is
// wrong, then a line that points to --help.
QString usageErrorText(const QString& error);

// Reports the usage error of a start on standard error, in the usual form with a pointer to
// --help; returns its exit status. Returns nothing when there is no error.
std::optional<int> reportUsageError(const StartArguments& start);

// Why a file named on the command line cannot be shown as a font file (it is missing, not
// a regular file, unreadable, or yields no font names), or nothing when it can.
std::optional<QString> fontFileRefusal(const QString& path);

// Shows the font file of the command line on the Preview/Install tab (through
// TfrmMain::OpenFontFile, with the file's full path), or the refusal in a message box; the
// program goes on either way. A folder (or a link to one) is opened there itself. Nothing
// happens for an empty path.
void openFontFile(TfrmMain& form, const QString& path);

// The same, once the message loop runs, so that the main window is on the screen first.
void openFontFileWhenShown(const QString& path);
