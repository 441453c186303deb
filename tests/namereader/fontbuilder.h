#pragma once
// Builds small TrueType files byte by byte: an offset table, a table directory and a
// naming table made from a list of name records. Everything the name reader looks at
// can be set, including values a well-formed font never has.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fixture {

using Bytes = std::vector<std::uint8_t>;

struct Record {
  Record(std::uint16_t platform_, std::uint16_t encoding_, std::uint16_t language_, std::uint16_t nameId_,
         Bytes text_)
      : platform(platform_),
        encoding(encoding_),
        language(language_),
        nameId(nameId_),
        text(std::move(text_)) {}

  std::uint16_t platform = 3;
  std::uint16_t encoding = 1;
  std::uint16_t language = 0x409;
  std::uint16_t nameId = 4;
  Bytes text;                           // the string as stored
  std::optional<std::uint16_t> length;  // stored length, when not text.size()
  std::optional<std::uint16_t> offset;  // stored offset; the text is then not stored
};

struct Font {
  std::vector<Record> records;
  std::optional<std::uint16_t> count;  // header count, when not records.size()
  std::uint16_t format = 0;
  std::vector<Bytes> langTags;            // format 1 language-tag strings
  std::size_t padding = 0;                // unused bytes before the string storage
  std::vector<std::string> tablesBefore;  // directory entries ahead of the naming table
  std::vector<std::string> tablesAfter;   // and after it
  std::string tag = "name";
  std::optional<std::uint16_t> numTables;    // when not the number of entries written
  std::optional<std::uint32_t> tableOffset;  // when not where the table is written
  std::uint32_t version = 0x00010000;        // the sfnt version ("OTTO" is 0x4F54544F)
};

// Where the parts of a built file lie.
struct Layout {
  std::size_t directoryEnd = 0;
  std::size_t table = 0;
  std::size_t recordsEnd = 0;
  std::size_t storage = 0;
  std::vector<std::size_t> stringStart;  // per record, in the file
};

inline void put16(Bytes& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v >> 8);
  b[at + 1] = static_cast<std::uint8_t>(v);
}

inline void add16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v >> 8));
  b.push_back(static_cast<std::uint8_t>(v));
}

inline void add32(Bytes& b, std::uint32_t v) {
  add16(b, static_cast<std::uint16_t>(v >> 16));
  add16(b, static_cast<std::uint16_t>(v));
}

inline void addTag(Bytes& b, const std::string& tag) {
  for (std::size_t i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(i < tag.size() ? tag[i] : ' '));
}

inline Bytes build(const Font& f, Layout* layout = nullptr) {
  Layout l;
  const std::size_t entries = f.tablesBefore.size() + 1 + f.tablesAfter.size();
  l.directoryEnd = 12 + 16 * entries;
  l.table = l.directoryEnd;
  const std::size_t n = f.records.size();
  l.recordsEnd = l.table + 6 + 12 * n;
  const std::size_t langTagBlock = f.format == 1 ? 2 + 4 * f.langTags.size() : 0;
  l.storage = l.recordsEnd + langTagBlock + f.padding;

  // String storage: the language tags first, then each record's text in order.
  Bytes storage;
  std::vector<std::uint16_t> langOffsets;
  for (const Bytes& t : f.langTags) {
    langOffsets.push_back(static_cast<std::uint16_t>(storage.size()));
    storage.insert(storage.end(), t.begin(), t.end());
  }
  std::vector<std::uint16_t> offsets;
  for (const Record& r : f.records) {
    if (r.offset) {
      offsets.push_back(*r.offset);
    } else {
      offsets.push_back(static_cast<std::uint16_t>(storage.size()));
      storage.insert(storage.end(), r.text.begin(), r.text.end());
    }
    l.stringStart.push_back(l.storage + offsets.back());
  }

  Bytes b;
  add32(b, f.version);
  add16(b, f.numTables.value_or(static_cast<std::uint16_t>(entries)));
  add16(b, 0);
  add16(b, 0);
  add16(b, 0);
  const std::size_t tableLength = l.storage - l.table + storage.size();
  for (const std::string& t : f.tablesBefore) {
    addTag(b, t);
    add32(b, 0);
    add32(b, 0);
    add32(b, 0);
  }
  addTag(b, f.tag);
  add32(b, 0);
  add32(b, f.tableOffset.value_or(static_cast<std::uint32_t>(l.table)));
  add32(b, static_cast<std::uint32_t>(tableLength));
  for (const std::string& t : f.tablesAfter) {
    addTag(b, t);
    add32(b, 0);
    add32(b, 0);
    add32(b, 0);
  }

  add16(b, f.format);
  add16(b, f.count.value_or(static_cast<std::uint16_t>(n)));
  add16(b, static_cast<std::uint16_t>(l.storage - l.table));
  for (std::size_t i = 0; i < n; ++i) {
    const Record& r = f.records[i];
    add16(b, r.platform);
    add16(b, r.encoding);
    add16(b, r.language);
    add16(b, r.nameId);
    add16(b, r.length.value_or(static_cast<std::uint16_t>(r.text.size())));
    add16(b, offsets[i]);
  }
  if (f.format == 1) {
    add16(b, static_cast<std::uint16_t>(f.langTags.size()));
    for (std::size_t i = 0; i < f.langTags.size(); ++i) {
      add16(b, static_cast<std::uint16_t>(f.langTags[i].size()));
      add16(b, langOffsets[i]);
    }
  }
  b.insert(b.end(), f.padding, 0xEE);
  b.insert(b.end(), storage.begin(), storage.end());
  if (layout) *layout = l;
  return b;
}

