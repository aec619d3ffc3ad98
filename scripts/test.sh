#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds and runs the whole test suite: the README's first command as a newcomer runs
# it, the normal build, the sanitizer build, every fuzz target for a short while on its
# seed corpus, then the Debian package (built with its tests in a clean buildd chroot,
# blhc, lintian, hardening-check).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"
# Everything the suite needs, checked (as root: installed) before anything starts.
"$here/scripts/deps.sh" build tests desktop-tests run fuzz packaging

# ./scripts/run.sh with no display: exit 0, a screenshot of the main window, nothing left.
"$here/tests/readme_run_check.sh"

"$here/scripts/build.sh" "$here/build"
(cd "$here/build" && ctest --output-on-failure -j"$jobs")

"$here/scripts/build.sh" "$here/build-asan" -DVANTOREL_SANITIZE=ON
# A leak fails the run; tests/lsan.supp lists the libraries' one-time allocations let go.
(cd "$here/build-asan" && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$here/tests/lsan.supp" \
  UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j"$jobs")

# libFuzzer targets (clang), each on a scratch copy of its corpus.
CC=clang-14 CXX=clang++-14 BUILD_TARGET=vantorel_fuzzers \
  "$here/scripts/build.sh" "$here/build-fuzz" -DVANTOREL_FUZZ=ON -DVANTOREL_TESTS=OFF
seconds="${FUZZ_SECONDS:-20}"
# Memory limits: one allocation of 64 MB, or 256 MB resident, is a finding, so that an
# input blown up out of proportion (a 66,560-byte file once made a 133 MB version block)
# fails here. A small quarantine keeps freed memory from counting as resident.
limits=(-malloc_limit_mb=64 -rss_limit_mb=256)
for corpus in "$here"/fuzz/corpus/*/; do
  name="$(basename "$corpus")"
  scratch="$(mktemp -d)"
  cp -r "$corpus". "$scratch/"
  echo "fuzzing $name for ${seconds}s"
  status=0
  ASAN_OPTIONS=quarantine_size_mb=16 "$here/build-fuzz/fuzz/${name}_fuzz" -max_total_time="$seconds" "${limits[@]}" \
    -print_final_stats=1 "$scratch" >"$scratch.log" 2>&1 || status=$?
  grep -E 'stat::number_of_executed_units|stat::peak_rss_mb|ERROR|SUMMARY' "$scratch.log" || true
  rm -rf "$scratch" "$scratch.log"
  if [[ $status -ne 0 ]]; then echo "fuzz target $name found a fault" >&2; exit 1; fi
done
echo "fuzz targets: no finding"

# Other architectures, cross-built in clean buildd chroots (out/cross) and run through qemu:
# arm64 and s390x (big-endian) with the Qt-free tests and those of the file readers, the
# pictures and the About box; i386 and armhf (32-bit) with the Qt-free tests.
# ./scripts/cross-check.sh runs the others, the whole offscreen suite and the package's
# cross builds.
readers="number_tests core_tests winfile_tests about_tests"
for check in "arm64 --tests $readers" "s390x --tests $readers" "i386 --qt-free" "armhf --qt-free"; do
  read -r arch option programs <<<"$check"
  start=$SECONDS
  "$here/scripts/cross-check.sh" "$arch" "$option" ${programs:+"$programs"}
  echo "cross-check $check: $((SECONDS - start)) s"
done

# The Debian package as Debian builds it: in a clean buildd chroot with its tests, then
# blhc and lintian (the other Salsa CI jobs run from scripts/debian-checks.sh alone),
# from the clean chroot the cross checks made (out/cross/bookworm).
start=$SECONDS
"$here/scripts/debian-checks.sh" --ci "$here/out/debian"
echo "debian-checks --ci: $((SECONDS - start)) s"
