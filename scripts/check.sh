#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The everyday gate, a few minutes on a contributor's machine: each stage named, or all
# of them in this order:
#   readme    the README's first command as a newcomer runs it (tests/readme_run_check.sh)
#   normal    the everyday build (preset default, build/) and its whole ctest: offscreen
#             and desktop suites
#   sanitize  the same under AddressSanitizer and UndefinedBehaviorSanitizer (preset asan,
#             build-asan/), a leak failing the run
#   web       the web version (preset web, build-web/): the C API natively, the module in
#             Node against the native core, the page in headless Chromium (real key events,
#             offline, file://, phone widths, axe-core in light and dark), the layer's
#             includes; axe-core from npm as tests/web/package-lock.json pins it
# Each build and its tests are the presets of CMakePresets.json of the same name.
# The release checks (fuzzing, other architectures, the Debian package) are
# ./scripts/release-checks.sh; ./scripts/test.sh runs both. JOBS=N: N jobs at once
# (default: one for each processor).
# Usage: check.sh [readme|normal|sanitize|web]...
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${JOBS:-$(nproc)}"
stages=("$@")
((${#stages[@]})) || stages=(readme normal sanitize web)
for stage in "${stages[@]}"; do
  case "$stage" in readme | normal | sanitize | web) ;; *) echo "check.sh: no stage $stage" >&2; exit 2 ;; esac
done
"$here/scripts/deps.sh" build tests desktop-tests run

# Builds a preset and runs its tests.
build_and_test() {
  "$here/scripts/build.sh" "$1"
  (cd "$here" && ctest --preset "$1" -j "$jobs")
}

web() {
  "$here/scripts/deps.sh" web
  command -v npm >/dev/null || "$here/scripts/deps.sh" web-npm
  "$here/scripts/build.sh" web >/dev/null
  # axe-core, again only when the pinned lock changed.
  local npm_dir="$here/build-web/npm"
  if ! cmp -s "$here/tests/web/package-lock.json" "$npm_dir/package-lock.json" \
     || [[ ! -f "$npm_dir/node_modules/axe-core/axe.min.js" ]]; then
    rm -rf "$npm_dir" && mkdir -p "$npm_dir"
    cp "$here/tests/web/package.json" "$here/tests/web/package-lock.json" "$npm_dir/"
    (cd "$npm_dir" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  fi
  (cd "$here" && ctest --preset web)
}

for stage in "${stages[@]}"; do
  start=$SECONDS
  case "$stage" in
    readme)
      # ./scripts/run.sh with no display: exit 0, a screenshot of the main window, nothing left.
      "$here/tests/readme_run_check.sh" ;;
    normal)
      build_and_test default ;;
    sanitize)
      # A leak fails the run; tests/lsan.supp lists the libraries' one-time allocations let go.
      build_and_test asan ;;
    web)
      web ;;
  esac
  echo "check.sh $stage: $((SECONDS - start)) s"
done
