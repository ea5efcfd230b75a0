#!/usr/bin/env bash
# Runs one browser test, a node script of this folder, on a built site: skipped (status 77) when the
# site is not built, failed when what tests/web/setup.sh installs is missing.
# usage: run_browser_test.sh <site folder> <script.mjs> <its arguments...>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
site=$1 script=$2
shift 2
if [ ! -f "$site/index.html" ]; then
  echo "SKIP: the site is not built ($site/index.html is missing; scripts/web.sh --no-serve builds it)"
  exit 77
fi
command -v node >/dev/null || { echo "FAIL: no node on PATH (tests/web/setup.sh installs it)"; exit 1; }
[ -d "$here/node_modules/playwright-core" ] ||
  { echo "FAIL: playwright-core is not installed in $here/node_modules (tests/web/setup.sh installs it)"; exit 1; }
exec node "$here/$script" "$@" --site "$site"
