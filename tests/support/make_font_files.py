#!/usr/bin/env python3
"""Writes the font files the tests read, preview, install and print: small fonts made with
fontTools whose glyphs are plain shapes, so a test can tell by the pixels which font drew.

  make_font_files.py OUTDIR

Files (families no system font has, except the impostor's):
  plain.ttf       TrueType, "Tpfile Plain" Regular: every letter a full-height bar
  cff.otf         CFF OpenType, "Tpfile Cff" Regular: every letter a box outline
  pair.ttc        collection of two TrueType faces, "Tpfile Pair" Regular and Bold
  trio.otc        collection of three CFF faces, "Tpfile Trio" Regular, Bold and Italic
  broken.ttc      collection of three faces whose second one has no naming table
  CAPS.OTF        CFF OpenType in capitals, "Tpfile Caps" Regular
  notafont.ttf    text with a font's extension
  impostor.ttf    TrueType whose family is "DejaVu Sans" (an installed family) and whose
                  PostScript name is "TpImpostor-Regular": every letter a solid square
  symbol.ttf      TrueType with only a (3,0) symbol map, "Tpfile Symbol"
  curves.ttf      TrueType, "Tpfile Curves" Regular: letters of quadratic curves on points
                  no rounding keeps (odd, off the grid of a unit's halves), Old Italic letters
                  beyond U+FFFF (U+10300 to U+10304), a ligature of "q" and "u" ('liga'), a
                  combining caron but no precomposed letter with it
  cubic.otf       the same in CFF outlines (cubic curves), "Tpfile Cubic" Regular
  locked.ttf      TrueType whose embedding bits forbid embedding, "Tpfile Locked" Regular
  colr.ttf        COLR (version 0) with CPAL, "Tpfile Colr" Regular: every letter a red
                  square with a blue bar over it, and a bar in the text's colour
  sbix.ttf        bitmap colour glyphs (sbix, PNG), "Tpfile Sbix" Regular: every letter a
                  green square with a magenta corner, from a strike of 64 pixels per em
  bitmaps.ttf     the same bitmaps with no outlines at all, "Tpfile Bitmaps" Regular, and
                  one more beyond U+FFFF (U+1F600)
"""
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTCollection, newTable

UPM = 1000
LETTERS = [chr(c) for c in range(0x21, 0x7F)] + [chr(c) for c in range(0xA1, 0x100)]


def glyph_name(ch):
    return "u%04X" % ord(ch)


def draw(pen, shape, bold):
    w = 200 if bold else 100
    if shape == "bar":  # a bar from the baseline to the cap height
        pen.moveTo((100, 0)); pen.lineTo((100, 700)); pen.lineTo((100 + w, 700)); pen.lineTo((100 + w, 0))
        pen.closePath()
    elif shape == "square":  # a solid square
        pen.moveTo((50, 0)); pen.lineTo((50, 500)); pen.lineTo((550, 500)); pen.lineTo((550, 0))
        pen.closePath()
    else:  # a box outline: outer square, inner square the other way round
        pen.moveTo((50, 0)); pen.lineTo((50, 600)); pen.lineTo((550, 600)); pen.lineTo((550, 0)); pen.closePath()
        pen.moveTo((50 + w, w)); pen.lineTo((550 - w, w)); pen.lineTo((550 - w, 600 - w))
        pen.lineTo((50 + w, 600 - w)); pen.closePath()


def make_font(family, style, cff, shape="bar", ps=None, symbol=False, weight=None, italic=False):
    bold = style.startswith("Bold")
    chars = LETTERS
    names_order = [".notdef", "space"] + [glyph_name(c) for c in chars]
    fb = FontBuilder(UPM, isTTF=not cff)
    fb.setupGlyphOrder(names_order)
    if symbol:
        cmap = {0xF020: "space"}
        cmap.update({0xF000 + ord(c): glyph_name(c) for c in chars if ord(c) < 0x100})
    else:
        cmap = {0x20: "space"}
        cmap.update({ord(c): glyph_name(c) for c in chars})
    fb.setupCharacterMap(cmap)
    advance = {n: 600 for n in names_order}
    if cff:
        charstrings = {}
        for n in names_order:
            pen = T2CharStringPen(600, None)
            if n not in (".notdef", "space"):
                draw(pen, shape, bold)
            charstrings[n] = pen.getCharString()
        ps_name = ps or (family + "-" + style).replace(" ", "")
        fb.setupCFF(ps_name, {"FullName": family + " " + style}, charstrings, {})
    else:
        glyphs = {}
        for n in names_order:
            pen = TTGlyphPen(None)
            if n not in (".notdef", "space"):
                draw(pen, shape, bold)
            glyphs[n] = pen.glyph()
        fb.setupGlyf(glyphs)
    metrics = {n: (advance[n], 0) for n in names_order}
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    ps_name = ps or (family + "-" + style).replace(" ", "")
    fb.setupNameTable({
        "familyName": family,
        "styleName": style,
        "uniqueFontIdentifier": ps_name,
        "fullName": family + " " + style,
        "psName": ps_name,
    })
    fs_selection = (0x20 if bold else 0) | (0x01 if italic else 0)
    if not fs_selection:
        fs_selection = 0x40
    fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200,
                usWeightClass=weight or (700 if bold else 400), fsSelection=fs_selection)
    fb.setupPost()
    mac_style = (1 if bold else 0) | (2 if italic else 0)
    fb.font["head"].macStyle = mac_style
    if symbol:
        # Only the Microsoft symbol map: drop the Unicode subtables FontBuilder writes.
        fb.font["cmap"].tables = [t for t in fb.font["cmap"].tables if (t.platformID, t.platEncID) == (3, 1)]
        for t in fb.font["cmap"].tables:
            t.platEncID = 0
        fb.font["OS/2"].ulCodePageRange1 = 1 << 31
    return fb.font


