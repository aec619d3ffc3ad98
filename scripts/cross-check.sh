#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-builds the tree for one Debian architecture with Debian's cross compilers and runs
# its tests through qemu-user, inside a clean Debian 12 buildd chroot:
#
#   scripts/cross-check.sh ARCH [--qt-free] [--package] [--tests "NAME..."]
#
#   ARCH        arm64, armel, armhf, i386, mips64el, ppc64el or s390x
#   --qt-free   only the layers without Qt (number/, core/, filecore/, aboutcore/, the stream form) and their tests
#   --package   first dpkg-buildpackage -a ARCH -Pcross,nocheck; the packaged
#               vantorel-convert, under qemu, must then print byte for byte what amd64's
#               prints for the values of the conversion tables
#   --tests     only these test programs (e.g. "core_tests winfile_tests"), built and run
#
# Needs root (debootstrap, chroot). Chroots go in out/cross: bookworm (the base) and one
# copy of it per architecture, kept for the next run; remove out/cross/ARCH to start clean.
# The tests run through qemu-ARCH-static named as CMAKE_CROSSCOMPILING_EMULATOR: no binfmt
# handler is registered, and nothing of the other architecture is installed on this
# machine. Without qemu-user-static here, its binaries are taken out of the package
# without installing it (its scripts could register handlers). CROSS_CHECK_DIR puts the
# chroots elsewhere; JOBS=N builds and tests with N jobs (default: one for each processor).
# shellcheck disable=SC2016 # the commands given to the chroot's shell are expanded there
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
usage() { sed -n '/^#   scripts/,/^#   --tests/p' "$0" | sed 's/^# //' >&2; exit 2; }
[[ $# -ge 1 ]] || usage
arch="$1"; shift
qt=1 package=0 tests=""
while (($#)); do
  case "$1" in
    --qt-free) qt=0 ;;
    --package) package=1 ;;
    --tests) tests="${2:?}"; shift ;;
    *) usage ;;
  esac
  shift
done
case "$arch" in
  arm64) qemu=aarch64 ;;
  armel | armhf) qemu=arm ;;
  i386) qemu=i386 ;;
  mips64el) qemu=mips64el ;;
  ppc64el) qemu=ppc64le ;;
  s390x) qemu=s390x ;;
  *) usage ;;
esac
[[ $EUID -eq 0 ]] || { echo "cross-check.sh needs root (debootstrap, chroot)" >&2; exit 1; }
out="${CROSS_CHECK_DIR:-$here/out/cross}"
jobs="${JOBS:-$(nproc)}"
mkdir -p "$out"

emulator="$(command -v "qemu-$qemu-static" || true)"
if [[ -z "$emulator" ]]; then
  emulator="$out/qemu/usr/bin/qemu-$qemu-static"
  if [[ ! -x "$emulator" ]]; then
    rm -rf "$out/qemu" && mkdir -p "$out/qemu"
    (cd "$out/qemu" && apt-get download -q qemu-user-static >/dev/null && dpkg-deb -x qemu-user-static_*.deb . &&
      rm qemu-user-static_*.deb)
  fi
fi

root="$out/$arch"
"$here/scripts/debian-chroot.sh" --copy "$out/bookworm" "$root"
install -m 755 "$emulator" "$root/usr/local/bin/qemu-$qemu-static"

# The sources as they are in the working tree: tracked files and new ones not ignored.
rm -rf "$root/build/src"
mkdir -p "$root/build/src"
(cd "$here" && git ls-files -z --cached --others --exclude-standard |
  tar --null --ignore-failed-read -T - -cf - 2>/dev/null) | tar -xf - -C "$root/build/src"

in_chroot() { "$here/scripts/debian-chroot.sh" "$root" -- env ARCH="$arch" JOBS="$jobs" QEMU="/usr/local/bin/qemu-$qemu-static" "$@"; }
in_chroot bash -euc 'dpkg --print-foreign-architectures | grep -qx "$ARCH" || dpkg --add-architecture "$ARCH"
  apt-get update -qq
  apt-get install -y -qq "crossbuild-essential-$ARCH" >/dev/null'

if ((package)); then
  # What Debian's cross-build check does: exactly the Build-Depends for the profiles.
  in_chroot bash -euc 'apt-get build-dep -y -qq -a "$ARCH" -Pcross,nocheck /build/src >/dev/null
    rm -rf /build/pkg && mkdir -p /build/pkg && cp -a /build/src /build/pkg/vantorel && cd /build/pkg/vantorel
    DEB_BUILD_OPTIONS="nocheck parallel=$JOBS" nice dpkg-buildpackage -a "$ARCH" -Pcross,nocheck -us -uc -b >../build.log 2>&1 ||
      { tail -40 ../build.log; exit 1; }
    dpkg-deb -x ../vantorel_*_"$ARCH".deb /build/pkg/root
    echo "dpkg-buildpackage -a $ARCH -Pcross,nocheck: $(cd /build/pkg && ls vantorel_*_"$ARCH".deb)"'
fi

# The cross compilers link against their own copy of the C and C++ libraries; the
# programs run on the architecture's multiarch ones.
packages=(cmake "libgtest-dev:$arch" "libc6:$arch" "libstdc++6:$arch")
# amd64's converter and the values it is compared on are built with the tests' support.
((package)) && packages+=(libgtest-dev)
if ((qt)); then
  packages+=("qt6-base-dev:$arch" qt6-base-dev qt6-base-dev-tools llvm fonts-dejavu-core fonts-dejavu-extra
    fonts-liberation2 tzdata locales desktop-file-utils appstream man-db)
