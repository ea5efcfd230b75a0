#!/usr/bin/env bash
# Installs what is missing, builds the program, its assets and what an install takes (the tests and
# benchmarks are left to the test command) and opens the walk-through.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
TARGETS=walkthrough_installed_files scripts/build.sh -DCMAKE_BUILD_TYPE=Release
cd build/run
exec ../walkthrough
