#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The README's commands as a newcomer meets them: on the smallest Debian 12 (a minbase
# chroot with only git and ca-certificates added), in a clean environment (PATH and HOME
# alone, no locale, no display, no standard input), in a fresh clone of this tree's commit
# with ../shared beside it. Inside the chroot:
#   1. as root, ./scripts/run.sh, twice (tests/readme_run_check.sh: exit 0, a screenshot
#      of the main window, nothing left running), the second time with everything there;
#   2. as root, the normal build and its whole ctest, as ./scripts/test.sh runs them
#      (./scripts/check.sh normal);
#   3. as root, run.sh under LANG=en_US.UTF-8: exit 0, and it says that the window opened
#      with its start-up error box, or shows the window;
#   4. as an unprivileged user, in a clone of its own, run.sh once more.
# Nothing may be left running in the chroot afterwards. The stages that need chroots of
# their own (the cross builds, the Debian checks) run outside, from scripts/release-checks.sh.
#
# The base chroot is made once (out/newcomer/base, or NEWCOMER_BASE) and never changed:
# every run starts from a fresh copy of it, removed afterwards (NEWCOMER_KEEP=1 keeps it).
# Usage: newcomer-check.sh   (as root; the clone is of the commit checked out, with the
# changes to tracked files that the work tree holds; JOBS=N is passed on to the builds)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
((EUID == 0)) || { echo "newcomer-check.sh: run it as root (debootstrap, chroot)" >&2; exit 1; }
out="$here/out/newcomer"
base="${NEWCOMER_BASE:-$out/base}"
mkdir -p "$out"
root="$(mktemp -d "$out/run.XXXXXX")"
path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin

# Processes whose root is the copy: what a stage left running there.
left_in_chroot() {
  local link pid
  for link in /proc/[0-9]*/root; do
    pid="${link//[^0-9]/}"
    [[ "$(readlink "$link" 2>/dev/null)" == "$root" ]] && echo "$pid"
  done
  return 0
}
cleanup() {
  local pids
  pids="$(left_in_chroot)"
  [[ -z "$pids" ]] || kill -9 $pids 2>/dev/null || true
  [[ "${NEWCOMER_KEEP:-0}" == 1 ]] || rm -rf --one-file-system "$root"
}
trap cleanup EXIT

start=$SECONDS
"$here/scripts/debian-chroot.sh" --minbase --copy "$base" "$root"
echo "newcomer: fresh minbase copy in $((SECONDS - start)) s"

# The fresh clone, of the commit (or of the work tree's changes to tracked files).
commit="$(git -C "$here" stash create)"
commit="${commit:-$(git -C "$here" rev-parse HEAD)}"
git clone -q --no-hardlinks "$here" "$root/root/vantorel"
git -C "$root/root/vantorel" checkout -q --detach "$commit"
git -C "$root/root/vantorel" remote remove origin
[[ ! -d "$here/../shared" ]] || cp -r "$here/../shared" "$root/root/shared"

# Runs a command in the chroot with nothing of this machine's environment but JOBS, when
# it is set: how many jobs this machine lets a build take.
jobs=(${JOBS:+JOBS="$JOBS"})
as_root() {
  "$here/scripts/debian-chroot.sh" "$root" -- env -i PATH="$path" HOME=/root "${jobs[@]}" \
    bash -c 'cd /root/vantorel && "$@"' _ "$@" </dev/null
}
as_newcomer() {
  "$here/scripts/debian-chroot.sh" "$root" -- setpriv --reuid=newcomer --regid=newcomer --init-groups \
    env -i PATH="$path" HOME=/home/newcomer "${jobs[@]}" bash -c 'cd ~/vantorel && "$@"' _ "$@" </dev/null
}
stage() {
  local name="$1" t=$SECONDS
  shift
  echo "== newcomer: $name"
  "$@" || { echo "newcomer check failed: $name" >&2; exit 1; }
  echo "newcomer: $name: $((SECONDS - t)) s"
}

stage "run.sh as root, first time" as_root tests/readme_run_check.sh
stage "run.sh as root, again" as_root tests/readme_run_check.sh
stage "the normal build and its tests" as_root ./scripts/check.sh normal
stage "run.sh under LANG=en_US.UTF-8" as_root tests/readme_run_check.sh en_US.UTF-8
"$here/scripts/debian-chroot.sh" "$root" -- bash -euc '
  useradd --create-home newcomer
  git clone -q /root/vantorel /home/newcomer/vantorel
  [[ ! -d /root/shared ]] || cp -r /root/shared /home/newcomer/shared
  chown -R newcomer:newcomer /home/newcomer' </dev/null
stage "run.sh as an unprivileged user" as_newcomer tests/readme_run_check.sh

left="$(left_in_chroot)"
if [[ -n "$left" ]]; then
  for pid in $left; do echo "left running: $pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)" >&2; done
  echo "newcomer check failed: processes left running in the chroot" >&2
  exit 1
fi
echo "newcomer check: the README's commands pass on a fresh Debian 12 ($((SECONDS - start)) s)"
