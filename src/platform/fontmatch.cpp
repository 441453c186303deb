// fontconfig's FcFontMatch, answered from the fonts of one file when the pattern names
// one.
//
// Qt sets up every new font engine (a face at a new size or style) with one FcFontMatch
// over the whole configuration, to read the rendering settings (hinting, antialiasing,
// sub-pixel order) that the configuration's rules give that face; its pattern names the
// engine's file. A match weighs every font, so with ten thousand families each engine
// cost milliseconds, and anything done once per face (a printout, a page of Show All
// Selected, a click in the list) paid for the size of the whole set.
//
// The file is the first thing a match compares, and a font of that very file scores best
// on it; only the fonts of that file (and any font that names no file, which a match
// cannot rank below them on it) can win. So the same match over just those fonts, in the
// configuration's order, gives the same font, and the same rules then give it the same
// settings: the answer is exactly fontconfig's own, found among a handful of fonts.
// Patterns without exactly one file, and files the configuration does not hold, go to
// fontconfig's own FcFontMatch.
//
// A pattern that names a family (strongly, as a family asked for by name is) and none of the
// elements a match weighs before the family (file, format, variable, scalable, colour,
// foundry, character set) is matched among the fonts of its strong families alone: a font
// that has one of them scores better on the family than any font that has none (fontconfig
// scores a family found at place j of the pattern j, one not found 1000 and more), and the
// elements before the family cannot tell the fonts apart. Those fonts, in the
// configuration's order, give fontconfig's own answer; so finding the file of a face by its
// family costs the same with ten thousand families as with ten.
//
// The program defines the function, so every caller in the process (Qt's engine set-up,
// this program's own matches) reaches this one; it calls fontconfig's for the rest.
#include "platform/fontmatch.h"

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <iterator>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using MatchFunction = FcPattern* (*)(FcConfig*, FcPattern*, FcResult*);

MatchFunction fontconfigMatch() {
  static const MatchFunction real = reinterpret_cast<MatchFunction>(dlsym(RTLD_NEXT, "FcFontMatch"));
  return real;
}

// A family's key: folded as fontconfig folds (FcStrDowncase), without blanks. Families that
// fontconfig takes for one have the same key.
std::string familyKey(const FcChar8* family) {
  FcChar8* folded = FcStrDowncase(family);
  std::string key;
  if (folded) {
    for (const FcChar8* c = folded; *c; ++c)
      if (*c != ' ') key += char(*c);
    FcStrFree(folded);
  }
  return key;
}

// Whether fontconfig takes the two family names for one (its FcCompareFamily: the first
// bytes alike without regard to ASCII case, unless one is a blank, and the names alike
// folded, without blanks); key is b's familyKey.
bool sameFamily(const FcChar8* a, const std::string& aKey, const FcChar8* b) {
  const auto lower = [](FcChar8 c) { return c >= 'A' && c <= 'Z' ? FcChar8(c - 'A' + 'a') : c; };
  if (lower(*a) != lower(*b) && *a != ' ' && *b != ' ') return false;
  return familyKey(b) == aKey;
}

// The system fonts of one configuration by file: their places in its system set. That set
// stays as it was built for the configuration's life; the index holds a reference to the
// configuration, so neither goes while it is in use. The application set changes as
// fonts are added for the process alone; it is small and read afresh at every match.
struct FileIndex {
  FcConfig* config = nullptr;
  FcFontSet* system = nullptr;
  int count = 0;
  std::unordered_map<std::string, std::vector<int>> byFile;
  std::vector<int> withoutFile;
  // By family, without regard to case and blanks as fontconfig compares families: the
  // places of the fonts that have it among their family names, in order.
  std::unordered_map<std::string, std::vector<int>> byFamily;

  void build(FcConfig* c, FcFontSet* set) {
    config = c;
    system = set;
    count = set ? set->nfont : 0;
    byFile.clear();
    withoutFile.clear();
    byFamily.clear();
    for (int i = 0; i < count; ++i) {
      FcChar8* file = nullptr;
      if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch && file)
        byFile[reinterpret_cast<const char*>(file)].push_back(i);
      else
        withoutFile.push_back(i);
      FcChar8* family = nullptr;
      for (int k = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, k, &family) == FcResultMatch; ++k) {
        std::vector<int>& places = byFamily[familyKey(family)];
        if (places.empty() || places.back() != i) places.push_back(i);
      }
    }
  }
};

std::mutex g_mutex;
std::atomic<long> g_shortcuts{0};
std::atomic<long> g_familyShortcuts{0};

