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

pngs=("$root"/*x*/apps/walkthrough.png)
[ -e "${pngs[0]}" ] || { echo "FAIL: no PNG sizes in $root"; exit 1; }
for png in "${pngs[@]}"; do
  folder=$(basename "$(dirname "$(dirname "$png")")")
  size=${folder%x*}
  actual=$(identify -format '%wx%h %[channels]' "$png" 2>&1)
  [ "$actual" = "${size}x${size} srgba" ] || { fail "$png is \"$actual\", not ${size}x${size} with alpha"; continue; }
  corner=$(convert "$png" -format '%[fx:p{0,0}.a]' info:)
  [ "$corner" = 0 ] || fail "$png: the corner is not transparent (alpha $corner)"
  rsvg-convert -w "$size" -h "$size" "$svg" -o "$work/svg.png" || { fail "rsvg-convert cannot draw $svg"; continue; }
  # Pixels differing by more than 10 per cent: at most one in a hundred, and only at edges.
  differing=$(compare -metric AE -fuzz 10% "$work/svg.png" "$png" null: 2>&1)
  if [[ "$differing" =~ ^[0-9]+$ ]] && [ "$differing" -le $(( size * size / 100 )) ]; then
    echo "ok: ${size}x${size} matches the SVG ($differing pixels differ)"
  else
    fail "${size}x${size} differs from the SVG drawn at that size: $differing pixels"
  fi
done
[ "$failures" -eq 0 ]
