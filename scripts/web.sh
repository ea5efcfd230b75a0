#!/usr/bin/env bash
# The browser version: installs what is missing (Debian's packages only), builds it into build-web/site/
# and serves that folder at http://127.0.0.1:8000/ until stopped. With --no-serve it only builds.
# The eleven files come from the generator, built natively (with the clang that emscripten brings, where
# there is no other compiler) into build-web/generator/ and run there.
set -euo pipefail
cd "$(dirname "$0")/.."
serve=1
case "${1:-}" in
  --no-serve) serve=0 ;;
  "") ;;
  *) echo "usage: scripts/web.sh [--no-serve]" >&2; exit 2 ;;
esac

scripts/setup.sh web
# Debian 12's emscripten finds its acorn only through Debian's node folder, and a node that is not
# Debian's (a newer one put in its place) does not look there.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

compilers=()
if ! command -v c++ >/dev/null; then
  clangxx=$(ls /usr/bin/clang++-[0-9]* 2>/dev/null | sort -V | tail -n1)
  [ -n "$clangxx" ] || { echo "no C++ compiler for the generator" >&2; exit 1; }
  compilers=(-DCMAKE_CXX_COMPILER="$clangxx" -DCMAKE_C_COMPILER="${clangxx/clang++/clang}")
fi
cmake -S . -B build-web/generator -G Ninja -DCMAKE_BUILD_TYPE=Release -DWALKTHROUGH_ASSETS_ONLY=ON \
  "${compilers[@]}" >/dev/null
cmake --build build-web/generator

emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DWALKTHROUGH_SITE_ASSETS="$PWD/build-web/generator/run" >/dev/null
cmake --build build-web
echo "The site is in build-web/site/"

[ "$serve" -eq 1 ] || exit 0
echo "Serving it at http://127.0.0.1:8000/ (Ctrl+C stops)"
cd build-web/site
exec python3 -m http.server --bind 127.0.0.1 8000
