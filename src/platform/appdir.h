#pragma once
#include <QString>

namespace tp {

// The program file's folder, with a trailing '/'. Tests point it at a folder of their own.
QString programFolder();
void setProgramFolderForTesting(const QString& folder);  // empty: the real one again

// Folder with a trailing '/' that holds the settings file: the program folder when the
// file is there or the folder can be written, otherwise $XDG_CONFIG_HOME/typarium/.
QString settingsFolder(const QString& programFolder, const QString& fileName);

}  // namespace tp
