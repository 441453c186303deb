/*
 * Answers the command line before a window exists and supplies the text and output helpers for
 * that. runInfoOption scans the raw argv first, for help, version and mistyped options;
 * parseStartArguments later sorts the list that Qt has left over into one font file or an error,
 * which reportUsageError prints. Around the making of the application object, noDisplayMessage
 * checks for a display beforehand and NoDisplayGuard catches Qt's fatal message during it. Output
 * goes through writeStandardOutput, which remembers the first failure in g_stdoutError, and
 * finishStandardOutput turns that into the exit status, so it has to be called last.
 */
#include "app/cmdline.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "install/namereader.h"
#include "platform/appdir.h"
#include "platform/dialogs.h"
#include "platform/pathbytes.h"
#include "platform/translations.h"

#ifndef TYPARIUM_VERSION
// Used when the build defines no version. A definition from the build must be a string literal
// too, since versionText joins it to its neighbours at compile time.
#define TYPARIUM_VERSION "3.0"
#endif

namespace {

// The first arguments that start the printing and installing modes; they read the rest.
bool isModeOfItsOwn(const char* arg) {
  // Whole words are compared, so "--print" matches and "--print=x" does not. The caller passes
  // argv[1] alone: after one of these, even --help is left to the mode itself.
  for (const char* mode : {"--print", "--info", "--install", "--installed", "--uninstall"})
    if (std::strcmp(arg, mode) == 0) return true;
  return false;
}

// Options that Qt's application object takes itself, with one dash or two.
const char kQtOptions[] =
    " platform platformpluginpath platformtheme plugin qwindowgeometry geometry qwindowicon icon qwindowtitle"
    " title reverse session display name visual ncols cmap im inputstyle nograb dograb sync style stylesheet"
    " widgetcount qmljsdebugger testability ";

// Expects a leading dash with at least one character after it. Dashes and any "=value" are cut off
// and the rest is looked up with a blank on both sides: "-style=Fusion" becomes " style " and is
// found, while "-sty" becomes " sty " and is not. That is why the list begins and ends with a
// blank and keeps single blanks between names.
bool isQtOption(const char* arg) {
  QByteArray name = QByteArray(arg).mid(arg[1] == '-' ? 2 : 1);
  if (const qsizetype eq = name.indexOf('='); eq >= 0) name.truncate(eq);
  return !name.isEmpty() && QByteArray(kQtOptions).contains(' ' + name + ' ');
}

void printUsageError(const QString& error) {
  std::fputs(usageErrorText(error).toUtf8().constData(), stderr);
}

int g_stdoutError = 0;  // errno of the first failed write of standard output

// The macro just marks the text for the translators; helpText looks it up at run time under the
// same context, "cmdline". The text ends with a heading because helpText appends the paths below
// it.
const char* const kUsage = QT_TRANSLATE_NOOP("cmdline",
    R"(Usage: typarium [FONTFILE]
  or:  typarium --print [OPTION]... FACE|FILE...
  or:  typarium --info FACE|FILE...
  or:  typarium --install FILE...
  or:  typarium --installed
  or:  typarium --uninstall NAME...
Look at fonts, print sample sheets of them and install new ones.

Without arguments, open the main window. With FONTFILE, a font file
(TrueType or OpenType .ttf/.otf, or a collection .ttc/.otc), also show its
folder on the Preview/Install tab, ready to preview and install it; a folder
given in its place is shown itself.

Printing without a window: --print prints sample sheets of the fonts named
by FACE (face names of the printer's font list, in any case; printed in list
order) and of every face of each font FILE, installed or not (after the
named faces, in argument order, each file's faces in their order), with the
texts and heading font of the settings file. An argument with a '/' in it,
or one that names an existing file, is a FILE; any other is a FACE (to name
a face that is also a file's name here, run from another folder); a FILE
that is missing or no readable font is a usage error. A file's face prints
its full name and its own glyphs; its bold and italic styles are the faces
of the same family among the files, or the face itself, labelled.
      --output FILE        write the sheets into the PDF file FILE (the
                             built-in PDF printer; default: the file chosen
                             in its setup); - is standard output, for a pipe
      --printer QUEUE      print on the CUPS queue QUEUE instead
      --images DIR         write every page as a PNG image instead, into DIR
                             (created when missing) as page-0001.png, ...,
                             on the PDF printer's paper, white; the pages of
                             an earlier run there are replaced only when
                             this one succeeds
      --resolution R       the PDF printer's pixels per inch: R, or XxY such
                             as 300x600 (across x down); default 600, and
                             150 for --images
      --sheets LIST        the sheets, comma-separated, of sample, chart,
                             full, paragraphs, unicode, info (Font
                             Information) and variable (Variable Font,
                             last); default sample
      --size N             the point size of the Sample Text sheet, a whole
                             number from 4 to 60; default 10
      --bold               print the bold style of each font
      --italic             print the italic style (with --bold: bold italic)
      --title TEXT         the title of the Sample Text sheet; default none
      --para-sizes LIST    the point sizes of the Text Paragraphs sheet, such
                             as 7.5,9,14; default 9,10,11,12,13,14
      --axes LIST          print every variable face at these axis values,
                             such as wght=650,wdth=80 (a face's other axes
                             where it has them; a face without axes as it is)
      --features LIST      print every face with these OpenType features
                             switched on, or off with a -, such as
                             smcp,onum,-liga
      --trace FILE         also write every drawing call of the printouts to
                             FILE, one line each; - is standard output
      --list               print the printer's font list instead, one font a
                             line: face name, type and styles, tab-separated;
                             with FACE or FILE arguments, those alone, a
                             file's faces by their full names
      --select CRITERIA    also print the fonts of the font list that meet
                             CRITERIA (with --list: list them), terms
                             separated by commas that one face of a font
                             meets together: name=TEXT (in any case, without
                             regard to accents), lang=TAG (vi, sr, zh-tw),
                             script=CODE (Cyrl, Arab), chars=TEXT, truetype,
                             cff, type1, bitmap, collection, variable, mono,
                             proportional, weight=CLASS|N|N-M (thin ... bold
                             ... black), upright, italic, oblique, embed,
                             noembed; a backslash keeps a comma; for example
                             --select 'lang=vi,mono'

What a font says of itself, as JSON:
      --info FACE|FILE...  every face of the named fonts (FACE a family of the
                             system, in any case; FILE a font file, each of
                             its faces): name records in every language,
                             file, format, OS/2 classes, embedding, metrics,
                             characters, Unicode blocks, languages, OpenType
                             features, variable axes, tables; a face that
                             cannot be read gets its "error" alone

Installing without a window:
      --install FILE...    install the font files FILE (every face of a
                             collection) into your font folder, as the
                             Install button does
      --installed          list the fonts that Typarium installed: full
                             name and file, separated by a tab; a backslash,
                             tab, newline or other control character in them
                             is written as in C (\\, \t, \n, \ooo); a
                             file gone from the font folder is told on
                             standard error
      --uninstall NAME...  remove fonts that Typarium installed, named by
                             their full names (in any case); the other faces
                             of a collection's file go with it

      --help               display this help and exit
      --version            output version information and exit

Progress and results go to standard output, messages and warnings to
standard error.

Exit status:
 0  if OK,
 1  if a print job or an installation failed, or the output could not be
    written (a message says why),
 2  for a usage error (then nothing is printed, installed or removed).

Files of this copy:
)");

}  // namespace

// Needs an application object, from which the program's folder is known; runInfoOption makes one
// when there is none. The paths are worked out at each call, so they follow the current
// environment.
QString helpText() {
  const QString program = tp::programFolder();
  const QString data = tp::xdgBaseFolder("XDG_DATA_HOME", ".local/share");
  QString text = QCoreApplication::translate("cmdline", kUsage);
  text += QStringLiteral("  settings  %1\n")
              .arg(tp::settingsFolder(program, QStringLiteral("TYPARIUM.INI"), false) + "TYPARIUM.INI");
  text += QStringLiteral("  help      %1\n").arg(tp::helpFilePath(program, QStringLiteral("TYPARIUM.HLP")));
  // Without a data folder there is no font folder to name, and the line is left out rather than
  // shown as "/fonts/".
  if (!data.isEmpty()) text += QStringLiteral("  fonts     %1/fonts/\n").arg(data);
  text += '\n' + QCoreApplication::translate("cmdline", "Full documentation: man typarium, or Help > Using Typarium in the window.") + '\n';
  return text;
}

QString versionText() {
  return QStringLiteral("typarium (Typarium) " TYPARIUM_VERSION
                        "\n"
                        "Copyright (C) 2026 The Typarium developers.\n");
}

// The first argument that decides wins, from left to right: "--help --bogus" prints the help and
// gives 0, "--bogus --help" reports the error and gives 2. File names, Qt's options and the
// separate values of those options are passed over. An empty result tells main to go on.
std::optional<int> runInfoOption(int argc, char** argv) {
  if (argc < 2 || isModeOfItsOwn(argv[1])) return std::nullopt;
  for (int i = 1; i < argc; ++i) {
    const bool help = std::strcmp(argv[i], "--help") == 0;
    const bool version = std::strcmp(argv[i], "--version") == 0;
    if (std::strcmp(argv[i], "--") == 0) break;
    if (!help && !version) {
      // Told here, so that a mistyped option needs no display to be told.
      if (argv[i][0] == '-' && argv[i][1] != '\0' && !isQtOption(argv[i])) {
        // A lone "-" does not get here, because the test above asks for a second character; it
        // counts as a file name.
        const bool isLong = argv[i][1] == '-';
        printUsageError(QStringLiteral("%1 option '%2'")
                            .arg(isLong ? "unrecognized" : "invalid", QString::fromLocal8Bit(argv[i])));
        return 2;
      }
      continue;
    }
    // The program's folder is known from the application object; a plain one will do.
    int coreArgc = 1;
    // Qt keeps a reference to the argument count, so coreArgc is declared before the object and
    // outlives it. A count of 1 shows Qt the program name alone. An application object that
    // already exists is used as it is, since a process may have just one.
    std::optional<QCoreApplication> core;
    if (!QCoreApplication::instance()) core.emplace(coreArgc, argv);
    // The version text holds nothing to translate, so the translations are loaded for the help
    // alone.
    if (help) tp::loadTranslations();
    writeStandardOutput((help ? helpText() : versionText()).toUtf8());
    // Gives 0, or 1 when the text could not be written, for example to a full disk.
    return finishStandardOutput(0);
  }
  return std::nullopt;
}

StartArguments parseStartArguments(const QStringList& arguments) {
  StartArguments start;
  bool options = true;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& arg = arguments[i];
    // Just the first "--" ends the options. A second one comes by with options already false and
    // is taken as a file name, as is "-x" after it.
    if (options && arg == QLatin1String("--")) {
      options = false;
      continue;
    }
    if (options && arg.startsWith('-') && arg != QLatin1String("-")) {
      start.error = arg.startsWith(QLatin1String("--")) ? QStringLiteral("unrecognized option '%1'").arg(arg)
                                                        : QStringLiteral("invalid option '%1'").arg(arg);
    } else if (arg.isEmpty()) {
      // An empty name has to be refused here, because an empty fontFile means that no file was
      // given.
      start.error = QStringLiteral("empty file name");
    } else if (!start.fontFile.isEmpty()) {
      // Both names go into one arg() call, which fills the places in a single pass; with two
      // chained calls, a "%1" or "%2" inside a file name could be replaced as well.
      start.error =
          QStringLiteral("only one font file can be opened, but '%1' follows '%2'").arg(arg, start.fontFile);
    } else {
      start.fontFile = arg;
      continue;
    }
    start.exitStatus = 2;
    // Cleared after the message has been built from it, so that a caller never finds a file beside
    // an error.
    start.fontFile.clear();
    return start;
  }
  return start;
}

namespace {

// What the environment says of the displays, as the user would look it up.
QString displayVariables(bool xReachable) {
  // A variable set to nothing is told as not set. With DISPLAY=:0 and no server the whole reads
  // "DISPLAY=:0 cannot be reached, WAYLAND_DISPLAY is not set". The Wayland display is never
  // called unreachable, because nothing here tries it.
  auto describe = [](const char* name, bool unreachable) {
    const QByteArray value = qgetenv(name);
    if (value.isEmpty()) return QStringLiteral("%1 is not set").arg(QLatin1String(name));
    return QStringLiteral("%1=%2%3")
        .arg(QLatin1String(name), QString::fromLocal8Bit(value),
             unreachable ? QStringLiteral(" cannot be reached") : QString());
  };
  return describe("DISPLAY", !xReachable) + QStringLiteral(", ") + describe("WAYLAND_DISPLAY", false);
}

QString noDisplayText(bool xReachable) {
  return QStringLiteral("typarium: cannot open the display (%1)\n"
                        "typarium: the window needs one; typarium --print prints without a display\n")
      .arg(displayVariables(xReachable));
}

// Whether an X server answers at $DISPLAY.
bool xDisplayAnswers() {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) return false;
  int screen = 0;
  // A null name makes xcb read $DISPLAY itself. A failed connection still comes back as an object,
  // so the outcome has to be asked for with xcb_connection_has_error, and the object must be
  // released in both cases.
  xcb_connection_t* c = xcb_connect(nullptr, &screen);
  const bool ok = c && xcb_connection_has_error(c) == 0;
  if (c) xcb_disconnect(c);
  return ok;
}

// The handler that was active before the guard; messages that are not about a missing platform are
// passed on to it.
QtMessageHandler g_handlerBeforeGuard = nullptr;
void noDisplayHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  // Qt's last word when no platform can be set up: ours instead, and no abort.
  if (type == QtFatalMsg && message.contains(QLatin1String("platform plugin"))) {
    // The X server is asked again here, since noDisplayMessage skips that question when a platform
    // or a Wayland display is set. An X server that does answer is then not reported as
    // unreachable.
    std::fputs(noDisplayText(xDisplayAnswers()).toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    // Returning from a fatal message would let Qt abort. _Exit also skips destructors and exit
    // handlers, which would otherwise run with the application object half made; it need not flush
    // streams, hence the fflush before it.
    std::_Exit(1);
  }
  if (g_handlerBeforeGuard) g_handlerBeforeGuard(type, context, message);
}

}  // namespace

