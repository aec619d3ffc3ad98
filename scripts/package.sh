#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian packages (source and binaries) with dpkg-buildpackage from a clean
# copy of the tracked files, so that no build folder or stray file reaches the source
# package, and dpkg-buildpackage's results (written beside the source folder) land in OUT.
# Usage: package.sh OUT [WORKDIR]
#   OUT      where the .deb, .dsc, .tar.xz, .buildinfo and .changes files go
#   WORKDIR  scratch folder for the copy and the build (default: a new temporary folder,
#            removed afterwards); given, it is kept, so two builds can sit in two folders.
# DEB_BUILD_OPTIONS passes through (nocheck, parallel=N).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(mkdir -p "$1" && cd "$1" && pwd)"
work="${2:-}"
if [[ -z "$work" ]]; then
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work"

"$here/scripts/deps.sh" build tests packaging
name="$(cd "$here" && dpkg-parsechangelog -S Source)"
version="$(cd "$here" && dpkg-parsechangelog -S Version)"
src="$work/$name-$version"
rm -rf "$src"
mkdir -p "$src"
# The tracked files as they are in the work tree (symbolic links kept).
(cd "$here" && git ls-files -z | tar --null -T - -cf -) | tar -xf - -C "$src"

(cd "$src" && dpkg-buildpackage -us -uc)
for f in "$work/${name}_${version}"* "$work"/*.deb; do
  [[ -e "$f" ]] && cp -p "$f" "$out/"
done
rm -rf "$src"
echo "packages in $out:"
ls -1 "$out"
