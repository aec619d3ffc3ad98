#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes sure the Debian packages that the purposes named need are installed; each purpose
# is a list in deps/ (build, tests, desktop-tests, fuzz, bench, packaging, windows). As root it
# installs what is missing; any other user gets the one apt-get line to run, and the
# script stops there without calling apt. Safe to run again.
# Usage: deps.sh PURPOSE...
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
(($#)) || { echo "usage: deps.sh PURPOSE... (the lists in deps/)" >&2; exit 2; }
wanted=()
for purpose in "$@"; do
  list="$here/deps/$purpose.txt"
  [[ -r "$list" ]] || { echo "deps.sh: no list deps/$purpose.txt" >&2; exit 2; }
  mapfile -t -O "${#wanted[@]}" wanted < <(grep -v '^\s*#' "$list" | sed '/^\s*$/d')
done
# One query for all: a package dpkg has never heard of is left out of its answer.
declare -A installed=()
# A list may name a package of another architecture (wine32:i386).
while read -r status package arch; do
  [[ "$status" == installed ]] && installed["$package"]=1 && installed["$package:$arch"]=1
done < <(dpkg-query -W -f='${db:Status-Status} ${Package} ${Architecture}\n' "${wanted[@]}" 2>/dev/null || true)
declare -A seen=()
missing=()
for p in "${wanted[@]}"; do
  [[ -n "${installed[$p]:-}" || -n "${seen[$p]:-}" ]] || missing+=("$p")
  seen["$p"]=1
done
((${#missing[@]})) || exit 0
if ((EUID != 0)); then
  {
    echo "Missing Debian packages for: $*"
    echo "Install them as root (or ask whoever administers this machine), then run this again:"
    echo
    echo "  apt-get install ${missing[*]}"
    echo
  } >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
# Another apt may hold the lock for a while (a first boot, a second script): wait for it.
apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=600 "${missing[@]}"
