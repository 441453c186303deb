// libFuzzer target for the font name reader (single fonts and collections). Each input is
// read twice, from memory and through a file (a memfd, so the file path's pread code runs
// too); both must agree, and whatever names come out must be clean: valid UTF-8, no
// control characters, no blanks at either end, a full name of at least two characters, a
// family name; a collection's faces in rising index order.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

#include "install/namereader.h"

namespace {

// Decodes UTF-8, returning false on any malformed sequence; counts characters.
bool checkText(const std::string& s, std::size_t& chars) {
  chars = 0;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n;
    char32_t cp;
    if (c < 0x80) {
      n = 1;
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      n = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      n = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      n = 4;
      cp = c & 0x07;
    } else
      return false;
    if (i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = cp << 6 | (cc & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    if (cp < 32) return false;
    i += n;
    ++chars;
  }
  return s.empty() || (s.front() != ' ' && s.back() != ' ');
}

void check(bool ok) {
  if (!ok) __builtin_trap();
}

int memoryFile() {
  static const int fd = memfd_create("fuzz-font", MFD_CLOEXEC);
  return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto faces = tp::readFontFacesFromMemory(data, size);
  int previous = -1;
  for (const tp::FontNames& face : faces) {
    std::size_t fullChars = 0, familyChars = 0;
    check(checkText(face.fullName, fullChars) && fullChars >= 2);
    check(checkText(face.familyName, familyChars) && familyChars >= 1);
    check(face.faceIndex > previous);
    previous = face.faceIndex;
  }
  const auto fromMemory = tp::readFontNamesFromMemory(data, size);
  check(fromMemory == (faces.empty() ? std::nullopt : std::optional<tp::FontNames>(faces.front())));

  const int fd = memoryFile();
  if (fd >= 0 && ftruncate(fd, 0) == 0 && pwrite(fd, data, size, 0) == static_cast<ssize_t>(size)) {
    const auto fromFile = tp::examineFontFile("/proc/self/fd/" + std::to_string(fd));
    check(fromFile.status == tp::FileStatus::Examined);
    check(fromFile.names == fromMemory);
    check(fromFile.faces == faces);
  }
  return 0;
}
