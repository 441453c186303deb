#!/usr/bin/env python3
"""Writes the variable fonts the tests read: small fonts made with fontTools' varLib from
masters whose glyphs are plain shapes, so a test can tell an instance by its outlines.

  make_variable_fonts.py OUTDIR

Files (families no system font has):
  vartt.ttf    TrueType outlines (glyf, gvar, HVAR), "Tpvar Sans": axes wght 100-900
               (default 400) and wdth 75-100 (default 100); named instances Thin, Regular,
               Bold, Black and Condensed Bold; letters are bars whose stem follows the weight
               and whose advance follows the width, "o" a ring of quadratic curves, and "A"
               a composite of two "I"s
  varcff2.otf  the same design with CFF2 outlines, "Tpvar Cff": the ring of cubic curves
  static.ttf   a TrueType font with no axes, "Tpvar Static"
"""
import os
import sys

from fontTools.designspaceLib import AxisDescriptor, DesignSpaceDocument, InstanceDescriptor, SourceDescriptor
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools import varLib

UPM = 1000
LETTERS = [chr(c) for c in range(0x41, 0x5B)] + [chr(c) for c in range(0x61, 0x7B)]


def glyph_name(ch):
    return "u%04X" % ord(ch)


def draw(pen, ch, stem, width):
    if ch == "o":  # a ring: outer and inner contours of four curves each
        for r, sign in ((width // 2 - 20, 1), (width // 2 - 20 - stem, -1)):
            cx, cy = width // 2, 350
            pts = [(cx + r, cy), (cx, cy + r * sign), (cx - r, cy), (cx, cy - r * sign)]
            pen.moveTo(pts[0])
            for i in range(4):
                a, b = pts[i], pts[(i + 1) % 4]
                ctrl = (a[0] + b[0] - cx, a[1] + b[1] - cy)
                if hasattr(pen, "curveTo") and isinstance(pen, T2CharStringPen):
                    pen.curveTo(((a[0] * 2 + ctrl[0]) / 3, (a[1] * 2 + ctrl[1]) / 3),
                                ((b[0] * 2 + ctrl[0]) / 3, (b[1] * 2 + ctrl[1]) / 3), b)
                else:
                    pen.qCurveTo(ctrl, b)
            pen.closePath()
        return
    x = 60 + (ord(ch) % 5) * 10
    pen.moveTo((x, 0)); pen.lineTo((x, 700)); pen.lineTo((x + stem, 700)); pen.lineTo((x + stem, 0))
    pen.closePath()


def master(family, cff, weight, wdth):
    stem = {100: 20, 400: 80, 900: 200}[weight]
    width = 600 if wdth == 100 else 450
    order = [".notdef", "space"] + [glyph_name(c) for c in LETTERS]
    fb = FontBuilder(UPM, isTTF=not cff)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap({0x20: "space", **{ord(c): glyph_name(c) for c in LETTERS}})
    ps = family.replace(" ", "") + "-Regular"
    if cff:
        cs = {}
        for n in order:
            pen = T2CharStringPen(width, None)
            if n not in (".notdef", "space"):
                draw(pen, chr(int(n[1:], 16)), stem, width)
            cs[n] = pen.getCharString()
        fb.setupCFF(ps, {"FullName": family + " Regular"}, cs, {})
    else:
        glyphs = {}
        for n in order:
            pen = TTGlyphPen(None)
            if n not in (".notdef", "space", glyph_name("A")):
                draw(pen, chr(int(n[1:], 16)), stem, width)
            glyphs[n] = pen.glyph()
        pen = TTGlyphPen(glyphs)
        pen.addComponent(glyph_name("I"), (1, 0, 0, 1, 0, 0))
        pen.addComponent(glyph_name("I"), (1, 0, 0, 1, stem + 40, 0))
        glyphs[glyph_name("A")] = pen.glyph()
        fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics({n: (width, 0) for n in order})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": family, "styleName": "Regular", "psName": ps,
                       "fullName": family + " Regular", "uniqueFontIdentifier": ps})
    fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200, usWeightClass=400)
    fb.setupPost()
    return fb.font


def variable(family, cff):
    ds = DesignSpaceDocument()
    for tag, name, lo, default, hi in (("wght", "Weight", 100, 400, 900), ("wdth", "Width", 75, 100, 100)):
        a = AxisDescriptor()
        a.tag, a.name, a.minimum, a.default, a.maximum = tag, name, lo, default, hi
        ds.addAxis(a)
    for w, d in ((400, 100), (100, 100), (900, 100), (400, 75)):
        s = SourceDescriptor()
        s.font = master(family, cff, w, d)
        s.location = {"Weight": w, "Width": d}
        s.familyName = family
        ds.addSource(s)
    for style, w, d in (("Thin", 100, 100), ("Regular", 400, 100), ("Bold", 700, 100), ("Black", 900, 100),
                        ("Condensed Bold", 700, 75)):
        i = InstanceDescriptor()
        i.familyName, i.styleName, i.location = family, style, {"Weight": w, "Width": d}
        ds.addInstance(i)
    font, _, _ = varLib.build(ds, exclude=["MVAR"])
    return font


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    variable("Tpvar Sans", cff=False).save(os.path.join(out, "vartt.ttf"))
    variable("Tpvar Cff", cff=True).save(os.path.join(out, "varcff2.otf"))
    static = master("Tpvar Static", False, 400, 100)
    static.save(os.path.join(out, "static.ttf"))


if __name__ == "__main__":
    main()
