#!/usr/bin/python3
"""Writes a set of generated font families for the start-up benchmark.

Usage: make_fontset.py OUTDIR COUNT [SOURCE_FONT]

One real font is cut down to Latin and written COUNT times under distinct family names
into OUTDIR/fonts. OUTDIR/fonts.conf is a fontconfig configuration holding the system's
fonts and these, with its cache in OUTDIR/cache (outside the font folder); fc-cache fills
that cache, so the benchmark measures starts with warm caches, as users have them.
"""
import io
import os
import subprocess
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

DEFAULT_SOURCE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def latin_subset(source):
    font = TTFont(source)
    options = subset.Options()
    options.layout_features = []
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=list(range(0x20, 0x7F)) + list(range(0xA0, 0x100)))
    subsetter.subset(font)
    buffer = io.BytesIO()
    font.save(buffer)
    return buffer.getvalue()


def family_name(i):
    # Distinct names that do not sort in the order they were made.
    letters = "".join(chr(ord("A") + (i * 7 + k * 13) % 26) for k in range(3))
    return "Gen %s %05d" % (letters, i)


def write_fonts(folder, count, data):
    os.makedirs(folder, exist_ok=True)
    for i in range(count):
        path = os.path.join(folder, "gen%05d.ttf" % i)
        if os.path.exists(path):
            continue
        font = TTFont(io.BytesIO(data))  # only the name table is rebuilt
        family = family_name(i)
        name = font["name"]
        for record in list(name.names):
            if record.nameID in (16, 17, 21, 22):
                name.removeNames(nameID=record.nameID)
        name.setName(family, 1, 3, 1, 0x409)
        name.setName("Regular", 2, 3, 1, 0x409)
        name.setName(family + " Regular", 3, 3, 1, 0x409)
        name.setName(family, 4, 3, 1, 0x409)
        name.setName(family.replace(" ", "") + "-Regular", 6, 3, 1, 0x409)
        for record in list(name.names):
            if record.platformID == 1:
                name.names.remove(record)
        font.save(path)


def write_config(outdir):
    conf = os.path.join(outdir, "fonts.conf")
    with open(conf, "w") as f:
        f.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n')
        f.write("<fontconfig>\n")
        # First, so that fontconfig writes its caches here, not into the system's.
        f.write("  <cachedir>%s</cachedir>\n" % os.path.join(outdir, "cache"))
        f.write("  <dir>%s</dir>\n" % os.path.join(outdir, "fonts"))
        f.write('  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>\n')
        f.write("</fontconfig>\n")
    return conf


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    outdir = os.path.abspath(sys.argv[1])
    count = int(sys.argv[2])
    source = sys.argv[3] if len(sys.argv) == 4 else DEFAULT_SOURCE
    write_fonts(os.path.join(outdir, "fonts"), count, latin_subset(source))
    conf = write_config(outdir)
    env = dict(os.environ, FONTCONFIG_FILE=conf)
    subprocess.run(["fc-cache", os.path.join(outdir, "fonts")], env=env, check=True)
    families = subprocess.run(["fc-list", ":", "family"], env=env, check=True,
                              capture_output=True, text=True).stdout.splitlines()
    print("%s: %d families" % (conf, len(set(families))))


if __name__ == "__main__":
    main()
