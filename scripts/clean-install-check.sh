#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs, runs, removes and purges the package on a clean Debian 12 system (a
# debootstrap chroot, minimal base), then checks that the system is as it was before:
# no file of the package, no folder, no leftover configuration or dependency.
# Debian's packages come from the mirror this machine's apt uses (read from its sources
# at run time). Run as root; takes a few minutes and about 1 GB in a temporary folder.
# Usage: clean-install-check.sh [PACKAGE.deb]   (default: out/package/vantorel_*.deb)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
deb="${1:-$(ls "$here"/out/package/vantorel_*_"$(dpkg --print-architecture)".deb)}"
deb="$(cd "$(dirname "$deb")" && pwd)/$(basename "$deb")"
[[ -f "$deb" ]] || { echo "no package: $deb (scripts/package-check.sh makes it)" >&2; exit 2; }
"$here/scripts/deps.sh" packaging

# The first Debian archive among this machine's sources (one-line or deb822 format).
mirror="$({ cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null || true; } \
  | awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { print $i; exit } }')"
if [[ -z "$mirror" ]]; then
  mirror="$({ cat /etc/apt/sources.list.d/*.sources 2>/dev/null || true; } \
    | awk 'tolower($1) == "uris:" && !done { print $2; done = 1 }')"
fi
[[ -n "$mirror" ]] || { echo "no Debian mirror in this machine's apt sources" >&2; exit 2; }

work="$(mktemp -d /var/tmp/vantorel-clean.XXXXXX)"
root="$work/root"
cleanup() {
  for m in proc sys dev/pts; do umount "$root/$m" 2>/dev/null || true; done
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT

echo "== debootstrap bookworm (minbase)"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/log" 2>&1 || { tail -30 "$work/log"; exit 1; }
# The same sources as this machine (updates and security included), and no service
# started by a package script inside the chroot.
rm -f "$root/etc/apt/sources.list"
cp -a /etc/apt/sources.list.d/. "$root/etc/apt/sources.list.d/"
[[ -f /etc/apt/sources.list ]] && cp /etc/apt/sources.list "$root/etc/apt/"
find "$root/etc/apt/sources.list.d" -type f ! -name '*.list' ! -name '*.sources' -delete
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"
mount -t proc proc "$root/proc"
mount -t sysfs sys "$root/sys"
mount -t devpts devpts "$root/dev/pts"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 "$@"; }
in_root apt-get update -qq

# Everything but what changes by itself: kernel file systems, temporary files, apt's and
# dpkg's own books, logs and caches.
snapshot() {
  in_root sh -c 'find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /tmp -o -path /run \
      -o -path /var/lib/apt -o -path /var/cache -o -path /var/lib/dpkg -o -path /var/log \) -prune \
      -o -printf "%p %y %m %U:%G\n"' | LC_ALL=C sort
}
snapshot >"$work/before"

echo "== install $(basename "$deb") and its dependencies (with recommends)"
cp "$deb" "$root/tmp/"
in_root apt-get install -y -qq "/tmp/$(basename "$deb")" >/dev/null
in_root dpkg -s vantorel | grep -E '^(Status|Version):'

echo "== run"
expected="$(printf 'pc\t0,306644365258284\na-l\t1\nj-l\t365,25\nh-l\t8766\nmin-l\t525960\ns-l\t31557600\nua\t63250\nMkm\t9460731,798')"
for locale in C.UTF-8 fr_XX; do
  got="$(chroot "$root" env -i PATH=/usr/bin:/bin LC_ALL=$locale vantorel-convert 1 a-l)"
  [[ "$got" == "$expected" ]] || { echo "LC_ALL=$locale vantorel-convert 1 a-l gave: $got" >&2; exit 1; }
  echo "vantorel-convert under LC_ALL=$locale: ok"
done
# The window on Qt's offscreen platform: it must load its libraries and keep running.
status=0
chroot "$root" env -i PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen timeout 5 vantorel 2>"$work/err" || status=$?
[[ $status -eq 124 ]] || { cat "$work/err" >&2; echo "vantorel ended with $status within 5 s" >&2; exit 1; }
echo "vantorel runs (offscreen, ended after 5 s)"
in_root man -w vantorel-convert >/dev/null 2>&1 || true

echo "== remove"
in_root apt-get remove -y -qq vantorel >/dev/null
for f in /usr/bin/vantorel /usr/bin/vantorel-convert /usr/lib/vantorel; do
  [[ ! -e "$root$f" ]] || { echo "still there after remove: $f" >&2; exit 1; }
done
echo "package files gone: ok (dpkg status: $(in_root dpkg-query -W -f='${db:Status-Status}' vantorel 2>/dev/null || echo not-installed))"
echo "== purge, and the dependencies it brought"
# Not installed any more when it has no configuration files; dpkg then only says so.
in_root dpkg --purge vantorel
in_root apt-get autoremove --purge -y -qq >/dev/null
in_root dpkg -l | awk '$1 != "ii" && NR > 5 { print "left in dpkg: " $0; bad = 1 } END { exit bad }'

snapshot >"$work/after"
diff "$work/before" "$work/after" | grep -E '^[<>] /' >"$work/diff" || true
# What the dependencies' own scripts leave, as piuparts also lets go: the accounts they
# added (and the backups of the account files), the machine id, systemd's state folders.
system='^[<>] (/etc/(passwd|group|shadow|gshadow)-? |/etc/machine-id |/etc/mtab |/root/\.ssh |/var/lib/private |/var/lib/systemd/)'
if grep -i vantorel "$work/diff" >&2; then
  echo "the package left the paths above" >&2
  exit 1
fi
if grep -Ev "$system" "$work/diff" >&2; then
  echo "left behind or changed after purge (above)" >&2
  exit 1
fi
echo "clean: after purge no path differs from before the install ($(wc -l <"$work/before") paths compared)"
echo "except what the dependencies' scripts leave:"
sed 's/^/  /' "$work/diff"
