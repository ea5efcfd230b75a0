#!/usr/bin/env bash
# The icon's PNG sizes are the SVG's picture: each PNG has the size its folder names, has transparent
# corners, and matches the SVG drawn at that size by rsvg-convert (the renderer desktops use for SVG
# icons) pixel for pixel within a small tolerance at anti-aliased edges.
# usage: icon_matches_svg.sh <icon folder with scalable/ and NxN/ folders>
# Exit status: 0 passed, 1 failed, 77 skipped (no rsvg-convert).
set -uo pipefail
root=$1
command -v rsvg-convert >/dev/null || { echo "SKIP: rsvg-convert is missing (scripts/setup.sh installs it)"; exit 77; }
svg=$root/scalable/apps/walkthrough.svg
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Width, height, bit depth and colour type from the header chunk (IHDR) that every PNG opens with, read
# from the file's bytes: ImageMagick words its own description of a picture differently from one version
# to the next.
png_header() {
  [ "$(head -c 16 "$1" | tail -c 4)" = IHDR ] || { echo "not a PNG"; return; }
  od -An -tu1 -j16 -N10 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8, $9, $10 }'
}

pngs=("$root"/*x*/apps/walkthrough.png)
[ -e "${pngs[0]}" ] || { echo "FAIL: no PNG sizes in $root"; exit 1; }
for png in "${pngs[@]}"; do
  folder=$(basename "$(dirname "$(dirname "$png")")")
  size=${folder%x*}
  # Colour type 6: red, green, blue and alpha, 8 bits each.
  header=$(png_header "$png")
  [ "$header" = "$size $size 8 6" ] \
    || { fail "$png: width, height, bit depth and colour type are \"$header\", not \"$size $size 8 6\" (RGBA)"; continue; }
  corner=$(convert "$png" -format '%[fx:p{0,0}.a]' info:)
  [ "$corner" = 0 ] || fail "$png: the corner is not transparent (alpha $corner)"
  rsvg-convert -w "$size" -h "$size" "$svg" -o "$work/svg.png" || { fail "rsvg-convert cannot draw $svg"; continue; }
  # Pixels differing by more than 10 per cent: at most one in a hundred, and only at edges. compare
  # draws them white on black (status 0: none differ, 1: some do); the mask's mean times its area is
  # their count, a whole number that fx prints as one at these sizes (65,536 pixels at most). The count
  # compare itself prints is worded differently by ImageMagick 6 and 7.
  compare -fuzz 10% -highlight-color white -lowlight-color black -compose src "$work/svg.png" "$png" \
    "$work/differing.png" 2>"$work/compare.log"
  [ $? -le 1 ] || { fail "compare cannot compare $png with the SVG: $(cat "$work/compare.log")"; continue; }
  differing=$(convert "$work/differing.png" -alpha off -format '%[fx:round(mean * w * h)]' info:)
  if [[ "$differing" =~ ^[0-9]+$ ]] && [ "$differing" -le $(( size * size / 100 )) ]; then
    echo "ok: ${size}x${size} matches the SVG ($differing pixels differ)"
  else
    fail "${size}x${size} differs from the SVG drawn at that size: $differing pixels"
  fi
done
[ "$failures" -eq 0 ]
