#!/usr/bin/env bash
# Installs what is missing, builds, makes the assets and opens the walk-through.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh -DCMAKE_BUILD_TYPE=Release
cd build/run
exec ../walkthrough
