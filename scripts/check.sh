#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The everyday gate, a few minutes on a contributor's machine: each stage named, or all
# of them in this order:
#   readme    the README's first command as a newcomer runs it (tests/readme_run_check.sh)
#   normal    the normal build (build/) and its whole ctest: offscreen and desktop suites
#   sanitize  the same under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/),
#             a leak failing the run
#   web       the web version (build-web/): its module against the native core, the page
#             in headless Chromium (scripts/web-check.sh)
#   tsan      the stream's threads under ThreadSanitizer (build-tsan/): its in-process
#             tests and the converter on seeded inputs (the tests labelled tsan), any
#             report failing the run
# The release checks (fuzzing, other architectures, the Debian package) are
# ./scripts/release-checks.sh; ./scripts/test.sh runs both.
# Usage: check.sh [readme|normal|sanitize|web|tsan]...
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"
stages=("$@")
((${#stages[@]})) || stages=(readme normal sanitize web tsan)
for stage in "${stages[@]}"; do
  case "$stage" in readme | normal | sanitize | web | tsan) ;; *) echo "check.sh: no stage $stage" >&2; exit 2 ;; esac
done
"$here/scripts/deps.sh" build tests desktop-tests run

for stage in "${stages[@]}"; do
  start=$SECONDS
  case "$stage" in
    readme)
      # ./scripts/run.sh with no display: exit 0, a screenshot of the main window, nothing left.
      "$here/tests/readme_run_check.sh" ;;
    normal)
      "$here/scripts/build.sh" "$here/build"
      (cd "$here/build" && ctest --output-on-failure -j"$jobs") ;;
    sanitize)
      "$here/scripts/build.sh" "$here/build-asan" -DVANTOREL_SANITIZE=ON
      # A leak fails the run; tests/lsan.supp lists the libraries' one-time allocations let go.
      (cd "$here/build-asan" && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$here/tests/lsan.supp" \
        UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j"$jobs") ;;
    web)
      "$here/scripts/web-check.sh" "$here/build-web" ;;
    tsan)
      # The tests labelled tsan (tests/CMakeLists.txt); the test program brings the converter.
      BUILD_TARGET=convert_tests "$here/scripts/build.sh" "$here/build-tsan" -DVANTOREL_TSAN=ON
      (cd "$here/build-tsan" && ctest -L tsan --output-on-failure -j"$jobs") ;;
  esac
  echo "check.sh $stage: $((SECONDS - start)) s"
done