SUPPLEMENTARY = [chr(c) for c in range(0x10300, 0x10305)]


def draw_curve(pen, k, cubic):
    """A letter of curves whose points differ from letter to letter (k), none on a round grid."""
    x0, top = 61 + k, 563 + 2 * k
    pen.moveTo((x0, 0))
    if cubic:
        pen.curveTo((x0 - 41, 211 + k), (x0 + 17, top - 3), (x0 + 251, top))
        pen.curveTo((x0 + 401, top + 7), (x0 + 489, 301), (x0 + 471, 0))
    else:
        pen.qCurveTo((x0 - 41, 277 + k), (x0 + 251, top))
        pen.qCurveTo((x0 + 489, top + 11), (x0 + 471, 0))
    pen.lineTo((x0 + 333, 0))
    pen.qCurveTo((x0 + 341, 397), (x0 + 239, 409)) if not cubic else pen.curveTo(
        (x0 + 337, 251), (x0 + 301, 407), (x0 + 239, 409))
    pen.lineTo((x0 + 141, 0))
    pen.closePath()


def make_curves(family, cubic, fs_type=0):
    chars = [chr(c) for c in range(0x21, 0x7F)] + ["\u030C"] + SUPPLEMENTARY  # a combining caron, no "Š"
    names_order = [".notdef", "space"] + [glyph_name(c) for c in chars] + ["q_u"]
    fb = FontBuilder(UPM, isTTF=not cubic)
    fb.setupGlyphOrder(names_order)
    cmap = {0x20: "space"}
    cmap.update({ord(c): glyph_name(c) for c in chars})
    fb.setupCharacterMap(cmap)
    ps_name = family.replace(" ", "") + "-Regular"
    if cubic:
        charstrings = {}
        for k, n in enumerate(names_order):
            pen = T2CharStringPen(600, None)
            if n != "space":
                draw_curve(pen, k, True)
            charstrings[n] = pen.getCharString()
        fb.setupCFF(ps_name, {"FullName": family + " Regular"}, charstrings, {})
    else:
        glyphs = {}
        for k, n in enumerate(names_order):
            pen = TTGlyphPen(None)
            if n != "space":
                draw_curve(pen, k, False)
            glyphs[n] = pen.glyph()
        fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics({n: (600 if n != "q_u" else 1100, 0) for n in names_order})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": family, "styleName": "Regular", "uniqueFontIdentifier": ps_name,
                       "fullName": family + " Regular", "psName": ps_name})
    fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200,
                usWeightClass=400, fsSelection=0x40, fsType=fs_type)
    fb.setupPost()
    fb.addOpenTypeFeatures("feature liga { sub %s %s by q_u; } liga;" % (glyph_name("q"), glyph_name("u")))
    return fb.font


