#pragma once
#include <QString>

namespace tp {

// The user's font folder ($XDG_DATA_HOME/fonts, by default ~/.local/share/fonts), created
// when missing, without a trailing '/'. Empty when no such folder can be named. A folder
// that cannot be created is still returned: copying a font into it then fails and says
// where.
QString userFontsFolder();

}  // namespace tp
