#include "install/namereader.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/regularfile.h"

namespace tp {
namespace {

constexpr std::size_t kOffsetTableSize = 12;
constexpr std::size_t kDirectoryEntrySize = 16;
constexpr std::size_t kNameHeaderSize = 6;
constexpr std::size_t kNameRecordSize = 12;
constexpr unsigned kMaxRecords = 100;

constexpr std::uint16_t kPlatformMacintosh = 1;
constexpr std::uint16_t kPlatformMicrosoft = 3;
constexpr std::uint16_t kEncodingMacRoman = 0;
constexpr std::uint16_t kNameFamily = 1;
constexpr std::uint16_t kNameFull = 4;

std::uint16_t be16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}

std::uint32_t be32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 |
         std::uint32_t{p[3]};
}

// Bytes 128 to 255 of Mac Roman; 0 to 127 are ASCII.
constexpr std::array<char32_t, 128> kMacRomanHigh = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

std::u32string decodeUtf16Be(const std::uint8_t* p, std::size_t n) {
  std::u32string out;
  out.reserve(n / 2);
  const std::size_t units = n / 2;  // an odd last byte is no character
  for (std::size_t i = 0; i < units; ++i) {
    const char32_t u = be16(p + 2 * i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units) {
      const char32_t low = be16(p + 2 * i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        out.push_back(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    out.push_back(u >= 0xD800 && u <= 0xDFFF ? U'\uFFFD' : u);
  }
  return out;
}

std::u32string decodeBytes(const std::uint8_t* p, std::size_t n, bool macRoman) {
  std::u32string out;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i)
    out.push_back(macRoman ? macRomanCharacter(p[i]) : char32_t{p[i]});
  return out;
}

// Drops the characters below 32, then trims those of code 32 or less from both ends.
std::u32string clean(const std::u32string& text) {
  std::u32string kept;
  kept.reserve(text.size());
  for (char32_t c : text)
    if (c >= 32) kept.push_back(c);
  const auto first = kept.find_first_not_of(U' ');
  if (first == std::u32string::npos) return {};
  const auto last = kept.find_last_not_of(U' ');
  return kept.substr(first, last - first + 1);
}

std::string toUtf8(const std::u32string& text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | c >> 6));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | c >> 12));
      out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | c >> 18));
      out.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

class MemorySource final : public ByteSource {
public:
  MemorySource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint64_t size() const override { return size_; }
  bool read(std::uint64_t offset, std::uint8_t* out, std::size_t n) override {
    if (offset > size_ || n > size_ - offset) return false;
    if (n > 0) std::memcpy(out, data_ + offset, n);
    return true;
  }

private:
  const std::uint8_t* data_;
  std::size_t size_;
};

// One pread per structure; the end of the file is no error, anything else is kept for
// the caller.
class FileSource final : public ByteSource {
public:
  FileSource(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
  std::uint64_t size() const override { return size_; }
  bool read(std::uint64_t offset, std::uint8_t* out, std::size_t n) override {
    std::size_t done = 0;
    while (done < n) {
      const ssize_t got = ::pread(fd_, out + done, n - done, static_cast<off_t>(offset + done));
      if (got > 0) {
        done += static_cast<std::size_t>(got);
      } else if (got == 0) {
        return false;
      } else if (errno != EINTR) {
        error_ = errno;
        return false;
      }
    }
    return true;
  }
  int error() const { return error_; }

private:
  int fd_;
  std::uint64_t size_;
  int error_ = 0;
};

class Fd {
public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

private:
  int fd_;
};

// Reads up to `n` bytes at `offset` into `out`, as many as the file holds there; the
// number read, 0 when there are none or the read fails.
std::size_t readUpTo(ByteSource& source, std::uint64_t offset, std::size_t n, std::uint8_t* out) {
  const std::uint64_t size = source.size();
  if (offset >= size) return 0;
  n = static_cast<std::size_t>(std::min<std::uint64_t>(n, size - offset));
  return source.read(offset, out, n) ? n : 0;
}

// Most fonts have fewer tables than this, so one read takes the offset table and the
// whole directory; a longer directory costs one more read.
constexpr std::size_t kDirectoryGuess = 48;
constexpr std::size_t kDirectoryBlock = kOffsetTableSize + kDirectoryGuess * kDirectoryEntrySize;
// The naming table's header, the records the scan may examine and, usually, the strings.
constexpr std::size_t kStringsGuess = 2048;
constexpr std::size_t kNameBlock = kNameHeaderSize + kMaxRecords * kNameRecordSize + kStringsGuess;

}  // namespace

