#pragma once
#include <QString>
#include <optional>

namespace tp {

// The program file's folder, with a trailing '/'. Tests point it at a folder of their own.
QString programFolder();
void setProgramFolderForTesting(const QString& folder);  // empty: the real one again

// The data folder of an installed copy, with a trailing '/': share/typarium/ reached from
// the program folder as the installed data folder is reached from the installed program
// folder (../share/typarium/ for bin/), so it holds wherever the tree was installed.
QString installedDataFolder(const QString& programFolder);

// A copy of the program installed with its data folder (rather than one run from its build
// folder or a folder of its own): installedDataFolder() is there.
bool isInstalledCopy(const QString& programFolder);

// The help file: beside the program when it is there, otherwise in the installed data
// folder when it is there, otherwise beside the program (the help window then says that
// it is missing, naming it).
QString helpFilePath(const QString& programFolder, const QString& fileName);

// Folder with a trailing '/' that holds the settings file: the program folder when the
// file is there, or when the folder can be written and the program is not an installed
// copy (an installed program's folder is shared by every user, so one run as root must not
// leave a file there that every other user then reads and cannot save); otherwise
// $XDG_CONFIG_HOME/typarium/ (by default ~/.config/typarium/), created when missing unless
// `create` is false. Whether the program folder can be written is found out by creating
// (and removing) a file in it: a permission check alone says yes to root on a folder it
// cannot really write, and knows nothing of ACLs or immutable folders.
QString settingsFolder(const QString& programFolder, const QString& fileName, bool create = true);

// An XDG base folder without a trailing '/': the environment variable when it holds an
// absolute path (relative ones are ignored, as the XDG rules say), otherwise
// defaultBelowHome under the home folder. Empty when no home folder is known either.
QString xdgBaseFolder(const char* variable, const QString& defaultBelowHome);

// The home folder is $HOME, or when that is empty the account's home folder in the user
// database. Tests put another answer of the database in place (empty: the account has
// none); nullopt gives the real database again.
void setAccountHomeForTesting(std::optional<QString> home);

}  // namespace tp
