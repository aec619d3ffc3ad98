#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Debian's checks of the package, the jobs of Salsa CI's pipeline (debian/salsa-ci.yml),
# run on this machine, each by its name, or all of them in this order:
#   build        the source package (package.sh --source-only) built in a copy of a clean
#                Debian 12 buildd chroot (scripts/debian-chroot.sh), after a binNMU
#                changelog entry, with its tests, by an unprivileged user with no network;
#                Build-Depends alone are installed. The log is OUT/*.build.
#   blhc         the build log's compiler and linker lines carry the hardening flags;
#   lintian      every tag shown (--pedantic -I); an error or warning not overridden in
#                debian/ fails, as in Salsa CI (SALSA_CI_LINTIAN_FAIL_WARNING); then
#                hardening-check on the programs, and the description against
#                packaging/description.txt;
#   reprotest    the package built twice on this machine from the same commit (the
#                upstream tarball too), the builds differing in folder, time, umask, time
#                zone and locale, must give byte-identical .deb files (diffoscope says
#                where they differ); both skip the tests (nocheck), which build ran;
#   autopkgtest  debian/tests in another copy of the clean chroot, not on this machine;
#   piuparts     install, run, remove and purge the package in a copy of a clean minbase
#                chroot (the newcomer check's), then the system must be as it was before:
#                no file of the package, no folder, no leftover configuration or dependency;
#   cross        the cross build and packaging for other architectures (CROSS_ARCHS,
#                default arm64), with scripts/cross-check.sh ARCH --package.
# blhc, lintian, autopkgtest and piuparts check what build makes, which runs first.
# Usage: debian-checks.sh [--ci | JOB...] [OUT]   (OUT a path, default out/debian)
#   --ci  build, blhc and lintian only, the jobs the test suite runs
# BUILDD_CHROOT names the clean chroot to copy (default out/cross/bookworm, made if missing),
# NEWCOMER_BASE the clean minbase one (default out/newcomer/base); neither is ever changed,
# so they can be kept from one run to the next. JOBS=N builds with N jobs (default: one for
# each processor). Run as root.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
all=(build blhc lintian reprotest autopkgtest piuparts cross)
jobs_asked=() out=""
for arg in "$@"; do
  case "$arg" in
    --ci) jobs_asked+=(build blhc lintian) ;;
    build | blhc | lintian | reprotest | autopkgtest | piuparts | cross) jobs_asked+=("$arg") ;;
    # The output folder is a path (out/debian, ./debian), so that a mistyped job is no folder.
    */* | .*) [[ -z "$out" ]] || { echo "debian-checks.sh: two output folders: $out, $arg" >&2; exit 2; }; out="$arg" ;;
    *) echo "debian-checks.sh: no job $arg (jobs: ${all[*]}; an output folder is a path, e.g. ./$arg)" >&2; exit 2 ;;
  esac
done
((${#jobs_asked[@]})) || jobs_asked=("${all[@]}")
asked() { [[ " ${jobs_asked[*]} " == *" $1 "* ]]; }
for job in blhc lintian autopkgtest piuparts; do asked "$job" && jobs_asked+=(build); done
out="${out:-$here/out/debian}"
# OUT is emptied first: never the tree itself or a folder that holds it.
emptied="$(realpath -m "$out")"
[[ "$here/" != "${emptied%/}/"* ]] || { echo "debian-checks.sh: $out holds the source tree" >&2; exit 2; }
rm -rf "$out"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
# The same clean bases as scripts/cross-check.sh's and scripts/newcomer-check.sh's, made
# once for all.
base="${BUILDD_CHROOT:-$here/out/cross/bookworm}"
minbase="${NEWCOMER_BASE:-$here/out/newcomer/base}"
"$here/scripts/deps.sh" packaging
arch="$(dpkg --print-architecture)"
jobs="${JOBS:-$(nproc)}"
status=0
work="$(mktemp -d /var/tmp/vantorel-debian.XXXXXX)"
trap 'rm -rf --one-file-system "$work"' EXIT
chroot_sh="$here/scripts/debian-chroot.sh"

# The package's names, as package.sh and the build give them.
source="$(dpkg-parsechangelog -l "$here/debian/changelog" -S Source)"
version="$(dpkg-parsechangelog -l "$here/debian/changelog" -S Version)"
version="${version#*:}"
upstream="${version%-*}"
name="${source}_$version"
# What sbuild writes for a binNMU: the same sources, one more changelog entry, +b1.
binnmu="$version+b1"
log="$out/${source}_${binnmu}_$arch.build"
deb="$out/${source}_${binnmu}_$arch.deb"

build() {
  "$here/scripts/package.sh" --source-only "$out" "$work/source" >"$work/source.log" 2>&1 ||
    { cat "$work/source.log" >&2; exit 1; }
  echo "source package: $name.dsc"
  local root="$work/build-root"
  "$chroot_sh" --copy "$base" "$root" -- useradd --uid 1000 --create-home builder
  mkdir -p "$root/build"
  cp "$out/${source}_"* "$root/build/"
  chown -R 1000:1000 "$root/build"
  local as_builder='setpriv --reuid=builder --regid=builder --init-groups env HOME=/home/builder LC_ALL=C.UTF-8'
  "$chroot_sh" "$root" -- bash -euc "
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
  rm -rf --one-file-system "$root"
  echo "log: $log"
  grep -E '^[0-9]+% tests passed|^Total Test time' "$log" || { echo "no test summary in the log" >&2; exit 1; }
}

blhc() {
  command blhc --debian --all --line-numbers "$log"
}

lintian() {
  local st=0
  # The .deb files named too: given a binNMU's .changes, lintian checks its source alone.
  command lintian --pedantic -I --fail-on error,warning "$out/$name.dsc" "$out/${source}_${binnmu}_$arch.changes" \
    "$out"/*.deb || st=1

  echo "== hardening-check"
  local tree="$work/tree"
  dpkg-deb -x "$deb" "$tree"
  # Debian 12's C library start files carry no CET property, so no program linked on it is
  # marked for control-flow protection whatever its own objects say (all of ours are built
  # with -fcf-protection): that one line is shown, not required.
  hardening-check --nocfprotection "$tree"/usr/bin/vantorel-convert || st=1
  # The window's program calls no libc function whose buffer size the compiler can check
  # (its memcpy and strlen calls take run-time sizes), so hardening-check finds nothing
  # fortified to count; blhc shows it compiled with _FORTIFY_SOURCE all the same.
  hardening-check --nocfprotection --nofortify "$tree"/usr/bin/vantorel || st=1
  # The module calls no libc function whose buffer size the compiler could check (its one
  # memcpy copies a string of run-time length), so hardening-check finds nothing fortified
  # to count; it was compiled with _FORTIFY_SOURCE all the same.
  hardening-check --nocfprotection --nofortify "$tree"/usr/lib/vantorel/modules/vantorel-locale.so || st=1

  echo "== description"
  local field
  field="$(dpkg-deb -f "$deb" Description | tail -n +2 | sed 's/^ //; s/^\.$//')"
  if [[ "$field" != "$(cat "$here/packaging/description.txt")" ]]; then
    printf 'the package description differs from packaging/description.txt:\n%s\n' "$field" >&2
    st=1
  fi
  return "$st"
}

reprotest() {
  local dir="$out/reprotest" scratch="$work/reprotest"
  mkdir -p "$dir" "$scratch"
  echo "== first build: umask 022, UTC, C.UTF-8"
  (umask 022; export TZ=UTC LC_ALL=C.UTF-8 LANG=C.UTF-8 DEB_BUILD_OPTIONS="nocheck parallel=$jobs" DEB_BUILD_PROFILES=nocheck
   "$here/scripts/package.sh" "$dir" "$scratch/a") >"$dir/build-1.log" 2>&1 || { tail -50 "$dir/build-1.log"; exit 1; }
  echo "== second build: another, deeper folder, later, umask 002, UTC+14, fr_FR.UTF-8"
  # French settings where the machine has none generated (a fresh Debian has only C,
  # C.UTF-8 and POSIX): made from the locales package's sources into a folder of this
  # run's own, so that nothing else on the machine changes. Without them the C library
  # falls back to C quietly, and the two builds would not differ in locale at all.
  local french=()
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
   env "${french[@]}" "$here/scripts/package.sh" "$scratch/second" "$scratch/other-place/build-two") >"$dir/build-2.log" 2>&1 \
    || { tail -50 "$dir/build-2.log"; exit 1; }

  local st=0 files f base_name
  echo "== the two builds' .deb files, and their upstream tarballs when the tracked files are committed"
  files=("$dir"/*.deb)
  if [[ -z "$(git -C "$here" status --porcelain --untracked-files=no)" ]]; then
    files+=("$dir"/*.orig.tar.gz)
  fi
  for f in "${files[@]}"; do
    base_name="$(basename "$f")"
    if cmp -s "$f" "$scratch/second/$base_name"; then
      echo "identical: $base_name $(sha256sum <"$f" | cut -d' ' -f1)"
    else
      echo "DIFFERENT: $base_name" >&2
      diffoscope --text - "$f" "$scratch/second/$base_name" || true
      st=1
    fi
  done
  return "$st"
}

autopkgtest() {
  local testbed="$work/testbed" st=0
  "$chroot_sh" --copy "$base" "$testbed"
  mkdir -p "$work/autopkgtest-src"
  tar -xf "$out/${source}_$upstream.orig.tar.gz" -C "$work/autopkgtest-src" --strip-components=1
  tar -xf "$out/${name}.debian.tar.xz" -C "$work/autopkgtest-src"
  # autopkgtest enters the testbed itself; its /proc, /sys and /dev/pts are mounted for this run alone.
  "$chroot_sh" --mounted "$testbed" -- autopkgtest --no-built-binaries "$work/autopkgtest-src/" "$deb" \
    -- chroot "$testbed" 2>&1 | tee "$out/autopkgtest.log" || st=1
  [[ ${PIPESTATUS[0]} == 0 ]] || st=1
  rm -rf --one-file-system "$testbed"
  return "$st"
}

piuparts() {
  local root="$work/piuparts-root"
  "$chroot_sh" --minbase --copy "$minbase" "$root"
  in_root() { "$chroot_sh" "$root" -- env LC_ALL=C.UTF-8 "$@"; }
  in_root apt-get update -qq

  # Everything but what changes by itself: kernel file systems, temporary files, apt's and
  # dpkg's own books, logs and caches.
  snapshot() {
    in_root sh -c 'find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /tmp -o -path /run \
        -o -path /var/lib/apt -o -path /var/cache -o -path /var/lib/dpkg -o -path /var/log \) -prune \
        -o -printf "%p %y %m %U:%G\n"' | LC_ALL=C sort
  }
  snapshot >"$work/before"

  echo "install $(basename "$deb") and its dependencies (with recommends)"
  cp "$deb" "$root/tmp/"
  in_root apt-get install -y -qq "/tmp/$(basename "$deb")" >/dev/null
  in_root dpkg -s vantorel | grep -E '^(Status|Version):'

  local expected got locale status=0
  expected="$(printf 'pc\t0,306644365258284\na-l\t1\nj-l\t365,25\nh-l\t8766\nmin-l\t525960\ns-l\t31557600\nua\t63250\nMkm\t9460731,798')"
  for locale in C.UTF-8 fr_XX; do
    got="$("$chroot_sh" "$root" -- env LC_ALL=$locale vantorel-convert 1 a-l)"
    [[ "$got" == "$expected" ]] || { echo "LC_ALL=$locale vantorel-convert 1 a-l gave: $got" >&2; exit 1; }
    echo "vantorel-convert under LC_ALL=$locale: ok"
  done
  # The window on Qt's offscreen platform: it must load its libraries and keep running.
  "$chroot_sh" "$root" -- env QT_QPA_PLATFORM=offscreen timeout 5 vantorel 2>"$work/err" || status=$?
  [[ $status -eq 124 ]] || { cat "$work/err" >&2; echo "vantorel ended with $status within 5 s" >&2; exit 1; }
  echo "vantorel runs (offscreen, ended after 5 s)"

  echo "remove"
  in_root apt-get remove -y -qq vantorel >/dev/null
  local f
  for f in /usr/bin/vantorel /usr/bin/vantorel-convert /usr/lib/vantorel; do
    [[ ! -e "$root$f" ]] || { echo "still there after remove: $f" >&2; exit 1; }
  done
  echo "package files gone: ok (dpkg status: $(in_root dpkg-query -W -f='${db:Status-Status}' vantorel 2>/dev/null || echo not-installed))"
  echo "purge, and the dependencies it brought"
  # Not installed any more when it has no configuration files; dpkg then only says so.
  in_root dpkg --purge vantorel
  in_root apt-get autoremove --purge -y -qq >/dev/null
  in_root dpkg -l | awk '$1 != "ii" && NR > 5 { print "left in dpkg: " $0; bad = 1 } END { exit bad }'

  snapshot >"$work/after"
  diff "$work/before" "$work/after" | grep -E '^[<>] /' >"$work/diff" || true
  # What the dependencies' own scripts leave, as piuparts also lets go: the accounts they
  # added (and the backups of the account files), the machine id, systemd's state folders.
  local system='^[<>] (/etc/(passwd|group|shadow|gshadow)-? |/etc/machine-id |/etc/mtab |/root/\.ssh |/var/lib/private |/var/lib/systemd/)'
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
  rm -rf --one-file-system "$root"
}

cross() {
  local a st=0
  for a in ${CROSS_ARCHS:-arm64}; do "$here/scripts/cross-check.sh" "$a" --package || st=1; done
  return "$st"
}

# Each job in a shell of its own, which ends at its first failure (set -e holds there,
# as it would not in a function called as a condition).
for job in "${all[@]}"; do
  asked "$job" || continue
  echo "== $job"
  start=$SECONDS
  ("$job") &
  if wait $!; then
    echo "debian-checks.sh $job: passed in $((SECONDS - start)) s"
  else
    echo "debian-checks.sh $job: FAILED" >&2
    status=1
    [[ $job != build ]] || exit 1
  fi
done
exit "$status"