namespace {

// A naming table's record, as stored: six big-endian 16-bit fields.
struct NameRecord {
  static constexpr std::size_t kSize = 12;
  std::uint16_t platformId, encodingId, languageId, nameId, length, offset;

  static NameRecord parse(const std::uint8_t* p) {
    return {be16(p), be16(p + 2), be16(p + 4), be16(p + 6), be16(p + 8), be16(p + 10)};
  }
};
static_assert(NameRecord::kSize == kNameRecordSize);

// How a record's string is decoded: the one place that decides it.
enum class Decoding { None, Utf16Be, MacRoman, Bytes };

Decoding decodingOf(std::uint16_t platformId, std::uint16_t encodingId) {
  if (platformId == kPlatformMicrosoft) return Decoding::Utf16Be;
  if (platformId == kPlatformMacintosh)
    return encodingId == kEncodingMacRoman ? Decoding::MacRoman : Decoding::Bytes;
  return Decoding::None;
}

std::u32string decode(Decoding how, const std::uint8_t* p, std::size_t n) {
  switch (how) {
    case Decoding::Utf16Be:
      return decodeUtf16Be(p, n);
    case Decoding::MacRoman:
      return decodeBytes(p, n, true);
    case Decoding::Bytes:
      return decodeBytes(p, n, false);
    case Decoding::None:
      break;
  }
  return {};
}

// The string of name `nameId` in the naming table at `table`: a Microsoft English record
// first, then any Microsoft one, then a Macintosh one; empty when there is none.
std::u32string nameString(ByteSource& source, std::uint64_t table, std::uint16_t nameId) {
  std::uint8_t header[kNameHeaderSize];
  if (!source.read(table, header, kNameHeaderSize)) return {};
  const unsigned count = be16(header + 2);
  std::vector<std::uint8_t> records(std::size_t{count} * NameRecord::kSize);
  const std::size_t got = readUpTo(source, table + kNameHeaderSize, records.size(), records.data());
  const std::uint64_t storage = table + be16(header + 4);
  int bestRank = 0;
  std::u32string best;
  for (std::size_t at = 0; at + NameRecord::kSize <= got; at += NameRecord::kSize) {
    const NameRecord rec = NameRecord::parse(records.data() + at);
    if (rec.nameId != nameId) continue;
    const Decoding how = decodingOf(rec.platformId, rec.encodingId);
    if (how == Decoding::None) continue;
    const int rank = rec.platformId == kPlatformMicrosoft ? (rec.languageId == 0x409 ? 3 : 2) : 1;
    if (rank <= bestRank) continue;
    std::vector<std::uint8_t> bytes(rec.length);
    if (!source.read(storage + rec.offset, bytes.data(), bytes.size())) continue;
    std::u32string text = clean(decode(how, bytes.data(), bytes.size()));
    if (text.empty()) continue;
    best = std::move(text);
    bestRank = rank;
  }
  return best;
}

// The named instances of the variable font whose axes table is at `fvar`, each named as
// fontconfig names an installed one: the typographic family (else `family`), a blank and
// the instance's subfamily name. An instance without a name is left out; a table that is
// cut short or malformed gives none.
std::vector<FontInstance> readInstances(ByteSource& source, std::uint64_t fvar, std::uint64_t table,
                                        const std::string& family) {
  std::vector<FontInstance> out;
  std::uint8_t header[16];
  if (!source.read(fvar, header, sizeof header)) return out;
  const unsigned axesOffset = be16(header + 4), axisCount = be16(header + 8), axisSize = be16(header + 10);
  const unsigned instanceCount = be16(header + 12), instanceSize = be16(header + 14);
  if (be16(header) != 1 || axisCount == 0 || axisSize < 20 || instanceSize < 4 + 4 * axisCount) return out;
  const std::uint64_t first = fvar + axesOffset + std::uint64_t{axisCount} * axisSize;
  const std::uint64_t size = std::uint64_t{instanceCount} * instanceSize;
  if (first > source.size() || size > source.size() - first) return out;
  std::vector<std::uint8_t> records(static_cast<std::size_t>(size));
  if (!source.read(first, records.data(), records.size())) return out;
  std::u32string typographic = nameString(source, table, 16);
  const std::string base = typographic.empty() ? family : toUtf8(typographic);
  // An instance's number goes into the high half of a face index, as FreeType's does.
  for (unsigned i = 0; i < instanceCount && i < 0x7FFE; ++i) {
    const std::uint8_t* rec = records.data() + std::size_t{i} * instanceSize;
    const std::u32string sub = nameString(source, table, be16(rec));
    if (sub.empty()) continue;
    FontInstance instance;
    instance.index = static_cast<int>(i);
    instance.fullName = base + " " + toUtf8(sub);
    for (unsigned a = 0; a < axisCount; ++a)
      instance.coordinates.push_back(static_cast<std::int32_t>(be32(rec + 4 + 4 * a)) / 65536.0);
    out.push_back(std::move(instance));
  }
  return out;
}

// A collection's header: its tag, version (1 or 2; version 2 adds signature fields after
// the offsets, which are not needed), the number of faces and their offsets.
constexpr std::size_t kCollectionHeaderSize = 12;
constexpr std::size_t kCollectionOffsetSize = 4;

// The names of the font whose offset table is at `base` (0 for a single font; a face's
// offset for a collection). `first` holds the file's first `firstGot` bytes, read already:
// a single font's directory is in them.
std::optional<FontNames> readFace(ByteSource& source, std::uint64_t base, const std::uint8_t* first,
                                  std::size_t firstGot) {
  std::uint8_t own[kDirectoryBlock];
  const std::uint8_t* block = first;
  std::size_t got = firstGot;
  if (base != 0) {
    got = readUpTo(source, base, kDirectoryBlock, own);
    block = own;
  }
  if (got < kOffsetTableSize) return std::nullopt;
  const unsigned numTables = be16(block + 4);
  const std::uint8_t* dir = block;
  std::vector<std::uint8_t> longDir;
  // No more than the file holds after the offset table: a directory cut by the end of the
  // file ends the search all the same.
  const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(
      kOffsetTableSize + std::uint64_t{numTables} * kDirectoryEntrySize, source.size() - base));
  if (wanted > got && got == kDirectoryBlock) {
    longDir.resize(wanted);
    std::memcpy(longDir.data(), block, got);
    got += readUpTo(source, base + got, wanted - got, longDir.data() + got);
    dir = longDir.data();
  }

