#!/usr/bin/env bash
# Configures and builds into build/ (or the folder given as BUILD_DIR), the assets included.
# TARGETS (default: everything) names the targets to build. Extra arguments go to CMake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja "$@" >/dev/null
# shellcheck disable=SC2086 # TARGETS is a list of names
cmake --build "$build_dir" ${TARGETS:+--target $TARGETS}