// Text as a platform 1 string stores it: the bytes as they are.
inline Bytes mac(std::string_view s) {
  return Bytes(s.begin(), s.end());
}

// Text as a platform 3 string stores it: big-endian UTF-16.
inline Bytes utf16(std::u16string_view s) {
  Bytes b;
  for (char16_t c : s) add16(b, c);
  return b;
}

// Raw UTF-16 code units, for sequences a u"" literal cannot hold (lone surrogates).
inline Bytes units(std::initializer_list<std::uint16_t> us) {
  Bytes b;
  for (std::uint16_t u : us) add16(b, u);
  return b;
}

inline Record macFamily(std::string_view s) {
  return {1, 0, 0, 1, mac(s)};
}
inline Record macFull(std::string_view s) {
  return {1, 0, 0, 4, mac(s)};
}
inline Record msFamily(std::u16string_view s) {
  return {3, 1, 0x409, 1, utf16(s)};
}
inline Record msFull(std::u16string_view s) {
  return {3, 1, 0x409, 4, utf16(s)};
}

// A collection ("ttcf") of the given fonts, each moved to its place with the offsets of
// its directory shifted to match. `offsets`, when given, is written instead of the real
// face offsets (to point a face elsewhere); version 2 adds the three signature fields.
inline Bytes collection(const std::vector<Bytes>& fonts, std::uint16_t version = 1,
                        std::optional<std::vector<std::uint32_t>> offsets = std::nullopt) {
  const std::size_t count = offsets ? offsets->size() : fonts.size();
  std::size_t at = 12 + 4 * count + (version == 2 ? 12 : 0);
  std::vector<std::uint32_t> real;
  Bytes body;
  for (const Bytes& f : fonts) {
    real.push_back(static_cast<std::uint32_t>(at + body.size()));
    Bytes moved = f;
    const std::size_t tables = std::size_t{moved[4]} << 8 | moved[5];
    for (std::size_t i = 0; i < tables && 12 + 16 * i + 16 <= moved.size(); ++i) {
      const std::size_t o = 12 + 16 * i + 8;
      std::uint32_t v = std::uint32_t{moved[o]} << 24 | std::uint32_t{moved[o + 1]} << 16 |
                        std::uint32_t{moved[o + 2]} << 8 | moved[o + 3];
      v += real.back();
      put16(moved, o, static_cast<std::uint16_t>(v >> 16));
      put16(moved, o + 2, static_cast<std::uint16_t>(v));
    }
    body.insert(body.end(), moved.begin(), moved.end());
  }
  Bytes b;
  addTag(b, "ttcf");
  add16(b, version);
  add16(b, 0);
  add32(b, static_cast<std::uint32_t>(count));
  for (std::uint32_t o : offsets.value_or(real)) add32(b, o);
  if (version == 2)
    for (int i = 0; i < 3; ++i) add32(b, 0);
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

}  // namespace fixture
