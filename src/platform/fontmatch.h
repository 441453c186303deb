#pragma once
// The program's FcFontMatch (see fontmatch.cpp): a pattern that names one file of the
// configuration is matched among that file's fonts alone, with fontconfig's own answer.
#include <fontconfig/fontconfig.h>

namespace tp {

// fontconfig's own FcFontMatch, over every font (for comparisons).
FcPattern* fontconfigFontMatch(FcConfig* config, FcPattern* p, FcResult* result);
// How many matches were answered from a file's fonts so far.
long fileMatches();

}  // namespace tp