std::optional<QString> noDisplayMessage() {
  // A platform the user chose is Qt's to open (offscreen, a Wayland one ...), as is a
  // Wayland display; the guard below speaks if that fails.
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    return std::nullopt;
  if (xDisplayAnswers()) return std::nullopt;
  // Only an X display is left to consider at this point, and it has just failed, so false is the
  // true state of it.
  return noDisplayText(false);
}

// One guard at a time: there is a single place for the earlier handler, and a second guard would
// store noDisplayHandler there, which would then call itself without end.
NoDisplayGuard::NoDisplayGuard() {
  g_handlerBeforeGuard = qInstallMessageHandler(noDisplayHandler);
}

NoDisplayGuard::~NoDisplayGuard() {
  // The earlier handler goes back in before the saved pointer is cleared, so messages are not lost
  // in between.
  qInstallMessageHandler(g_handlerBeforeGuard);
  g_handlerBeforeGuard = nullptr;
}

bool writeStandardOutput(const QByteArray& bytes) {
  // Cleared so that an error left by some earlier call is not reported as the reason for this one.
  errno = 0;
  const bool written =
      std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size());
  // The flush stands first so that it runs even after a short write, and it brings a full disk or
  // closed pipe to light now instead of at exit. The stream's error mark stays set, so later calls
  // report failure too.
  const bool ok = std::fflush(stdout) == 0 && written && !std::ferror(stdout);
  // The first reason is kept, as later failures may just follow from it. EIO stands in when the
  // library left no reason, because 0 would mean that nothing failed.
  if (!ok && !g_stdoutError) g_stdoutError = errno ? errno : EIO;
  return ok;
}

