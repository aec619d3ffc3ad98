#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes the upstream tarball, then the Debian source package and binary packages.
#   - The tarball holds the tracked files without debian/ (nor what .gitattributes marks
#     export-ignore), from the commit checked out (or, when tracked files were changed,
#     from a commit of the work tree made for the purpose): git archive gives every file the commit's time, a fixed order and fixed
#     modes, and gzip -n leaves out name and time, so one commit gives the same bytes.
#   - The sources are the tarball unpacked with debian/ beside it, built by
#     dpkg-buildpackage (format 3.0 (quilt)), whose results land in OUT.
# Usage: package.sh [--source-only] OUT [WORKDIR]
#   --source-only  the tarball and the source package (.dsc) only, as a buildd receives them
#   OUT      where the .orig.tar.gz, .debian.tar.xz, .dsc, .deb, .buildinfo and .changes go
#   WORKDIR  scratch folder for the build (default: a new temporary folder, removed
#            afterwards); given, it is kept, so two builds can sit in two folders.
# DEB_BUILD_OPTIONS passes through (nocheck, parallel=N).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source_only=0
if [[ "${1:-}" == --source-only ]]; then
  source_only=1
  shift
fi
out="$(mkdir -p "$1" && cd "$1" && pwd)"
work="${2:-}"
if [[ -z "$work" ]]; then
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work"

"$here/scripts/deps.sh" packaging
name="$(dpkg-parsechangelog -l "$here/debian/changelog" -S Source)"
version="$(dpkg-parsechangelog -l "$here/debian/changelog" -S Version)"
upstream="${version#*:}"
upstream="${upstream%-*}"
orig="${name}_${upstream}.orig.tar.gz"

commit="$(git -C "$here" stash create)"
commit="${commit:-HEAD}"
git -C "$here" archive --format=tar --prefix="$name-$upstream/" "$commit" -- . ':(exclude)debian' |
  gzip -9 -n >"$work/$orig"

src="$work/$name-$upstream"
rm -rf "$src"
tar -xzf "$work/$orig" -C "$work"
git -C "$here" archive --format=tar "$commit" debian | tar -xf - -C "$src"

if [[ $source_only == 1 ]]; then
  (cd "$work" && dpkg-source -b "$src")
else
  # nocheck asked for in the options builds without the checks' Build-Depends too.
  profiles="${DEB_BUILD_PROFILES:-}"
  if [[ " ${DEB_BUILD_OPTIONS:-} " == *" nocheck "* && " $profiles " != *" nocheck "* ]]; then
    profiles="${profiles:+$profiles }nocheck"
  fi
  export DEB_BUILD_PROFILES="$profiles"
  [[ -n "$profiles" ]] || unset DEB_BUILD_PROFILES
  # The build dependencies are those debian/control names for these profiles, no other list.
  if ! (cd "$src" && dpkg-checkbuilddeps ${profiles:+-P "${profiles// /,}"}) 2>/dev/null; then
    if ((EUID != 0)); then
      (cd "$src" && dpkg-checkbuilddeps ${profiles:+-P "${profiles// /,}"}) || true
      echo "Install the build dependencies as root, then run this again:" >&2
      echo "  apt-get build-dep ${profiles:+-P ${profiles// /,} }$here" >&2
      exit 1
    fi
    DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -qq --no-install-recommends \
      -o DPkg::Lock::Timeout=600 ${profiles:+-P "${profiles// /,}"} "$src" >/dev/null
  fi
  (cd "$src" && dpkg-buildpackage -us -uc)
fi
for f in "$work/$orig" "$work/${name}_${version#*:}"* "$work"/*.deb; do
  [[ -e "$f" ]] && cp -p "$f" "$out/"
done
rm -rf "$src"
echo "packages in $out:"
ls -1 "$out"