fi
in_chroot bash -euc 'apt-get install -y -qq "$@" >/dev/null
  if [[ -f /etc/locale.gen ]] && ! locale -a | grep -qx fr_FR.utf8; then
    sed -i "s/^# *fr_FR.UTF-8/fr_FR.UTF-8/" /etc/locale.gen && locale-gen >/dev/null
  fi' bash "${packages[@]}"

# The tests left out check the sources and the texts, the same on every machine, or need
# a real session (desktop); ldd cannot read another architecture's program.
# The configuration is the everyday one or the Qt-free one of CMakePresets.json, with
# the cross compilers, in /build/obj.
in_chroot env PRESET="$( ((qt)) && echo default || echo qt-free)" TESTS="$tests" JOBS="$jobs" bash -euc '
  host="$(dpkg-architecture -a "$ARCH" -qDEB_HOST_GNU_TYPE 2>/dev/null)"
  cpu="$(dpkg-architecture -a "$ARCH" -qDEB_HOST_GNU_CPU 2>/dev/null)"
  cd /build
  cmake -S src --preset "$PRESET" -B obj -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR="$cpu" \
    -DCMAKE_C_COMPILER="$host-gcc" -DCMAKE_CXX_COMPILER="$host-g++" -DPKG_CONFIG_EXECUTABLE="/usr/bin/$host-pkg-config" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$QEMU" \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" >/dev/null
  # Only the named programs that this tree has (a Qt-free build has no Qt tests).
  if [[ -n "$TESTS" ]]; then
    known="$(cmake --build obj --target help | sed -n "s/^\.\.\. //p")"
    TESTS="$(for t in $TESTS; do grep -qx "$t" <<<"$known" && echo "$t"; done | xargs)"
    [[ -n "$TESTS" ]] || { echo "none of these test programs is in this build" >&2; exit 1; }
  fi
  # shellcheck disable=SC2086 # one target a word
  nice cmake --build obj -j "$JOBS" ${TESTS:+--target $TESTS} >build.log 2>&1 ||
    { grep -E -B2 -A8 "error|Error" build.log | head -60; exit 1; }
  cd obj
  LC_ALL=C.UTF-8 nice ctest --output-on-failure -j "$JOBS" -LE "desktop|layers" -E "^(package_texts|format_check|links_.*)$" \
    ${TESTS:+-R "^(${TESTS// /|})\$"}'

if ((package)); then
  # The values (tests/convert/convert_values.cpp): every text the conversion tables and the
  # command lines type in or give as a constant, and every number the tables expect; each
  # through the stream form in every unit, and each typed or given text also alone in every
  # unit and as every constant.
  cases="$root/build/cases"
  mkdir -p "$cases"
  cat >"$cases/run.sh" <<'EOF'
# Usage: run.sh CONVERTER... ; prints every case and what the converter answers to it.
set +e
units="pc a-l j-l h-l min-l s-l ua Mkm"
options="vitesse-lumiere jour annee unite-astronomique annee-lumiere parsec"
for locale in C.UTF-8 en_GB.UTF-8 fr_XX; do
  for unit in $units; do
    echo "== $locale stream $unit"; LC_ALL=$locale "$@" -- - "$unit" </build/cases/stream 2>&1; echo "rc=$?"
  done
done
while IFS= read -r v; do
  # Not the list as input: the value "-" asks for a stream, which would read the rest of it.
  for unit in $units; do echo "== $v $unit"; LC_ALL=C.UTF-8 "$@" -- "$v" "$unit" </dev/null 2>&1; echo "rc=$?"; done
  for option in $options; do echo "== --$option=$v"; LC_ALL=C.UTF-8 "$@" "--$option=$v" -- 1 a-l </dev/null 2>&1; echo "rc=$?"; done
done </build/cases/table
EOF
  # amd64's answers come from the same sources built for this machine, in the chroot.
  in_chroot bash -euc 'cd /build
    cmake -S src --preset default -B native >/dev/null
    nice cmake --build native -j "$JOBS" --target vantorel-convert vantorel_locale convert_values >native.log 2>&1 ||
      { tail -30 native.log; exit 1; }
    native/tests/convert_values table >cases/table
    native/tests/convert_values stream >cases/stream
    [[ -s cases/table ]] || { echo "no values in the conversion tables" >&2; exit 1; }
    bash cases/run.sh native/bin/vantorel-convert >cases/amd64.out
    bash cases/run.sh "$QEMU" pkg/root/usr/bin/vantorel-convert >"cases/$ARCH.out"
    if ! cmp -s cases/amd64.out "cases/$ARCH.out"; then
      diff -u cases/amd64.out "cases/$ARCH.out" | head -40
      echo "the packaged vantorel-convert of $ARCH differs from amd64'"'"'s" >&2; exit 1
    fi
    echo "packaged vantorel-convert of $ARCH: $(grep -c "^== " cases/amd64.out) runs ($(wc -l <cases/stream) values in each stream), the same bytes as amd64"'
fi
echo "cross-check $arch: passed"
