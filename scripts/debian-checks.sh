#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Debian's checks of the package, the jobs of Salsa CI's pipeline (debian/salsa-ci.yml),
# run on this machine:
#   build        the source package (package.sh --source-only) built in a copy of a clean
#                Debian 12 buildd chroot (scripts/buildd-chroot.sh), after a binNMU
#                changelog entry, with its tests, by an unprivileged user with no network;
#                Build-Depends alone are installed. The log is OUT/*.build.
#   blhc         the build log's compiler and linker lines carry the hardening flags;
#   lintian      every tag shown (--pedantic -I); an error or warning not overridden in
#                debian/ fails, as in Salsa CI (SALSA_CI_LINTIAN_FAIL_WARNING); then
#                hardening-check on the programs, and the description against
#                packaging/description.txt;
#   reprotest    the package built twice on this machine in different folders, times,
#                umasks, time zones and locales gives identical .deb files
#                (scripts/package-check.sh);
#   autopkgtest  debian/tests in another copy of the clean chroot, not on this machine;
#   piuparts     install, run, remove and purge in a clean chroot, nothing left behind
#                (scripts/clean-install-check.sh);
#   cross        the cross build and packaging for other architectures (CROSS_ARCHS,
#                default arm64), with scripts/cross-check.sh ARCH --package.
# Usage: debian-checks.sh [--ci] [OUT]   (default out/debian)
#   --ci  build, blhc and lintian only, the jobs the test suite runs
# BUILDD_CHROOT names the clean chroot to copy (default out/cross/bookworm, made if missing); it
# is never changed, so it can be kept from one run to the next. Run as root.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ci=0
if [[ "${1:-}" == --ci ]]; then
  ci=1
  shift
fi
out="${1:-$here/out/debian}"
rm -rf "$out"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
# The same clean base as scripts/cross-check.sh's, made once for both.
base="${BUILDD_CHROOT:-$here/out/cross/bookworm}"
"$here/scripts/deps.sh" packaging
arch="$(dpkg --print-architecture)"
jobs="$(nproc)"
status=0
work="$(mktemp -d /var/tmp/vantorel-debian.XXXXXX)"
trap 'rm -rf --one-file-system "$work"' EXIT

# A throwaway copy of the clean chroot, so that the clean one stays clean.
copy_chroot() {
  "$here/scripts/buildd-chroot.sh" "$base"
  cp -a "$base" "$1"
  # A throwaway copy: dpkg need not sync every file it unpacks.
  echo force-unsafe-io >"$1/etc/dpkg/dpkg.cfg.d/unsafe-io"
}
in_chroot() { "$here/scripts/buildd-chroot.sh" "$@"; }

echo "== source package"
"$here/scripts/package.sh" --source-only "$out" "$work/source" >"$work/source.log" 2>&1 ||
  { cat "$work/source.log" >&2; exit 1; }
dsc="$(ls "$out"/*.dsc)"
name="$(basename "$dsc" .dsc)"
source="${name%%_*}"
version="${name#*_}"
upstream="${version%-*}"

echo "== build: clean buildd chroot, binNMU, tests, unprivileged, no network"
root="$work/build-root"
copy_chroot "$root"
in_chroot "$root" -- useradd --uid 1000 --create-home builder
mkdir -p "$root/build"
cp "$out/${source}_"* "$root/build/"
chown -R 1000:1000 "$root/build"
# What sbuild writes for a binNMU: the same sources, one more changelog entry, +b1.
binnmu="$version+b1"
log="$out/${source}_${binnmu}_$arch.build"
as_builder='setpriv --reuid=builder --regid=builder --init-groups env HOME=/home/builder LC_ALL=C.UTF-8'
in_chroot "$root" -- bash -euc "
  cd /build
  $as_builder dpkg-source -x $name.dsc $source-$upstream
  cd $source-$upstream
  { printf '%s (%s) bookworm; urgency=low, binary-only=yes\n\n' $source $binnmu
    printf '  * Binary-only non-maintainer upload for $arch; no source changes.\n'
    printf '  * Rebuild in a clean buildd chroot.\n\n'
    printf ' -- Vantorel build check <vantorel@vantorel.example.org>  %s\n\n' \"\$(LC_ALL=C date -R)\"
    cat debian/changelog; } >changelog.new
  $as_builder cp changelog.new debian/changelog
  rm changelog.new
  apt-get update -qq
  apt-get build-dep -y -qq ./ >/dev/null
  dpkg-query -W -f '\${Package} \${Version}\n' >/build/installed.txt
  unshare --net $as_builder DEB_BUILD_OPTIONS=parallel=$jobs dpkg-buildpackage -B -us -uc
