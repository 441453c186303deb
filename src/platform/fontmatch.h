#pragma once
// The program's FcFontMatch (see fontmatch.cpp): a pattern that names one file of the
// configuration is matched among that file's fonts alone, and one that names a family (and
// nothing weighed before it) among that family's fonts, with fontconfig's own answer.
#include <fontconfig/fontconfig.h>

namespace tp {

// fontconfig's own FcFontMatch, over every font (for comparisons).
FcPattern* fontconfigFontMatch(FcConfig* config, FcPattern* p, FcResult* result);
// How many matches were answered from a file's fonts so far.
long fileMatches();
// How many matches were answered from a family's fonts so far.
long familyMatches();

}  // namespace tp
