#!/usr/bin/env python3
"""Compares a static font made of one instance of a variable font with fontTools' own
instance of it, glyph by glyph: every outline point and every advance.

  compare_instance.py VARIABLE INSTANCE TAG=VALUE...

The reference for TrueType outlines is varLib.instancer; for CFF2 outlines, which that
instancer does not take, the variable font's glyphs drawn at the location (ttGlyphSet,
blends in floating point). Composites are decomposed and a contour's closing line back
to its start is left out on both sides. Prints one line:
  glyphs N structure M points D advances A untied U
N glyphs compared, M whose contours differ in segments, D the largest distance of a point
along x or y, A the largest difference of an advance (font units), U the points more than
half a unit from the reference's that are not a rounding tie: both points within half a
unit of the exact instance, to a hundredth (ttGlyphSet in floating point; FreeType moves
points in 16.16 fixed point; a unit for a composite glyph,
whose component offsets are rounded on their own).
"""
import io
import os
import sys

from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.ttLib import TTFont
from fontTools.varLib import instancer


def segments(glyph_set, name):
    pen = DecomposingRecordingPen(glyph_set)
    glyph_set[name].draw(pen)
    contours, current = [], []
    for op, pts in pen.value:
        if op == "moveTo":
            current = [(op, pts)]
        elif op in ("closePath", "endPath"):
            if len(current) > 1 and current[-1][0] == "lineTo" and current[-1][1][-1] == current[0][1][0]:
                current.pop()
            contours.append(current)
            current = []
        else:
            current.append((op, pts))
    if current:
        contours.append(current)
    return contours


def main():
    variable, instance = TTFont(sys.argv[1]), TTFont(sys.argv[2])
    location = {k: float(v) for k, v in (a.split("=") for a in sys.argv[3:])}
    if "glyf" in variable:
        # Compiled and read back, as a file has it: whole units.
        data = io.BytesIO()
        instancer.instantiateVariableFont(variable, location).save(data)
        ref = TTFont(io.BytesIO(data.getvalue()))
        ref_set = ref.getGlyphSet()
        advance = lambda n: ref["hmtx"][n][0]
    else:
        ref_set = variable.getGlyphSet(location=location)
        advance = lambda n: ref_set[n].width
    exact = TTFont(sys.argv[1]).getGlyphSet(location=location)
    mine_set = instance.getGlyphSet()
    untied = 0
    order, mine_order = variable.getGlyphOrder(), instance.getGlyphOrder()
    differ, worst, worst_advance = 0, 0.0, 0.0
    for gid, name in enumerate(order):
        a, b = segments(ref_set, name), segments(mine_set, mine_order[gid])
        shape = lambda cs: [[(op, len(pts)) for op, pts in c] for c in cs]
        if shape(a) != shape(b):
            differ += 1
            if differ <= int(os.environ.get("COMPARE_INSTANCE_SHOW", "0")):
                print(name, a, b, sep="\n", file=sys.stderr)
            continue
        room = 1.01 if "glyf" in variable and variable["glyf"][name].isComposite() else 0.51
        for ca, cb, ce in zip(a, b, segments(exact, name)):
            for (_, pa), (_, pb), (_, pe) in zip(ca, cb, ce):
                for qa, qb, qe in zip(pa, pb, pe):
                    d = max(abs(qa[0] - qb[0]), abs(qa[1] - qb[1]))
                    worst = max(worst, d)
                    near = lambda q: max(abs(q[0] - qe[0]), abs(q[1] - qe[1])) <= room
                    if d > 0.5 and not (near(qa) and near(qb)):
                        untied += 1
        worst_advance = max(worst_advance, abs(advance(name) - instance["hmtx"][mine_order[gid]][0]))
    print("glyphs %d structure %d points %g advances %g untied %d" % (len(order), differ, worst, worst_advance,
                                                                      untied))


if __name__ == "__main__":
    main()
