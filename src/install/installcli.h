#pragma once
#include <optional>

// The installation from the command line, without a window:
//   typarium --install FILE...    installs font files as the Install button does
//   typarium --installed          lists the fonts this program installed: full name, tab, file
//   typarium --uninstall NAME...  removes fonts this program installed, by full name
// Nothing when the first argument is none of these (the program then starts as usual);
// otherwise the exit status: 0 done, 1 some font failed, 2 a usage error.
std::optional<int> runInstallCommand(int argc, char** argv);
