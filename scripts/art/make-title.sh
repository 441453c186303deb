#!/bin/sh
# Builds the splash title picture src/app/art/title.png (454 x 112, 8-bit palette).
# Needs ImageMagick 6 (convert) and fonts-urw-base35.
set -e
OUT=${1:-src/app/art/title.png}
F=/usr/share/fonts/opentype/urw-base35
W=454; H=112
PAPER='#fbf7ec'; INK='#18286a'; RULE='#b3312c'; GUIDE='#9aa9cc'; GOLD='#b8892b'
BASE=57          # common baseline of the ornament and the name
SIZE=56          # point size (= pixels) of the name and the ornament
CAP=$((BASE - SIZE * 70 / 100))
XH=$((BASE - SIZE * 47 / 100))
convert -size ${W}x${H} xc:"$PAPER" \
  -fill none -stroke "$GOLD" -strokewidth 1 -draw "rectangle 3,3 $((W-4)),$((H-4))" \
  -stroke "$GUIDE" -strokewidth 1 -draw "stroke-dasharray 3 3 line 28,$CAP 144,$CAP" \
  -draw "stroke-dasharray 3 3 line 28,$XH 144,$XH" \
  -stroke "$RULE" -draw "line 14,$BASE 440,$BASE" \
  -stroke "$INK" -strokewidth 1.2 -fill '#e3e9f6' -font "$F/P052-Roman.otf" -pointsize $SIZE \
  -annotate +38+$BASE 'Aa' \
  -stroke none -fill "$INK" -font "$F/P052-Bold.otf" -pointsize $SIZE \
  -annotate +160+$((BASE - 1)) 'Typarium' \
  -font "$F/P052-Italic.otf" -pointsize 15 -annotate +162+86 'Fonts to see, print and install' \
  -fill "$RULE" -font "$F/P052-Roman.otf" -pointsize 10 -kerning 1.5 -annotate +163+101 'VERSION 3.0' \
  -colors 256 -define png:exclude-chunk=date,time -strip PNG8:"$OUT"
