#pragma once
// fontconfig's scan of the font folders, made so that no file in them can hold the program.
//
// fontconfig reads every file of a folder whose cache is out of date, and opens each with a
// plain open(): a named pipe there (`mkfifo ~/.local/share/fonts/evil.ttf`) holds that open
// until some program writes to the pipe, and with it the window or the command. So before a
// scan, each named pipe in a folder that will be scanned is opened here for reading and
// writing (which never waits): fontconfig's open then returns at once, FreeType finds no
// bytes in it, and the pipe is no font and never listed. The scan itself runs on a thread
// of its own under a time limit (20 s; TYPARIUM_FONT_SCAN_TIMEOUT sets other seconds), for
// what cannot be known beforehand (a file of a hung network folder). Each pipe, and a scan
// given up, is told through the reporter.
#include <QString>
#include <QStringList>
#include <functional>

typedef struct _FcConfig FcConfig;

namespace tp {

// Builds config's fonts (FcConfigBuildFonts) as above; the folders of `rescan` are read
// anew first, whatever their caches say. False when the time limit passed: the scan goes on
// on its thread, and config must not be used for fonts (it stays valid).
bool buildFontsGuarded(FcConfig* config, const QStringList& rescan = {});

// Reads the folders of `rescan` anew into fontconfig's caches, for the process's current
// configuration, as above. False when the time limit passed.
bool rescanFontFolders(const QStringList& rescan);

// What FcInitReinitialize does, as above: the configuration read again, its fonts built and
// made the process's current one. When the scan is given up, the current configuration
// stays (at the first load: one without fonts, so that nothing scans again). False then.
bool reloadFontconfig();

// Who is told of a named pipe left out and of a scan given up (one line, naming the file or
// folder). At first: standard error, "typarium: " and the line.
void setFontScanReporter(std::function<void(const QString&)> reporter);

}  // namespace tp
