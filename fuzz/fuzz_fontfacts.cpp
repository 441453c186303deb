// libFuzzer target for the Font Information reader: any bytes as a font file (single
// fonts, collections, other formats). Every face comes back either with its facts or with
// an error, never both and never neither; the embedding bits of Select Fonts are read
// from the same bytes as a file (a memfd). (The JSON of --info is made of the facts alone
// and is left out: it would take most of each run.)
#include <cstdint>
#include <cstdlib>

#include <sys/mman.h>
#include <unistd.h>

#include <QByteArray>

#include "fontinfo/fontfacts.h"
#include "fontinfo/selection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  const std::vector<tp::FaceResult> faces = tp::readFontFacts(bytes, QStringLiteral("fuzz.ttf"));
  if (faces.empty()) std::abort();
  for (const tp::FaceResult& r : faces) {
    if (bool(r.facts) == !r.error.isEmpty()) std::abort();
    if (r.facts && (r.facts->faceIndex != r.faceIndex || r.facts->faceIndex >= r.facts->faceCount)) std::abort();
    if (r.facts && r.facts->characterCount < 0) std::abort();
  }
  if (size > 0) {
    const int fd = memfd_create("fuzz", 0);
    if (fd >= 0) {
      if (::write(fd, data, size) == ssize_t(size)) {
        for (int index : {0, 1}) {
          const int fs = tp::selection::readFsType(QStringLiteral("/proc/self/fd/%1").arg(fd), index);
          if (fs < -1 || fs > 0xFFFF) std::abort();
        }
      }
      ::close(fd);
    }
  }
  return 0;
}
