#!/usr/bin/env bash
# Installs what the browser tests and the page benchmark need beside the project's packages: Debian's
# Chromium, node with npm (where no node is installed yet: an installed one, Debian's or another
# packaged node, is kept), and playwright-core from npm as package-lock.json pins it, into
# tests/web/node_modules. Idempotent: nothing is fetched when all of it is in place.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/../../scripts/setup.sh" browser-tests

# npm ci empties node_modules and installs again, so it runs only when the lock file changed since it
# last did.
stamp=$here/node_modules/.installed-lock
if ! cmp -s "$here/package-lock.json" "$stamp"; then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$here/package-lock.json" "$stamp"
fi
