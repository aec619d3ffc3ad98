#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package twice from the same commit, as reprotest would (the upstream
# tarball too): the two builds differ in folder, time, umask, time zone and locale, and
# must give byte-identical .deb files (diffoscope says where they differ). The builds skip
# the test suite, with the nocheck option and the nocheck profile (so that the tests'
# Build-Depends need not be here): the normal build ran it already.
# scripts/debian-checks.sh runs this as its reprotest job, beside lintian, blhc and the rest.
# Usage: package-check.sh [OUT]   (default out/package; the first build's files stay there)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$here/out/package}"
rm -rf "$out"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
"$here/scripts/deps.sh" packaging
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
jobs="$(nproc)"

echo "== first build: umask 022, UTC, C.UTF-8"
(umask 022; export TZ=UTC LC_ALL=C.UTF-8 LANG=C.UTF-8 DEB_BUILD_OPTIONS="nocheck parallel=$jobs" DEB_BUILD_PROFILES=nocheck
 "$here/scripts/package.sh" "$out" "$scratch/a") >"$out/build-1.log" 2>&1 || { tail -50 "$out/build-1.log"; exit 1; }
echo "== second build: another, deeper folder, later, umask 002, UTC+14, fr_FR.UTF-8"
# French settings where the machine has none generated (a fresh Debian has only C,
# C.UTF-8 and POSIX): made from the locales package's sources into a folder of this
# run's own, so that nothing else on the machine changes. Without them the C library
# falls back to C quietly, and the two builds would not differ in locale at all.
french=()
if ! locale -a 2>/dev/null | grep -qix 'fr_FR.utf-\?8'; then
  mkdir -p "$scratch/locales"
  localedef -i fr_FR -f UTF-8 "$scratch/locales/fr_FR.UTF-8" >/dev/null || true # checked below
  french=(LOCPATH="$scratch/locales")
fi
french+=(LC_ALL=fr_FR.UTF-8 LANG=fr_FR.UTF-8)
if [[ "$(env "${french[@]}" locale decimal_point 2>&1)" != "," ]]; then
  echo "no French settings for the second build" >&2
  exit 1
fi
sleep 2
# Through env: a shell that sets LC_ALL itself cannot see a LOCPATH set beside it.
(umask 002; export TZ=Pacific/Kiritimati DEB_BUILD_OPTIONS="nocheck parallel=$jobs" DEB_BUILD_PROFILES=nocheck
 env "${french[@]}" "$here/scripts/package.sh" "$scratch/second" "$scratch/other-place/build-two") >"$out/build-2.log" 2>&1 \
  || { tail -50 "$out/build-2.log"; exit 1; }

status=0
echo "== the two builds' .deb files, and their upstream tarballs when the tracked files are committed"
files=("$out"/*.deb)
if [[ -z "$(git -C "$here" status --porcelain --untracked-files=no)" ]]; then
  files+=("$out"/*.orig.tar.gz)
fi
for deb in "${files[@]}"; do
  name="$(basename "$deb")"
  if cmp -s "$deb" "$scratch/second/$name"; then
    echo "identical: $name $(sha256sum <"$deb" | cut -d' ' -f1)"
  else
    echo "DIFFERENT: $name" >&2
    diffoscope --text - "$deb" "$scratch/second/$name" || true
    status=1
  fi
done

exit "$status"