// The indexes of the last configurations matched against (tests switch between a few).
// At the process's end they let their configurations go, so that the last owner frees
// them as it would without the index.
struct Indexes {
  std::vector<FileIndex> list;
  bool gone = false;
  ~Indexes() {
    for (FileIndex& index : list) FcConfigDestroy(index.config);
    list.clear();
    gone = true;
  }
};
Indexes g_indexes;

FileIndex& indexFor(FcConfig* config) {
  std::vector<FileIndex>& list = g_indexes.list;
  FcFontSet* system = FcConfigGetFonts(config, FcSetSystem);
  for (FileIndex& index : list)
    if (index.config == config) {
      if (index.system != system || index.count != (system ? system->nfont : 0)) index.build(config, system);
      return index;
    }
  constexpr size_t kKept = 3;
  if (list.size() >= kKept) {
    FcConfigDestroy(list.front().config);  // the reference the index held
    list.erase(list.begin());
  }
  FcConfigReference(config);
  list.emplace_back().build(config, system);
  return list.back();
}

bool sameFile(FcPattern* font, const char* file, bool* hasFile) {
  FcChar8* f = nullptr;
  *hasFile = FcPatternGetString(font, FC_FILE, 0, &f) == FcResultMatch && f;
  return *hasFile && std::strcmp(reinterpret_cast<const char*>(f), file) == 0;
}

// The match among the fonts of the pattern's file, or nullptr (and *handled false) when
// fontconfig's own match must answer.
FcPattern* matchInFile(FcConfig* config, FcPattern* p, FcResult* result, bool* handled) {
  *handled = false;
  FcChar8* fileValue = nullptr;
  FcChar8* second = nullptr;
  if (FcPatternGetString(p, FC_FILE, 0, &fileValue) != FcResultMatch || !fileValue ||
      FcPatternGetString(p, FC_FILE, 1, &second) == FcResultMatch)
    return nullptr;
  const char* file = reinterpret_cast<const char*>(fileValue);

  const std::lock_guard lock(g_mutex);
  if (g_indexes.gone) return nullptr;
  FcConfig* current = config ? config : FcConfigGetCurrent();
  if (!current) return nullptr;
  const FileIndex& index = indexFor(current);

  // The candidates in the configuration's order: system fonts of the file and those that
  // name none, merged by place, then the application fonts of either kind.
  FcFontSet* candidates = FcFontSetCreate();
  if (!candidates) return nullptr;
  const auto it = index.byFile.find(file);
  static const std::vector<int> none;
  const std::vector<int>& ofFile = it != index.byFile.end() ? it->second : none;
  std::vector<int> places;
  places.reserve(ofFile.size() + index.withoutFile.size());
  std::merge(ofFile.begin(), ofFile.end(), index.withoutFile.begin(), index.withoutFile.end(),
             std::back_inserter(places));
  bool fileFound = !ofFile.empty();
  auto add = [&](FcPattern* font) {
    FcPatternReference(font);
    if (!FcFontSetAdd(candidates, font)) FcPatternDestroy(font);
  };
  for (int i : places) add(index.system->fonts[i]);
  if (FcFontSet* app = FcConfigGetFonts(current, FcSetApplication)) {
    for (int i = 0; i < app->nfont; ++i) {
      bool hasFile = false;
      const bool same = sameFile(app->fonts[i], file, &hasFile);
      fileFound = fileFound || same;
      if (same || !hasFile) add(app->fonts[i]);
    }
  }
  FcPattern* match = nullptr;
  if (fileFound) {
    FcFontSet* sets[] = {candidates};
    match = FcFontSetMatch(current, sets, 1, p, result);
    *handled = true;
    g_shortcuts.fetch_add(1, std::memory_order_relaxed);
  }
  FcFontSetDestroy(candidates);
  return match;
}

