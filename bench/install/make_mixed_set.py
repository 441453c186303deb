#!/usr/bin/python3
"""Writes two folders of the same font faces for the preview and name reader benchmarks.

Usage: make_mixed_set.py SOURCE_DIR OUTDIR FILES

SOURCE_DIR holds TrueType files, best of distinct families (a generated set's fonts folder
of bench/startup/fontsets.sh, e.g. /work/fontsets/set10000/fonts); when it holds fewer
files than the faces asked for, they are taken again in turn (then names repeat, e.g. for
real fonts: /usr/share/fonts/truetype/dejavu). OUTDIR gets:
  mixed/  FILES files in turn: a TrueType .ttf, a CFF OpenType .otf, a collection .ttc of
          two TrueType faces, a collection .otc of two CFF faces, and every eighth file a
          .TTC of three TrueType faces in capitals
  ttf/    the same faces, each as a TrueType file of its own (as many files as mixed/ has
          faces)
Each face comes from the next source file. The CFF faces have the first source's outlines
as cubic curves and their own source's names.
"""
import io
import os
import shutil
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.ttLib import TTCollection, TTFont


def cff_template(ttf):
    """The TrueType font's glyphs as a CFF OpenType font (its name table comes later)."""
    glyf_font = TTFont(ttf)
    order = glyf_font.getGlyphOrder()
    glyphs = glyf_font.getGlyphSet()
    charstrings = {}
    for name in order:
        pen = T2CharStringPen(glyphs[name].width, glyphs)
        glyphs[name].draw(pen)
        charstrings[name] = pen.getCharString()
    fb = FontBuilder(glyf_font["head"].unitsPerEm, isTTF=False)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(glyf_font.getBestCmap())
    fb.setupCFF("Template-Regular", {"FullName": "Template Regular"}, charstrings, {})
    fb.setupHorizontalMetrics({n: glyf_font["hmtx"][n] for n in order})
    hhea = glyf_font["hhea"]
    fb.setupHorizontalHeader(ascent=hhea.ascent, descent=hhea.descent)
    fb.setupNameTable({"familyName": "Template", "styleName": "Regular"})
    fb.font["OS/2"] = glyf_font["OS/2"]
    fb.font["post"] = glyf_font["post"]
    fb.font["post"].formatType = 3.0
    buffer = io.BytesIO()
    fb.font.save(buffer)
    return buffer.getvalue()


def as_cff(source, template):
    """The CFF template under the names of the TrueType file `source`."""
    names = TTFont(source, lazy=True)["name"]
    font = TTFont(io.BytesIO(template))
    font["name"] = names
    cff = font["CFF "].cff
    ps = names.getDebugName(6) or "Generated-Regular"
    cff.fontNames = [ps]
    top = cff.topDictIndex[0]
    top.FullName = names.getDebugName(4) or ps
    top.FamilyName = names.getDebugName(1) or ps
    return font


def link(source, dest):
    """A hard link where the folders share a file system, else a copy."""
    try:
        os.link(source, dest)
    except OSError:
        shutil.copyfile(source, dest)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    source_dir, out, files = sys.argv[1], os.path.abspath(sys.argv[2]), int(sys.argv[3])
    sources = sorted(os.path.join(source_dir, f) for f in os.listdir(source_dir) if f.lower().endswith(".ttf"))
    template = cff_template(sources[0])
    mixed, ttf = os.path.join(out, "mixed"), os.path.join(out, "ttf")
    for d in (mixed, ttf):
        os.makedirs(d, exist_ok=True)
    next_source = 0

    def take(n):
        nonlocal next_source
        picked = [sources[(next_source + k) % len(sources)] for k in range(n)]
        for k, s in enumerate(picked):  # the TrueType folder gets every face as a file of its own
            link(s, os.path.join(ttf, "t%05d.ttf" % (next_source + k)))
        next_source += n
        return picked

    for i in range(files):
        stem = os.path.join(mixed, "f%05d" % i)
        if i % 8 == 7:
            c = TTCollection()
            c.fonts = [TTFont(s) for s in take(3)]
            c.save(stem + ".TTC")
        elif i % 4 == 0:
            (s,) = take(1)
            link(s, stem + ".ttf")
        elif i % 4 == 1:
            (s,) = take(1)
            as_cff(s, template).save(stem + ".otf")
        elif i % 4 == 2:
            c = TTCollection()
            c.fonts = [TTFont(s) for s in take(2)]
            c.save(stem + ".ttc")
        else:
            c = TTCollection()
            c.fonts = [as_cff(s, template) for s in take(2)]
            c.save(stem + ".otc")
    print("%s: %d files, %d faces; %s: %d files" % (mixed, files, next_source, ttf, next_source))


if __name__ == "__main__":
    main()
