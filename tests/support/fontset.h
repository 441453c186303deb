#pragma once
// Font sets other than the pinned one, for the behaviour that depends on the fonts a
// machine has.
#include <QStringList>

typedef struct _FcConfig FcConfig;

namespace tpt {

// The folders of the pinned test fonts (DejaVu, Liberation, URW base35).
QStringList pinnedFontFolders();

// Until it goes, fontconfig and Qt draw with the fonts of these folders alone (none: no
// fonts at all), under the system's rules (aliases, the sans-serif face), and the
// application font is the interface font found in them. Build windows after making it.
class ScopedFontSet {
public:
  explicit ScopedFontSet(const QStringList& folders);
  ~ScopedFontSet();
  ScopedFontSet(const ScopedFontSet&) = delete;
  ScopedFontSet& operator=(const ScopedFontSet&) = delete;

private:
  FcConfig* previous_;
};

}  // namespace tpt
