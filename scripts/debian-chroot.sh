#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Clean Debian 12 chroots, and commands inside them: the one place that makes them, copies
# them, mounts what they need and finds the archive they come from.
#
#   debian-chroot.sh [--minbase] DIR [-- COMMAND...]
#       creates DIR if it is not a finished chroot yet (debootstrap --variant=buildd, as
#       Debian's build daemons use); then runs COMMAND inside it, as root, in a clean
#       environment, with /proc, /sys, /dev/pts and /dev/shm mounted for that command only
#   debian-chroot.sh [--minbase] --copy BASE DIR [-- COMMAND...]
#       the same with DIR a copy of the clean chroot BASE (made first if need be), unless
#       DIR is a finished chroot already; BASE itself is never changed
#   debian-chroot.sh --mounted DIR -- COMMAND...
#       runs COMMAND on this machine with DIR's mounts in place, for a tool that enters
#       the chroot itself (autopkgtest's chroot runner)
#
#   --minbase  the smallest Debian instead (--variant=minbase) with only git and
#              ca-certificates added, and apt as a new machine has it: what a newcomer
#              starts from, and where the package is installed and purged
#
# The updates and security suites stay out on purpose: they can lag on one architecture,
# and multiarch then refuses to install the same package at two versions. The mirror is
# the one this machine's apt uses for bookworm. BUILDD_CHROOT_TARBALL names a debootstrap
# tarball to keep and reuse, so that a new chroot need not fetch its packages again.
# Run as root.
set -euo pipefail
usage() { sed -n '/^#   debian-chroot.sh \[--minbase\] DIR/,/^# The updates/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2; }
variant=buildd mode=inside base=""
while (($#)); do
  case "$1" in
    --minbase) variant=minbase ;;
    --copy) base="$(realpath -m "${2:?}")"; shift ;;
    --mounted) mode=mounted ;;
    -*) usage ;;
    *) break ;;
  esac
  shift
done
[[ $# -ge 1 ]] || usage
root="$(realpath -m "$1")"; shift
[[ $# -eq 0 || "$1" == -- ]] || usage
[[ $# -eq 0 ]] || shift
suite=bookworm
ready=.vantorel-buildd-ready

mirror() {
  # shellcheck disable=SC2016 # apt's own format, not the shell's
  apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Created-By: Packages' |
    awk -v s="$suite" '$2 == s && $3 == "main" { print $1; exit }'
}

create() {
  local dir="$1"
  command -v debootstrap >/dev/null || {
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=600 debootstrap
  }
  local url include=()
  [[ $variant == minbase ]] && include=(--include=git,ca-certificates)
  url="$(mirror)"
  [[ -n "$url" ]] || { echo "no $suite main archive among apt's sources" >&2; exit 1; }
  rm -rf "$dir"
  mkdir -p "$(dirname "$dir")"
  local tarball="${BUILDD_CHROOT_TARBALL:-}"
  if [[ -n "$tarball" && ! -f "$tarball" ]]; then
    mkdir -p "$(dirname "$tarball")"
    debootstrap --variant="$variant" "${include[@]}" --make-tarball="$tarball.part" "$suite" "$dir.tmp" "$url" >/dev/null
    mv "$tarball.part" "$tarball"
    rm -rf "$dir.tmp"
  fi
  debootstrap --variant="$variant" "${include[@]}" ${tarball:+--unpack-tarball="$(realpath "$tarball")"} \
    "$suite" "$dir" "$url" >"$dir.debootstrap.log" 2>&1 ||
    { tail -20 "$dir.debootstrap.log" >&2; exit 1; }
  rm -f "$dir.debootstrap.log"
  printf 'deb %s %s main\n' "$url" "$suite" >"$dir/etc/apt/sources.list"
  # A mirror frozen at a date serves Release files past their Valid-Until.
  printf 'Acquire::Check-Valid-Until "false";\n' >"$dir/etc/apt/apt.conf.d/90vantorel"
  [[ $variant == minbase ]] || echo 'APT::Install-Recommends "false";' >>"$dir/etc/apt/apt.conf.d/90vantorel"
  # A throwaway chroot: dpkg need not sync every file it unpacks (several times faster).
  echo force-unsafe-io >"$dir/etc/dpkg/dpkg.cfg.d/unsafe-io"
  # No daemon may start inside the chroot while packages install.
  printf '#!/bin/sh\nexit 101\n' >"$dir/usr/sbin/policy-rc.d"
  chmod +x "$dir/usr/sbin/policy-rc.d"
  touch "$dir/$ready"
}

# Makes DIR once, under a lock beside it (its folder may not exist yet on a first run).
ensure() {
  local dir="$1"
  mkdir -p "$(dirname "$dir")"
  exec 9>"$dir.lock"
  flock 9
  [[ -f "$dir/$ready" ]] || create "$dir"
  flock -u 9
}

if [[ $mode == inside ]]; then
  if [[ -n "$base" ]]; then
    ensure "$base"
    if [[ ! -f "$root/$ready" ]]; then
      rm -rf --one-file-system "$root" "$root.part"
      cp -a "$base" "$root.part"
      mv "$root.part" "$root"
    fi
  else
    ensure "$root"
  fi
  [[ $# -eq 0 ]] && exit 0
else
  [[ -f "$root/$ready" && $# -gt 0 ]] || usage
fi

# shellcheck disable=SC2016 # expanded by the inner shell
# A private mount namespace: the mounts vanish with the command, whatever way it ends.
exec unshare --mount --propagation private -- bash -c '
  mode="$1" root="$2"; shift 2
  mount -t proc proc "$root/proc"
  mount -t sysfs sys "$root/sys"
  mkdir -p "$root/dev/pts" && mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
  mkdir -p "$root/dev/shm" && mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
  cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
  [[ $mode == inside ]] || exec "$@"
  exec chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
' bash "$mode" "$root" "$@"
