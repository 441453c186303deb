#!/usr/bin/env python3
"""Writes seed inputs for fuzz_namereader: small fonts that keep the directory and the
naming table of real fonts (the other tables dropped, the long strings such as the
licence left out), and a few hand-made naming tables of the kinds real fonts rarely
have.  Usage: make_seeds.py OUTDIR FONT...
"""
import hashlib
import os
import struct
import sys


def sfnt(entries, name_table, version=0x00010000, base=0):
    """Offset table and directory for `entries` (tags); the naming table follows. `base`
    is where the font will lie in its file (a collection's face)."""
    start = base + 12 + 16 * len(entries)
    out = struct.pack(">IHHHH", version, len(entries), 0, 0, 0)
    for tag in entries:
        off = start if tag == b"name" else 0
        out += struct.pack(">4sIII", tag, 0, off, len(name_table) if tag == b"name" else 0)
    return out + name_table


def naming_table(records, fmt=0, lang_tags=(), padding=0):
    """records: (platform, encoding, language, name_id, bytes)."""
    storage = b""
    tags = []
    for t in lang_tags:
        tags.append((len(t), len(storage)))
        storage += t
    recs = b""
    for p, e, l, n, s in records:
        recs += struct.pack(">6H", p, e, l, n, len(s), len(storage))
        storage += s
    extra = struct.pack(">H", len(tags)) + b"".join(struct.pack(">HH", *t) for t in tags) if fmt == 1 else b""
    string_offset = 6 + len(recs) + len(extra) + padding
    return struct.pack(">HHH", fmt, len(records), string_offset) + recs + extra + b"\0" * padding + storage


def from_font(path):
    data = open(path, "rb").read()
    num = struct.unpack(">H", data[4:6])[0]
    tags = [data[12 + 16 * i:16 + 16 * i] for i in range(num)]
    t = struct.unpack(">I", data[12 + 16 * tags.index(b"name") + 8:][:4])[0]
    _, count, so = struct.unpack(">HHH", data[t:t + 6])
    records = []
    for i in range(count):
        p, e, l, n, ln, off = struct.unpack(">6H", data[t + 6 + 12 * i:t + 18 + 12 * i])
        if n in (0, 1, 2, 3, 4, 5, 6, 16, 17):
            s = data[t + so + off:t + so + off + ln]
            records.append((p, e, l, n, s[:200]))
    return sfnt(tags, naming_table(records))


def u16(s):
    return s.encode("utf-16-be")


def handmade():
    yield sfnt([b"name"], naming_table([(3, 1, 0x409, 1, u16("Family")), (3, 1, 0x409, 4, u16("Family Bold"))]))
    yield sfnt([b"OS/2", b"cmap", b"name"], naming_table(
        [(3, 1, 0x8000, 1, u16("Tagged")), (3, 1, 0x8001, 4, u16("Tagged Bold"))],
        fmt=1, lang_tags=[u16("en-US"), u16("de")]))
    yield sfnt([b"name"], naming_table([(1, 0, 0, 1, b"Caf\x8e"), (1, 0, 0, 4, b"Caf\x8e Cr\x8fme")], padding=8))
    yield sfnt([b"name"], naming_table([(0, 3, 0, 4, u16("Uni")), (3, 1, 0x409, 4, u16("Emoji \U0001F600 \u0428")),
                                        (3, 1, 0x409, 1, b"\xd8\x00\x00A\xdc\x00Z")]))
    yield sfnt([b"NAME"], naming_table([(3, 1, 0x409, 4, u16("Capital"))]))
    yield sfnt([b"name"], naming_table([(1, 1, 11, 4, b"Gr\xfc\xdf"), (1, 0, 0, 4, b"X"),
                                        (3, 1, 0x409, 1, u16("\tCtrl  "))]))


def collection(faces, version=1):
    """A "ttcf" of the naming tables given, one face each."""
    header = 12 + 4 * len(faces) + (12 if version == 2 else 0)
    body = b""
    offsets = []
    for table in faces:
        offsets.append(header + len(body))
        body += sfnt([b"name"], table, base=offsets[-1])
    out = b"ttcf" + struct.pack(">HHI", version, 0, len(faces)) + b"".join(struct.pack(">I", o) for o in offsets)
    if version == 2:
        out += b"\0" * 12
    return out + body


def collections():
    two = [naming_table([(3, 1, 0x409, 1, u16("Coll")), (3, 1, 0x409, 4, u16("Coll Regular"))]),
           naming_table([(1, 0, 0, 1, b"Coll"), (1, 0, 0, 4, b"Coll Bold")])]
    yield collection(two)
    yield collection(two + [naming_table([(3, 1, 0x409, 4, u16("X"))])], version=2)
    yield sfnt([b"CFF ", b"name"], naming_table([(3, 1, 0x409, 4, u16("Cff Regular"))]), version=0x4F54544F)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    seeds = [from_font(p) for p in sys.argv[2:]] + list(handmade()) + list(collections())
    for s in seeds:
        with open(os.path.join(out, hashlib.sha1(s).hexdigest()), "wb") as f:
            f.write(s)
    print(f"{len(seeds)} seeds in {out}")


if __name__ == "__main__":
    main()