// The match among the fonts of the pattern's strong families, or nullptr (and *handled
// false) when fontconfig's own match must answer.
FcPattern* matchInFamilies(FcConfig* config, FcPattern* p, FcResult* result, bool* handled) {
  *handled = false;
  // What a match weighs before the family: nothing but whether a font is variable, which
  // fontconfig's defaults ask for (variable: False) and which is weighed below.
  for (const char* object : {FC_FILE, FC_FONTFORMAT, FC_SCALABLE, FC_COLOR, FC_FOUNDRY, FC_CHARSET}) {
    FcValue v;
    if (FcPatternGet(p, object, 0, &v) == FcResultMatch) return nullptr;
  }
  FcValue variable;
  variable.type = FcTypeVoid;
  if (FcPatternGet(p, FC_VARIABLE, 0, &variable) == FcResultMatch) {
    FcValue second;
    if (variable.type != FcTypeBool || FcPatternGet(p, FC_VARIABLE, 1, &second) == FcResultMatch) return nullptr;
  }
  std::vector<std::pair<const FcChar8*, std::string>> strong;  // with their keys
  FcPatternIter iter;
  if (!FcPatternFindIter(p, &iter, FC_FAMILY)) return nullptr;
  const int values = FcPatternIterValueCount(p, &iter);
  if (values >= 1000) return nullptr;
  for (int k = 0; k < values; ++k) {
    FcValue v;
    FcValueBinding binding = FcValueBindingWeak;
    if (FcPatternIterGetValue(p, &iter, k, &v, &binding) != FcResultMatch) continue;
    if (v.type != FcTypeString) return nullptr;
    if (binding == FcValueBindingStrong) strong.emplace_back(v.u.s, familyKey(v.u.s));
  }
  if (strong.empty()) return nullptr;

  const std::lock_guard lock(g_mutex);
  if (g_indexes.gone) return nullptr;
  FcConfig* current = config ? config : FcConfigGetCurrent();
  if (!current) return nullptr;
  const FileIndex& index = indexFor(current);

  // The fonts that have one of the strong families, in the configuration's order: system
  // fonts, then application fonts.
  // A font the pattern's variable scores as well as a font without one (not variable when
  // the pattern asks for one that is not, say): a font that scores worse loses to any
  // other, whatever its family.
  auto variableFits = [&](FcPattern* font) {
    if (variable.type != FcTypeBool || variable.u.b == FcDontCare) return true;
    FcBool b = FcFalse;
    bool any = false;
    for (int k = 0; FcPatternGetBool(font, FC_VARIABLE, k, &b) == FcResultMatch; ++k) {
      any = true;
      if (b == variable.u.b || b == FcDontCare) return true;
    }
    return !any;
  };
  auto hasStrongFamily = [&](FcPattern* font) {
    if (!variableFits(font)) return false;
    FcChar8* family = nullptr;
    for (int k = 0; FcPatternGetString(font, FC_FAMILY, k, &family) == FcResultMatch; ++k)
      for (const auto& [s, key] : strong)
        if (sameFamily(s, key, family)) return true;
    return false;
  };
  std::vector<int> places;
  for (const auto& [s, key] : strong) {
    const auto it = index.byFamily.find(key);
    if (it != index.byFamily.end()) places.insert(places.end(), it->second.begin(), it->second.end());
  }
  std::sort(places.begin(), places.end());
  places.erase(std::unique(places.begin(), places.end()), places.end());
  FcFontSet* candidates = FcFontSetCreate();
  if (!candidates) return nullptr;
  auto add = [&](FcPattern* font) {
    FcPatternReference(font);
    if (!FcFontSetAdd(candidates, font)) FcPatternDestroy(font);
  };
  for (int i : places)
    if (hasStrongFamily(index.system->fonts[i])) add(index.system->fonts[i]);
  if (FcFontSet* app = FcConfigGetFonts(current, FcSetApplication))
    for (int i = 0; i < app->nfont; ++i)
      if (hasStrongFamily(app->fonts[i])) add(app->fonts[i]);
  FcPattern* match = nullptr;
  if (candidates->nfont > 0) {
    FcFontSet* sets[] = {candidates};
    match = FcFontSetMatch(current, sets, 1, p, result);
    *handled = true;
    g_familyShortcuts.fetch_add(1, std::memory_order_relaxed);
  }
  FcFontSetDestroy(candidates);
  return match;
}

}  // namespace

extern "C" FcPattern* FcFontMatch(FcConfig* config, FcPattern* p, FcResult* result) {
  bool handled = false;
  FcPattern* match = matchInFile(config, p, result, &handled);
  if (handled) return match;
  match = matchInFamilies(config, p, result, &handled);
  if (handled) return match;
  const MatchFunction real = fontconfigMatch();
  if (!real) {
    *result = FcResultNoMatch;
    return nullptr;
  }
  return real(config, p, result);
}

namespace tp {

FcPattern* fontconfigFontMatch(FcConfig* config, FcPattern* p, FcResult* result) {
  const MatchFunction real = fontconfigMatch();
  if (!real) {
    *result = FcResultNoMatch;
    return nullptr;
  }
  return real(config, p, result);
}

long fileMatches() {
  return g_shortcuts.load(std::memory_order_relaxed);
}

long familyMatches() {
  return g_familyShortcuts.load(std::memory_order_relaxed);
}

}  // namespace tp
