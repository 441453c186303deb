#pragma once
#include <QString>

namespace tp {

// The user's font folder ($XDG_DATA_HOME/fonts, by default ~/.local/share/fonts), created
// when missing, without a trailing '/'. Empty when no such folder can be named.
QString userFontsFolder();

}  // namespace tp
