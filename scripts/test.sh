#!/usr/bin/env bash
# Builds and runs the whole test suite: the normal build, then the sanitizer build.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/build.sh" "$here/build"
(cd "$here/build" && ctest --output-on-failure)
"$here/scripts/build.sh" "$here/build-asan" -DVANTOREL_SANITIZE=ON
(cd "$here/build-asan" && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure)
