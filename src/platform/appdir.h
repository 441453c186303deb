#pragma once
#include <QString>
#include <optional>

namespace tp {

// The program file's folder, with a trailing '/'. Tests point it at a folder of their own.
QString programFolder();
void setProgramFolderForTesting(const QString& folder);  // empty: the real one again

// Folder with a trailing '/' that holds the settings file: the program folder when the
// file is there or the folder can be written, otherwise $XDG_CONFIG_HOME/typarium/
// (by default ~/.config/typarium/), created when missing. Whether the program folder can
// be written is found out by creating (and removing) a file in it: a permission check
// alone says yes to root on a folder it cannot really write, and knows nothing of ACLs
// or immutable folders.
QString settingsFolder(const QString& programFolder, const QString& fileName);

// An XDG base folder without a trailing '/': the environment variable when it holds an
// absolute path (relative ones are ignored, as the XDG rules say), otherwise
// defaultBelowHome under the home folder. Empty when no home folder is known either.
QString xdgBaseFolder(const char* variable, const QString& defaultBelowHome);

// The home folder is $HOME, or when that is empty the account's home folder in the user
// database. Tests put another answer of the database in place (empty: the account has
// none); nullopt gives the real database again.
void setAccountHomeForTesting(std::optional<QString> home);

}  // namespace tp