int finishStandardOutput(int rc) {
  // Catches what was put on stdout without writeStandardOutput and is still in the buffer.
  if (std::fflush(stdout) != 0 && !g_stdoutError) g_stdoutError = errno ? errno : EIO;
  if (!g_stdoutError) return rc;
  std::fputs(writeErrorText(QString::fromLocal8Bit(std::strerror(g_stdoutError))).toUtf8().constData(),
             stderr);
  // A failed write turns 0 into 1, while a status of 2 stays 2.
  return std::max(rc, 1);
}

QString writeErrorText(const QString& reason) {
  return QStringLiteral("typarium: write error: %1\n").arg(reason);
}

// Goes through the text by UTF-16 units and copies whatever needs no escape. Backslashes are
// doubled, so a reader can tell a real tab, written \t, from a name that holds a backslash and a
// "t", written \\t.
QString escapedName(const QString& text) {
  QString escaped;
  escaped.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    const char16_t u = c.unicode();
    // A low surrogate from DC80 to DCFF with no high one before it stands for a raw byte: DCFF
    // less DC00 is 255, written \377. The look back is needed because the same unit can be half of
    // a real character: U+1F4FF is D83D DCFF and must be copied unchanged.
    const bool rawByte = u >= 0xDC80 && u <= 0xDCFF && !(i > 0 && text.at(i - 1).isHighSurrogate());
    switch (u) {
      case '\\': escaped += QLatin1String("\\\\"); break;
      case '\t': escaped += QLatin1String("\\t"); break;
      case '\n': escaped += QLatin1String("\\n"); break;
      case '\r': escaped += QLatin1String("\\r"); break;
      default:
        // Three octal digits, filled with zeros, keep a digit that follows in the name apart from
        // the escape: the escape character 0x1b becomes \033, and 0x7f becomes \177.
        if (u < 0x20 || u == 0x7f)
          escaped += QStringLiteral("\\%1").arg(uint(u), 3, 8, QLatin1Char('0'));
        else if (rawByte)
          escaped += QStringLiteral("\\%1").arg(uint(u - 0xDC00), 3, 8, QLatin1Char('0'));
        else
          escaped += c;
    }
  }
  return escaped;
}

