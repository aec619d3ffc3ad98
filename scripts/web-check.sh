#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the web version into build-web/ (or the folder given) and runs its tests: the C
# API natively, the module in Node against the native core, the page in headless Chromium
# (real key events, offline, file://, phone widths, axe-core in light and dark), and the
# layer's includes. Installs what they need (deps/build.txt, deps/web.txt; axe-core from
# npm as tests/web/package-lock.json pins it). Ends with CTest's summary; non-zero on any failure.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="${1:-$here/build-web}"
"$here/scripts/deps.sh" build web
command -v npm >/dev/null || "$here/scripts/deps.sh" web-npm
cmake -S "$here" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTOREL_WEB=ON >/dev/null
cmake --build "$dir" -j"$(nproc)" --target vantorel_web_site web_tests web_differential_cases web_differential_files >/dev/null
# axe-core, again only when the pinned lock changed.
npm_dir="$dir/npm"
if ! cmp -s "$here/tests/web/package-lock.json" "$npm_dir/package-lock.json" \
   || [[ ! -f "$npm_dir/node_modules/axe-core/axe.min.js" ]]; then
  rm -rf "$npm_dir" && mkdir -p "$npm_dir"
  cp "$here/tests/web/package.json" "$here/tests/web/package-lock.json" "$npm_dir/"
  (cd "$npm_dir" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi
ctest --test-dir "$dir" -R '^(web_|links_web_tests|layer_vantorel_web)' --output-on-failure
