#!/usr/bin/env bash
# Runs the desktop matrix (ctest -L desktop) against SDL 3 through sdl2-compat, on the Debian 13 or
# unstable system it runs in: installs what scripts/setup.sh installs, makes sdl2-compat the SDL 2
# library, builds what the rows run into build-sdl2-compat/ (or BUILD_DIR) and runs the rows.
#
# On Debian unstable the SDL 2 library is sdl2-compat already. On Debian 13 it is real SDL 2, which
# this script replaces for the whole system (libsdl2-compat-shim and libsdl2-compat-dev); so run it
# in a root or on a machine made for the purpose, for example
#   cp -a /srv/trixie /srv/trixie-compat && chroot /srv/trixie-compat /path/to/scripts/desktop-matrix.sh
#   FRESH_SUITE=sid FRESH_CMD=scripts/desktop-matrix.sh ../shared/tools/fresh-ci
# `apt-get install libsdl2-dev` puts real SDL 2 back on Debian 13. Extra arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# The source package of an installed package.
source_of() { dpkg-query -W -f='${db:Status-Abbrev}|${source:Package}' "$1" 2>/dev/null | sed -n 's/^ii *|//p'; }
if [ "$(source_of libsdl2-2.0-0)" != sdl2-compat ] && [ "$(source_of libsdl2-compat-shim)" != sdl2-compat ]; then
  echo "Replacing SDL 2 with sdl2-compat"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    libsdl2-compat-shim libsdl2-compat-dev >/dev/null
fi
echo "SDL here:"
dpkg-query -W -f='${db:Status-Abbrev}|  ${Package} ${Version} (from ${source:Package})\n' 'libsdl2*' 'libsdl3*' \
  | sed -n 's/^ii *|//p'

build_dir=${BUILD_DIR:-build-sdl2-compat}
BUILD_DIR=$build_dir TARGETS="walkthrough walkthrough_asset_files swap_probe window_manager compositor_keys" \
  CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-2} scripts/build.sh -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir "$build_dir" -L desktop -j2 --output-on-failure "$@"