QString usageErrorText(const QString& error) {
  return QStringLiteral("typarium: %1\nTry 'typarium --help' for more information.\n").arg(error);
}

// Prints nothing when error is empty. Otherwise the status comes from parseStartArguments, which
// sets 2 along with the error.
std::optional<int> reportUsageError(const StartArguments& start) {
  if (start.error.isEmpty()) return std::nullopt;
  printUsageError(start.error);
  return start.exitStatus;
}

// Turns the result of examineFontFile into a sentence for the user. Folders are handled by
// openFontFile before it calls this, so there a path that is not a regular file is something like
// a pipe or a device.
std::optional<QString> fontFileRefusal(const QString& path) {
  const QString shown = QFileInfo(path).absoluteFilePath();
  const tp::FileResult r = tp::examineFontFile(tp::pathBytes(path).toStdString());
  const QString why = QString::fromLocal8Bit(std::strerror(r.sysError));
  switch (r.status) {
    case tp::FileStatus::CannotOpen:
      // ENOTDIR means that a part of the path before the last is no folder, as in "a.ttf/b.ttf";
      // to the user that file is missing just the same.
      if (r.sysError == ENOENT || r.sysError == ENOTDIR)
        return QStringLiteral("The file %1 does not exist.").arg(shown);
      return QStringLiteral("The file %1 cannot be opened: %2.").arg(shown, why);
    case tp::FileStatus::NotRegularFile:
      return QStringLiteral("%1 is not a font file.").arg(shown);
    case tp::FileStatus::ReadError:
      return QStringLiteral("The file %1 cannot be read: %2.").arg(shown, why);
    case tp::FileStatus::Examined:
      // The file could be read but gave no font names, so there is no system error to quote.
      if (!r.names) return QStringLiteral("%1 is not a TrueType font file.").arg(shown);
      return std::nullopt;
  }
  // A status that none of the cases names counts as no refusal.
  return std::nullopt;
}
