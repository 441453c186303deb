#pragma once
// Reads the full name (name ID 4) and the family name (name ID 1) of every face of a font
// file from its naming table, without loading the font: for most single fonts one read of
// the table directory and one of the naming table's header, records and strings; never the
// whole file. Plain C++, no Qt, so the command-line tool, the fuzzer and the tests use it
// as it is.
//
// Which files: a single font of any sfnt version (TrueType 0x00010000 or "true", OpenType
// with CFF outlines "OTTO", and whatever else a file starts with: the version is not
// examined), or a collection ("ttcf", versions 1 and 2; another version yields nothing).
// A collection costs one read for its header and face offsets, then per face the reads of
// a single font at that face's offset; its faces come in index order, each with its index,
// and a face that yields no names is left out while the others stay.
//
// What a face yields:
//  - The offset table, the directory entries up to the first one tagged "name"
//    (compared byte for byte, so "NAME" is not it) and the naming table header must
//    all lie inside the file; otherwise there is no result.
//  - At most min(count, 100) name records are examined, in file order. Only
//    platforms 1 (Macintosh) and 3 (Microsoft) and name IDs 1 and 4 are used; there is
//    no preference of platform, encoding or language. A record cut by the end of the
//    file ends the scan, keeping what was found before it.
//  - A record's string lies at table offset + stringOffset + record offset, and is
//    taken whole. A record whose string is not wholly inside the file is passed over.
//  - Platform 3 strings are big-endian UTF-16 (an odd last byte is dropped, an
//    unpaired surrogate becomes U+FFFD); platform 1 encoding 0 is Mac Roman; any other
//    platform 1 string gives one character per byte, of that code. Characters below 32
//    are dropped, then characters of code 32 or less are trimmed from both ends.
//  - The full name is the first full-name record met. One with fewer than 2
//    characters (after trimming) ends the scan. The family name is the last
//    family-name record met before the scan stops; the scan stops as soon as both a
//    family name and a full name have been met. Without a full name there is no
//    result; without a (non-empty) family name the family name is the full name.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tp {

// A named instance of a variable font (its table of axes, "fvar"): its number there, its
// name as fontconfig gives an installed one (typographic family, else the face's family,
// a blank, the instance's subfamily name; the strings preferred in Microsoft English) and
// its place on each axis, in the table's order of axes.
struct FontInstance {
  int index = 0;
  std::string fullName;
  std::vector<double> coordinates;
  bool operator==(const FontInstance&) const = default;
};

// Both names in UTF-8.
struct FontNames {
  std::string fullName;
  std::string familyName;
  // The face's index in its collection (0 for a single font); an entry that stands for a
  // named instance has the instance's number plus one in the high 16 bits, as FreeType
  // and fontconfig number them.
  int faceIndex = 0;
  std::vector<FontInstance> instances;  // a variable face's named instances, in table order
  bool operator==(const FontNames&) const = default;
};

// Where the reader's bytes come from. read() fills `out` with the n bytes at `offset`
// and returns true, or returns false when they are not all there.
class ByteSource {
public:
  virtual ~ByteSource() = default;
  virtual std::uint64_t size() const = 0;
  virtual bool read(std::uint64_t offset, std::uint8_t* out, std::size_t n) = 0;
};

// The faces found through `source` that yield names, in index order (none for a file
// that is no font).
std::vector<FontNames> readFontFaces(ByteSource& source);
std::vector<FontNames> readFontFacesFromMemory(const std::uint8_t* data, std::size_t size);

// The entries a list shows for a file: its faces, each variable face replaced by one entry
// per named instance (full name the instance's, family the face's); a variable face without
// named instances stays one entry, its default.
std::vector<FontNames> fontEntries(std::vector<FontNames> faces);
std::vector<FontNames> readFontEntries(ByteSource& source);

// The first of them, or nothing.
std::optional<FontNames> readFontNames(ByteSource& source);
std::optional<FontNames> readFontNamesFromMemory(const std::uint8_t* data, std::size_t size);

// How far the reader got with a file, for callers that report files it could not look at.
enum class FileStatus {
  Examined,        // the file was read; `names` holds what it yields, if anything
  CannotOpen,      // open() failed; `sysError` is its errno
  NotRegularFile,  // a folder, FIFO, device or socket: not read
  ReadError,       // a read failed for another reason than the end of the file; `sysError`
};

struct FileResult {
  FileStatus status = FileStatus::CannotOpen;
  int sysError = 0;
  std::optional<FontNames> names;  // the first face of `faces`
  std::vector<FontNames> faces;
};

// Opens `path` read-only (without blocking, so a FIFO cannot hang the caller), reads
// the names if it is a regular file, and closes it again.
FileResult examineFontFile(const std::string& path);

// The names of the font file at `path` (its first face), or nothing (also when it cannot
// be read); all its faces.
std::optional<FontNames> readFontNames(const std::string& path);
std::vector<FontNames> readFontFaces(const std::string& path);
std::vector<FontNames> readFontEntries(const std::string& path);

// The character of a byte of a Macintosh (Mac Roman) name: ASCII below 128.
char32_t macRomanCharacter(std::uint8_t byte);

}  // namespace tp
