#!/usr/bin/env python3
"""Writes the font the Font Information tests read: a TrueType face (family "Tpinfo Var")
with name records in three languages and on two platforms, a stylistic set the font names
itself, a weight axis with two named instances, OS/2 version 4 with preview-and-print
embedding, and a vendor ID.

  make_info_font.py OUTDIR
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from make_font_files import make_font  # noqa: E402

from fontTools.feaLib.builder import addOpenTypeFeaturesFromString  # noqa: E402
from fontTools.fontBuilder import FontBuilder  # noqa: E402
from fontTools.ttLib.tables._f_v_a_r import Axis, NamedInstance  # noqa: E402
from fontTools.ttLib import newTable  # noqa: E402

FEATURES = """
languagesystem DFLT dflt;
languagesystem latn dflt;
languagesystem latn TRK;
feature liga { sub u0066 u0069 by uFB01; } liga;
feature ss01 { featureNames { name "Round dots"; }; sub u0061 by u0062; } ss01;
feature kern { pos u0041 u0056 -50; } kern;
"""


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    font = make_font("Tpinfo Var", "Regular", cff=False)
    # A glyph for the ligature the features make.
    order = font.getGlyphOrder()
    if "uFB01" not in order:
        order = order + ["uFB01"]
        font.setGlyphOrder(order)
        font["glyf"].glyphs["uFB01"] = font["glyf"]["u0041"]
        font["glyf"].glyphOrder = order
        font["hmtx"].metrics["uFB01"] = (600, 0)
        font["maxp"].numGlyphs = len(order)
    for t in font["cmap"].tables:
        t.cmap[0xFB01] = "uFB01"
    name = font["name"]
    name.setName("Tpinfo Var", 1, 3, 1, 0x407)                      # German family
    name.setName("Tpinfo ヴァー", 1, 3, 1, 0x411)                    # Japanese family
    name.setName("Tpinfo Var Mac", 4, 1, 0, 0)                       # Macintosh, English
    name.setName("Licensed under the Tpinfo Test Licence, which allows everything a test needs "
                 "and a little more, so that the text is long enough to wrap.", 13, 3, 1, 0x409)
    name.setName("https://example.org/licence", 14, 3, 1, 0x409)
    name.setName("A. Designer", 9, 3, 1, 0x409)
    addOpenTypeFeaturesFromString(font, FEATURES)
    # A weight axis with two named instances.
    fvar = newTable("fvar")
    axis = Axis()
    axis.axisTag, axis.minValue, axis.defaultValue, axis.maxValue = "wght", 100, 400, 900
    axis.axisNameID = name.addName("Weight")
    fvar.axes = [axis]
    for style, weight in (("Thin", 100), ("Black", 900)):
        inst = NamedInstance()
        inst.subfamilyNameID = name.addName(style)
        inst.postscriptNameID = name.addName("TpinfoVar-" + style)
        inst.coordinates = {"wght": weight}
        fvar.instances.append(inst)
    font["fvar"] = fvar
    os2 = font["OS/2"]
    os2.version = 4
    os2.fsType = 0x0004
    os2.achVendID = "TPTS"
    os2.sxHeight = 500
    os2.sCapHeight = 700
    os2.usDefaultChar = 0
    os2.usBreakChar = 32
    os2.usMaxContext = 2
    font.save(os.path.join(out, "info.ttf"))

    # The same without its axis, for printing (a file is printed from a single face), with a
    # licence URL of 400 characters and no blank, which a line can only break inside.
    del font["fvar"]
    font["name"].setName("https://example.org/" + "x" * 380, 14, 3, 1, 0x409)
    font["name"].setName("Tpinfo Static", 1, 3, 1, 0x409)
    font["name"].setName("Tpinfo Static Regular", 4, 3, 1, 0x409)
    font["name"].setName("Tpinfo Static", 1, 1, 0, 0)
    font["name"].setName("Tpinfo Static Regular", 4, 1, 0, 0)
    font.save(os.path.join(out, "info-static.ttf"))

    # Far more text than pages: 300 records of a dozen lines each (one text, stored once).
    words = " ".join("word%d" % k for k in range(150))
    for i in range(300):
        font["name"].setName(words, 300 + i, 3, 1, 0x409)
    font["name"].setName("Tpinfo Long", 1, 3, 1, 0x409)
    font["name"].setName("Tpinfo Long Regular", 4, 3, 1, 0x409)
    font["name"].setName("Tpinfo Long", 1, 1, 0, 0)
    font["name"].setName("Tpinfo Long Regular", 4, 1, 0, 0)
    font.save(os.path.join(out, "info-long.ttf"))


if __name__ == "__main__":
    main()