" >"$log" 2>&1 || { tail -60 "$log" >&2; echo "build failed: $log" >&2; exit 1; }
cp "$root/build/${source}_${binnmu}_$arch".{buildinfo,changes} "$root/build/"*.deb "$out/"
echo "log: $log"
grep -E '^[0-9]+% tests passed|^Total Test time' "$log" || { echo "no test summary in the log" >&2; status=1; }

echo "== blhc"
blhc --debian --all --line-numbers "$log" || status=1

echo "== lintian"
# The .deb files named too: given a binNMU's .changes, lintian checks its source alone.
lintian --pedantic -I --fail-on error,warning "$dsc" "$out/${source}_${binnmu}_$arch.changes" "$out"/*.deb || status=1

echo "== hardening-check"
tree="$work/tree"
dpkg-deb -x "$out/${source}_${binnmu}_$arch.deb" "$tree"
# Debian 12's C library start files carry no CET property, so no program linked on it is
# marked for control-flow protection whatever its own objects say (all of ours are built
# with -fcf-protection): that one line is shown, not required.
hardening-check --nocfprotection "$tree"/usr/bin/vantorel-convert || status=1
# The window's program calls no libc function whose buffer size the compiler can check
# (its memcpy and strlen calls take run-time sizes), so hardening-check finds nothing
# fortified to count; blhc shows it compiled with _FORTIFY_SOURCE all the same.
hardening-check --nocfprotection --nofortify "$tree"/usr/bin/vantorel || status=1
# The module calls no libc function whose buffer size the compiler could check (its one
# memcpy copies a string of run-time length), so hardening-check finds nothing fortified
# to count; it was compiled with _FORTIFY_SOURCE all the same.
hardening-check --nocfprotection --nofortify "$tree"/usr/lib/vantorel/modules/vantorel-locale.so || status=1

echo "== description"
field="$(dpkg-deb -f "$out/${source}_${binnmu}_$arch.deb" Description | tail -n +2 | sed 's/^ //; s/^\.$//')"
if [[ "$field" != "$(cat "$here/packaging/description.txt")" ]]; then
  printf 'the package description differs from packaging/description.txt:\n%s\n' "$field" >&2
  status=1
fi
rm -rf --one-file-system "$root"

if [[ $ci == 1 ]]; then
  exit "$status"
fi

echo "== reprotest (two builds on this machine, compared)"
"$here/scripts/package-check.sh" "$out/reprotest" || status=1

echo "== autopkgtest (in a copy of the clean chroot)"
testbed="$work/testbed"
copy_chroot "$testbed"
cp /etc/resolv.conf "$testbed/etc/resolv.conf"
mkdir -p "$work/autopkgtest-src"
tar -xf "$out/${source}_$upstream.orig.tar.gz" -C "$work/autopkgtest-src" --strip-components=1
tar -xf "$out/${name}.debian.tar.xz" -C "$work/autopkgtest-src"
# The testbed needs /proc, /sys and /dev/pts, mounted for this run alone.
unshare --mount --propagation private -- bash -c '
  t="$1"; shift
  mount -t proc proc "$t/proc" && mount -t sysfs sys "$t/sys" &&
    mount -t devpts -o newinstance,ptmxmode=0666 devpts "$t/dev/pts" && exec "$@"
' bash "$testbed" autopkgtest --no-built-binaries "$work/autopkgtest-src/" \
  "$out/${source}_${binnmu}_$arch.deb" -- chroot "$testbed" 2>&1 | tee "$out/autopkgtest.log" || status=1
[[ ${PIPESTATUS[0]} == 0 ]] || status=1
rm -rf --one-file-system "$testbed"

echo "== piuparts (clean install, run, purge)"
"$here/scripts/clean-install-check.sh" "$out/${source}_${binnmu}_$arch.deb" || status=1

if [[ -x "$here/scripts/cross-check.sh" ]]; then
  echo "== cross builds"
  for a in ${CROSS_ARCHS:-arm64}; do "$here/scripts/cross-check.sh" "$a" --package || status=1; done
fi
exit "$status"