  // Entries after the first "name" are never looked at; one cut by the end of the file
  // before it ends the search. A table's offset counts from the start of the file, in a
  // collection too.
  std::optional<std::uint64_t> table;
  for (unsigned i = 0; i < numTables && !table; ++i) {
    const std::size_t at = kOffsetTableSize + std::size_t{i} * kDirectoryEntrySize;
    if (at + kDirectoryEntrySize > got) return std::nullopt;
    if (std::memcmp(dir + at, "name", 4) == 0) table = be32(dir + at + 8);
  }
  if (!table) return std::nullopt;
  // A variable font's table of axes and named instances, wherever the directory has it.
  std::optional<std::uint64_t> fvar;
  for (unsigned i = 0; i < numTables && !fvar; ++i) {
    const std::size_t at = kOffsetTableSize + std::size_t{i} * kDirectoryEntrySize;
    if (at + kDirectoryEntrySize > got) break;
    if (std::memcmp(dir + at, "fvar", 4) == 0) fvar = be32(dir + at + 8);
  }

  // A string beyond the block is read by itself.
  std::uint8_t names[kNameBlock];
  const std::size_t namesSize = readUpTo(source, *table, kNameBlock, names);
  if (namesSize < kNameHeaderSize) return std::nullopt;
  const unsigned count = std::min<unsigned>(be16(names + 2), kMaxRecords);
  const std::uint64_t storage = *table + be16(names + 4);

  std::optional<std::u32string> family;
  std::optional<std::u32string> full;
  std::vector<std::uint8_t> bytes;
  for (unsigned i = 0; i < count; ++i) {
    const std::size_t recAt = kNameHeaderSize + std::size_t{i} * NameRecord::kSize;
    if (recAt + NameRecord::kSize > namesSize) break;
    const NameRecord rec = NameRecord::parse(names + recAt);
    const Decoding how = decodingOf(rec.platformId, rec.encodingId);
    if (how == Decoding::None) continue;
    if (rec.nameId != kNameFamily && rec.nameId != kNameFull) continue;
    const std::uint64_t at = storage + rec.offset;
    const std::size_t length = rec.length;
    if (at > source.size() || length > source.size() - at) continue;
    const std::uint8_t* str;
    if (at - *table + length <= namesSize) {
      str = names + (at - *table);
    } else {
      bytes.resize(length);
      if (!source.read(at, bytes.data(), length)) continue;
      str = bytes.data();
    }

    std::u32string text = clean(decode(how, str, length));
    if (rec.nameId == kNameFamily) {
      family = std::move(text);
    } else {
      if (text.size() < 2) break;
      if (!full) full = std::move(text);
    }
    if (family && full) break;
  }

