#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A clean Debian 12 chroot as Debian's build daemons use (debootstrap --variant=buildd),
# with the release's main archive only.
#
#   buildd-chroot.sh DIR                  creates DIR if it is not a finished chroot yet
#   buildd-chroot.sh DIR -- COMMAND...    then runs COMMAND inside it, as root, with /proc,
#                                         /sys, /dev/pts and /dev/shm mounted for that
#                                         command only
#   buildd-chroot.sh --minbase DIR ...    the smallest Debian instead (--variant=minbase)
#                                         with only git and ca-certificates added, and apt
#                                         as a new machine has it: what a newcomer starts from
#
# The updates and security suites stay out on purpose: they can lag on one architecture,
# and multiarch then refuses to install the same package at two versions. The mirror is
# the one this machine's apt uses for bookworm. BUILDD_CHROOT_TARBALL names a debootstrap
# tarball to keep and reuse, so that a new chroot need not fetch its packages again.
set -euo pipefail
variant=buildd
if [[ "${1:-}" == --minbase ]]; then
  variant=minbase
  shift
fi
[[ $# -ge 1 ]] || { echo "usage: $0 [--minbase] DIR [-- COMMAND...]" >&2; exit 2; }
root="$(realpath -m "$1")"; shift
suite=bookworm

mirror() {
  # shellcheck disable=SC2016 # apt's own format, not the shell's
  apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Created-By: Packages' |
    awk -v s="$suite" '$2 == s && $3 == "main" { print $1; exit }'
}

create() {
  command -v debootstrap >/dev/null || {
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
  }
  local url include=()
  [[ $variant == minbase ]] && include=(--include=git,ca-certificates)
  url="$(mirror)"
  [[ -n "$url" ]] || { echo "no $suite main archive among apt's sources" >&2; exit 1; }
  rm -rf "$root"
  mkdir -p "$(dirname "$root")"
  local tarball="${BUILDD_CHROOT_TARBALL:-}"
  if [[ -n "$tarball" && ! -f "$tarball" ]]; then
    mkdir -p "$(dirname "$tarball")"
    debootstrap --variant="$variant" "${include[@]}" --make-tarball="$tarball.part" "$suite" "$root.tmp" "$url" >/dev/null
    mv "$tarball.part" "$tarball"
    rm -rf "$root.tmp"
  fi
  debootstrap --variant="$variant" "${include[@]}" ${tarball:+--unpack-tarball="$(realpath "$tarball")"} \
    "$suite" "$root" "$url" >"$root.debootstrap.log" 2>&1 ||
    { tail -20 "$root.debootstrap.log" >&2; exit 1; }
  rm -f "$root.debootstrap.log"
  printf 'deb %s %s main\n' "$url" "$suite" >"$root/etc/apt/sources.list"
  # A mirror frozen at a date serves Release files past their Valid-Until.
  printf 'Acquire::Check-Valid-Until "false";\n' >"$root/etc/apt/apt.conf.d/90vantorel"
  [[ $variant == minbase ]] || echo 'APT::Install-Recommends "false";' >>"$root/etc/apt/apt.conf.d/90vantorel"
  # A throwaway chroot: dpkg need not sync every file it unpacks (several times faster).
  echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/unsafe-io"
  # No daemon may start inside the chroot while packages install.
  printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
  chmod +x "$root/usr/sbin/policy-rc.d"
  touch "$root/.vantorel-buildd-ready"
}

# The lock sits beside the chroot; its folder may not exist yet on a first run.
mkdir -p "$(dirname "$root")"
exec 9>"$root.lock"
flock 9
[[ -f "$root/.vantorel-buildd-ready" ]] || create
flock -u 9

[[ $# -eq 0 ]] && exit 0
[[ "$1" == -- ]] && shift
# shellcheck disable=SC2016 # expanded by the inner shell
# A private mount namespace: the mounts vanish with the command, whatever way it ends.
exec unshare --mount --propagation private -- bash -c '
  root="$1"; shift
  mount -t proc proc "$root/proc"
  mount -t sysfs sys "$root/sys"
  mkdir -p "$root/dev/pts" && mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
  mkdir -p "$root/dev/shm" && mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
  cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
  exec chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
' bash "$root" "$@"