def png(width, height, pixel):
    """A PNG image (8-bit RGBA) whose pixel (x, y) is pixel(x, y)."""
    import struct
    import zlib
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def make_colour(family, kind, outlines=True):
    """A TrueType face whose letters are colour glyphs: COLR layers or sbix bitmaps (with
    outlines beside them, or, as colour emoji faces are, none)."""
    from fontTools.colorLib.builder import buildCOLR, buildCPAL
    letters = [chr(c) for c in range(0x41, 0x5B)] + [chr(c) for c in range(0x61, 0x7B)]
    if not outlines:
        letters.append("\U0001F600")  # as emoji are, beyond U+FFFF
    names_order = [".notdef", "space"] + [glyph_name(c) for c in letters] + ["square", "bar", "thin"]
    fb = FontBuilder(UPM, isTTF=True)
    fb.setupGlyphOrder(names_order)
    cmap = {0x20: "space"}
    cmap.update({ord(c): glyph_name(c) for c in letters})
    fb.setupCharacterMap(cmap)
    glyphs = {}
    for n in names_order:
        pen = TTGlyphPen(None)
        if n == "bar" or n in (glyph_name(c) for c in letters):
            draw(pen, "bar", False)
        elif n == "square":
            draw(pen, "square", False)
        elif n == "thin":
            pen.moveTo((400, 0)); pen.lineTo((400, 700)); pen.lineTo((450, 700)); pen.lineTo((450, 0))
            pen.closePath()
        glyphs[n] = pen.glyph()
    if outlines:
        fb.setupGlyf(glyphs)
    else:
        fb.setupMaxp()
    fb.setupHorizontalMetrics({n: (600, 0) for n in names_order})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    ps_name = family.replace(" ", "") + "-Regular"
    fb.setupNameTable({"familyName": family, "styleName": "Regular", "uniqueFontIdentifier": ps_name,
                       "fullName": family + " Regular", "psName": ps_name})
    fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200,
                usWeightClass=400, fsSelection=0x40)
    fb.setupPost()
    if kind == "colr":
        # Red square, blue bar over it, a thin bar in the text's colour (0xFFFF).
        fb.font["COLR"] = buildCOLR({glyph_name(c): [("square", 0), ("bar", 1), ("thin", 0xFFFF)] for c in letters},
                                    version=0)
        fb.font["CPAL"] = buildCPAL([[(1.0, 0.0, 0.0, 1.0), (0.0, 0.0, 1.0, 1.0)]])
    else:
        from fontTools.ttLib.tables._s_b_i_x import table__s_b_i_x
        from fontTools.ttLib.tables.sbixGlyph import Glyph as SbixGlyph
        from fontTools.ttLib.tables.sbixStrike import Strike
        image = png(38, 45, lambda x, y: (255, 0, 255, 255) if x < 10 and y < 10 else (0, 160, 0, 255))
        strike = Strike(ppem=64, resolution=72)
        for n in names_order:
            if n in (glyph_name(c) for c in letters):
                strike.glyphs[n] = SbixGlyph(glyphName=n, graphicType="png ", imageData=image,
                                             originOffsetX=0, originOffsetY=0)
        table = table__s_b_i_x()
        table.strikes = {64: strike}
        fb.font["sbix"] = table
    return fb.font


def save_collection(fonts, path):
    c = TTCollection()
    c.fonts = fonts
    c.save(path)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    p = lambda name: os.path.join(out, name)
    make_font("Tpfile Plain", "Regular", cff=False).save(p("plain.ttf"))
    make_font("Tpfile Cff", "Regular", cff=True, shape="box").save(p("cff.otf"))
    save_collection([make_font("Tpfile Pair", "Regular", cff=False),
                     make_font("Tpfile Pair", "Bold", cff=False)], p("pair.ttc"))
    save_collection([make_font("Tpfile Trio", "Regular", cff=True, shape="box"),
                     make_font("Tpfile Trio", "Bold", cff=True, shape="box"),
                     make_font("Tpfile Trio", "Italic", cff=True, shape="box", italic=True)], p("trio.otc"))
    broken = make_font("Tpfile Broken", "Bold", cff=False)
    del broken["name"]
    save_collection([make_font("Tpfile Broken", "Regular", cff=False), broken,
                     make_font("Tpfile Broken", "Italic", cff=False, italic=True)], p("broken.ttc"))
    make_font("Tpfile Caps", "Regular", cff=True, shape="box").save(p("CAPS.OTF"))
    with open(p("notafont.ttf"), "w") as f:
        f.write("This is no font, whatever its name says.\n")
    make_font("DejaVu Sans", "Book", cff=False, shape="square", ps="TpImpostor-Regular").save(p("impostor.ttf"))
    make_font("Tpfile Symbol", "Regular", cff=False, symbol=True).save(p("symbol.ttf"))
    make_curves("Tpfile Curves", cubic=False).save(p("curves.ttf"))
    make_curves("Tpfile Cubic", cubic=True).save(p("cubic.otf"))
    make_curves("Tpfile Locked", cubic=False, fs_type=2).save(p("locked.ttf"))
    make_colour("Tpfile Colr", "colr").save(p("colr.ttf"))
    make_colour("Tpfile Sbix", "sbix").save(p("sbix.ttf"))
    make_colour("Tpfile Bitmaps", "sbix", outlines=False).save(p("bitmaps.ttf"))


if __name__ == "__main__":
    main()