  if (!full) return std::nullopt;
  FontNames result;
  result.fullName = toUtf8(*full);
  result.familyName = family && !family->empty() ? toUtf8(*family) : result.fullName;
  if (fvar) result.instances = readInstances(source, *fvar, *table, toUtf8(family && !family->empty() ? *family : *full));
  return result;
}

}  // namespace

std::vector<FontNames> readFontFaces(ByteSource& source) {
  std::vector<FontNames> faces;
  std::uint8_t first[kDirectoryBlock];
  std::size_t got = readUpTo(source, 0, kDirectoryBlock, first);
  if (got >= kCollectionHeaderSize && std::memcmp(first, "ttcf", 4) == 0) {
    const unsigned version = be16(first + 4);
    if (version != 1 && version != 2) return faces;
    const std::uint32_t numFonts = be32(first + 8);
    // Offsets that lie beyond the end of the file are no faces; the rest of a long list is
    // read in one more read.
    const std::uint64_t room = source.size() > kCollectionHeaderSize
                                   ? (source.size() - kCollectionHeaderSize) / kCollectionOffsetSize
                                   : 0;
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(numFonts, room));
    const std::uint8_t* offsets = first + kCollectionHeaderSize;
    std::vector<std::uint8_t> longList;
    const std::size_t wanted = kCollectionHeaderSize + n * kCollectionOffsetSize;
    if (wanted > got) {
      longList.resize(wanted);
      std::memcpy(longList.data(), first, got);
      if (readUpTo(source, got, wanted - got, longList.data() + got) != wanted - got) return faces;
      offsets = longList.data() + kCollectionHeaderSize;
    }
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint32_t base = be32(offsets + i * kCollectionOffsetSize);
      // A face at offset 0 would be the collection's own header: no font.
      if (base == 0) continue;
      if (auto face = readFace(source, base, first, got)) {
        face->faceIndex = static_cast<int>(i);
        faces.push_back(std::move(*face));
      }
    }
    return faces;
  }
  if (auto face = readFace(source, 0, first, got)) faces.push_back(std::move(*face));
  return faces;
}

std::vector<FontNames> fontEntries(std::vector<FontNames> faces) {
  std::vector<FontNames> entries;
  for (FontNames& face : faces) {
    if (face.instances.empty()) {
      entries.push_back(std::move(face));
      continue;
    }
    for (const FontInstance& instance : face.instances) {
      FontNames named;
      named.fullName = instance.fullName;
      named.familyName = face.familyName;
      named.faceIndex = face.faceIndex | (instance.index + 1) << 16;
      entries.push_back(std::move(named));
    }
  }
  return entries;
}

std::vector<FontNames> readFontEntries(ByteSource& source) {
  return fontEntries(readFontFaces(source));
}

std::optional<FontNames> readFontNames(ByteSource& source) {
  std::vector<FontNames> faces = readFontFaces(source);
  if (faces.empty()) return std::nullopt;
  return std::move(faces.front());
}

std::optional<FontNames> readFontNamesFromMemory(const std::uint8_t* data, std::size_t size) {
  MemorySource source(data, size);
  return readFontNames(source);
}

std::vector<FontNames> readFontFacesFromMemory(const std::uint8_t* data, std::size_t size) {
  MemorySource source(data, size);
  return readFontFaces(source);
}

FileResult examineFontFile(const std::string& path) {
  FileResult result;
  // Never waits for a FIFO or a device; only a regular file is read.
  const OpenedFile opened = openRegularFile(path.c_str());
  if (!opened.ok()) {
    result.status = opened.type != 0 ? FileStatus::NotRegularFile : FileStatus::CannotOpen;
    result.sysError = opened.error;
    return result;
  }
  Fd fd(opened.fd);
  const struct stat& st = opened.st;
  FileSource source(fd.get(), static_cast<std::uint64_t>(st.st_size));
  std::vector<FontNames> faces = readFontFaces(source);
  if (source.error() != 0) {
    result.status = FileStatus::ReadError;
    result.sysError = source.error();
    return result;
  }
  result.status = FileStatus::Examined;
  if (!faces.empty()) result.names = faces.front();
  result.faces = std::move(faces);
  return result;
}

std::optional<FontNames> readFontNames(const std::string& path) {
  return examineFontFile(path).names;
}

std::vector<FontNames> readFontFaces(const std::string& path) {
  return examineFontFile(path).faces;
}

std::vector<FontNames> readFontEntries(const std::string& path) {
  return fontEntries(examineFontFile(path).faces);
}

char32_t macRomanCharacter(std::uint8_t byte) {
  return byte >= 0x80 ? kMacRomanHigh[byte - 0x80] : char32_t{byte};
}

}  // namespace tp
