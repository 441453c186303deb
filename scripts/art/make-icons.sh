#!/bin/sh
# Builds the program icons src/app/art/icon-N.png, N = 16, 32, 48, 64, 128 and 256 (the
# window icon and the desktop theme's sizes). The 256 design lies on an 8-pixel grid, so
# that the smaller ones (box-filtered reductions) keep crisp rules and borders; the 32 one
# has 16 colours.  Needs ImageMagick 6 and fonts-urw-base35.
set -e
DIR=${1:-src/app/art}
F=/usr/share/fonts/opentype/urw-base35
PAPER='#fbf7ec'; INK='#18286a'; RULE='#c0332d'; GUIDE='#8497c4'
TMP=$(mktemp -d); trap 'rm -rf "$TMP"' EXIT
convert -size 256x256 xc:none \
  -fill "$INK" -draw "roundrectangle 0,0 255,255 44,44" \
  -fill "$PAPER" -draw "roundrectangle 8,8 247,247 36,36" \
  -fill "$GUIDE" -draw "rectangle 24,96 39,103 rectangle 56,96 71,103 rectangle 184,96 199,103 rectangle 216,96 231,103" \
  -fill "$RULE" -draw "rectangle 24,200 231,207" \
  -fill "$INK" -font "$F/P052-Bold.otf" -pointsize 222 -annotate +54+199 'T' \
  "$TMP/big.png"
convert "$TMP/big.png" -depth 8 -strip -define png:exclude-chunk=date,time "$DIR/icon-256.png"
convert "$TMP/big.png" -filter box -resize 32x32 -colors 16 -strip \
  -define png:exclude-chunk=date,time PNG8:"$DIR/icon-32.png"
for n in 16 48 64 128; do
  convert "$TMP/big.png" -filter box -resize ${n}x${n} -depth 8 -strip \
    -define png:exclude-chunk=date,time "$DIR/icon-$n.png"
done
