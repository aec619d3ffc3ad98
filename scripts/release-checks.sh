#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The release checks, as root: each stage named, or all of them in this order:
#   fuzz     every libFuzzer target for a short while (FUZZ_SECONDS, default 20) on a
#            scratch copy of its seed corpus, under memory limits (build-fuzz/)
#   cross    other architectures, cross-built in clean buildd chroots (out/cross) and run
#            through qemu: arm64 and s390x with the Qt-free tests and those of the file
#            readers, the pictures and the About box; i386 and armhf with the Qt-free tests.
#            ./scripts/cross-check.sh runs the others, the whole offscreen suite and the
#            package's cross builds.
#   debian   the Debian package as Debian builds it: in a clean buildd chroot with its
#            tests, then blhc and lintian (scripts/debian-checks.sh --ci; the other Salsa
#            CI jobs run from that script alone)
#   windows  the 32- and 64-bit Windows programs (scripts/windows.sh --check, out/windows):
#            the Qt-free tests under wine, vantorel-convert.exe against the Linux build on
#            the converter's case tables, the installer, every .exe's headers
# The everyday gate is ./scripts/check.sh; ./scripts/test.sh runs both.
# Usage: release-checks.sh [fuzz|cross|debian|windows]...
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
stages=("$@")
((${#stages[@]})) || stages=(fuzz cross debian windows)
for stage in "${stages[@]}"; do
  case "$stage" in fuzz | cross | debian | windows) ;; *) echo "release-checks.sh: no stage $stage" >&2; exit 2 ;; esac
done

fuzz() {
  "$here/scripts/build.sh" fuzz
  local seconds="${FUZZ_SECONDS:-20}"
  # Memory limits: one allocation of 64 MB, or 256 MB resident, is a finding, so that an
  # input blown up out of proportion (a 66,560-byte file once made a 133 MB version block)
  # fails here. A small quarantine keeps freed memory from counting as resident.
  local limits=(-malloc_limit_mb=64 -rss_limit_mb=256)
  local corpus name scratch status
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
}

cross() {
  local readers="number_tests core_tests filecore_tests aboutcore_tests winfile_tests about_tests" check arch option programs start
  for check in "arm64 --tests $readers" "s390x --tests $readers" "i386 --qt-free" "armhf --qt-free"; do
    read -r arch option programs <<<"$check"
    start=$SECONDS
    "$here/scripts/cross-check.sh" "$arch" "$option" ${programs:+"$programs"}
    echo "cross-check $check: $((SECONDS - start)) s"
  done
}

debian() {
  # From the clean chroot the cross checks made (out/cross/bookworm), or a new one.
  "$here/scripts/debian-checks.sh" --ci "$here/out/debian"
}

windows() {
  "$here/scripts/windows.sh" --check
}

for stage in "${stages[@]}"; do
  start=$SECONDS
  "$stage"
  echo "release-checks.sh $stage: $((SECONDS - start)) s"
done
