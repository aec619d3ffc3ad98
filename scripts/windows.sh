#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Vantorel for Windows, 32- and 64-bit, with Debian's mingw-w64 (as root on Debian 12: it
# installs what deps/windows.txt lists and is missing, wine32 from the i386 architecture).
# Leaves in out/windows/:
#   vantorel-VERSION-win32/ and vantorel-VERSION-win64/   vantorel.exe (where winapp/ is
#       there), vantorel-convert.exe, COPYING.txt; each one file that runs where it is copied
#   vantorel-VERSION-win32.zip, vantorel-VERSION-win64.zip
#   vantorel-VERSION-setup.exe   the installer (NSIS)
#   vantorel-wine.png            the 32-bit window under wine on a virtual display of its own
# --check also runs the proof, in the same wine session: the Qt-free tests of both targets
# under wine, vantorel-convert.exe against the Linux build, the installer on 64-bit and on
# 32-bit Windows, every .exe's headers (scripts/release-checks.sh windows).
# --pictures builds, then takes the window's pictures at 100, 150 and 200 % into out/windows/
# (tests/winapp/screenshots.sh) instead.
# JOBS: parallel build jobs (default: every processor).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
check=0 pictures=0
case "${1:-}" in
  --check) check=1 ;;
  --pictures) pictures=1 ;;
  "") ;;
  *) echo "usage: windows.sh [--check | --pictures]" >&2; exit 2 ;;
esac
out="$here/out/windows"
jobs="${JOBS:-$(nproc)}"
mkdir -p "$out"

# wine32 comes from the i386 architecture. Adding one can make apt remove packages of the
# native one that conflict: llvm and clang (the version resource, the fuzzing) must stay.
kept=(llvm clang-14)
installed_of() { dpkg-query -W -f='${db:Status-Status} ${Package}\n' "$@" 2>/dev/null | awk '$1 == "installed" {print $2}'; }
before="$(installed_of "${kept[@]}")"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  if ((EUID != 0)); then
    echo "windows.sh: wine32 needs the i386 architecture; as root: dpkg --add-architecture i386" >&2
    exit 1
  fi
  dpkg --add-architecture i386
fi
"$here/scripts/deps.sh" build windows
after="$(installed_of "${kept[@]}")"
for package in $before; do
  grep -qx "$package" <<<"$after" || { echo "windows.sh: $package was removed while installing deps/windows.txt" >&2; exit 1; }
done

# The build machine's side: the Linux converter to check against, and the Qt host tools
# that draw the icon (Debian has no Qt for mingw-w64).
linux="$out/build-linux"
windows_builds="$out/build-win32;$out/build-win64"
cmake -S "$here" -B "$linux" -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DVANTOREL_WINDOWS_BUILDS=$windows_builds" >/dev/null
linux_targets=(vantorel-convert vantorel_assetgen localetable_gen)
((check)) && linux_targets+=(windows_convert_differential)
cmake --build "$linux" -j"$jobs" --target "${linux_targets[@]}"
tools="$out/host-tools"
mkdir -p "$tools"
ln -sf "$linux/resources/vantorel_assetgen" "$tools/vantorel_assetgen"
ln -sf "$linux/convert/localetable_gen" "$tools/localetable_gen"

for target in win32:i686 win64:x86_64; do
  name="${target%%:*}" triplet="${target#*:}-w64-mingw32"
  cmake -S "$here" -B "$out/build-$name" --toolchain "$here/cmake/windows/$triplet.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DVANTOREL_HOST_TOOLS=$tools" >/dev/null
  cmake --build "$out/build-$name" -j"$jobs"
done
read -r version file_version <"$out/build-win64/vantorel-version.txt"
((pictures)) && exec "$here/tests/winapp/screenshots.sh" "$out/build-win32"

# The folders, with the programs as built and tested (linked stripped), their files dated
# as the commit so that the zip files are the same from the same commit.
stamp="$(git -C "$here" log -1 --format=%ct 2>/dev/null || echo 0)"
exes=()
for name in win32 win64; do
  folder="$out/vantorel-$version-$name"
  rm -rf "$folder" "$folder.zip"
  mkdir -p "$folder"
  for program in vantorel vantorel-convert; do
    built="$out/build-$name/bin/$program.exe"
    if [[ -f "$built" ]]; then
      cp "$built" "$folder/$program.exe"
      exes+=("$folder/$program.exe")
    elif [[ "$program" == vantorel ]]; then
      echo "windows.sh: no vantorel.exe in $name (no winapp/ in this tree): the folders hold the converter alone"
    fi
  done
  cp "$here/LICENSES/GPL-3.0-or-later.txt" "$folder/COPYING.txt"
  touch -d "@$stamp" "$folder" "$folder"/*
  (cd "$out" && find "$(basename "$folder")" | LC_ALL=C sort | zip -X -q -D "$folder.zip" -@)
done

setup="$out/vantorel-$version-setup.exe"
window=()
[[ -f "$out/vantorel-$version-win64/vantorel.exe" ]] && window=(-DWITH_WINDOW)
rm -f "$setup"
# Its one warning is for the name that ends in "setup.exe", which the installer's manifest
# (administrator rights asked) makes harmless.
if ! makensis -V2 -INPUTCHARSET UTF8 "-DVERSION=$version" "-DFILE_VERSION=$file_version" \
  "-DWIN32_DIR=$out/vantorel-$version-win32" "-DWIN64_DIR=$out/vantorel-$version-win64" \
  "-DOUTFILE=$setup" "-DLICENSE_FILE=$here/LICENSES/GPL-3.0-or-later.txt" "${window[@]}" \
  "$here/packaging/windows/vantorel.nsi" >"$out/makensis.log" 2>&1; then
  cat "$out/makensis.log" >&2
  echo "windows.sh: makensis failed" >&2
  exit 1
fi
grep -v -e 'Insecure filename' -e '^1 warning:$' -e '^$' "$out/makensis.log" || true

# One wine session for what follows and, for the window's picture, a virtual display of
# our own with a window manager, made before the session so that its desktop is there;
# everything started here ends with the script.
source "$here/tests/windows/wine-env.sh"
source "$here/scripts/display.sh"
program="$out/vantorel-$version-win32/vantorel.exe"
xvfb="" wm="" app="" session="$(mktemp -d)"
finish() {
  for pid in "$app" "$wm"; do end_own "$pid"; done
  wine_session_end
  end_own "$xvfb"
  rm -rf "$session"
}
trap finish EXIT
display=""
if [[ -f "$program" ]]; then
  start_xvfb "$session" 1280x1024 || exit 1
  display="$DISPLAY"
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
fi
wine_session_start "$session/wine" "$display"

if ((check)); then
  start=$SECONDS
  /usr/bin/python3 "$here/tests/windows/pe_check.py" --machine i386 --file-version "$file_version" --short-version "$version" \
    "$out/vantorel-$version-win32/vantorel-convert.exe:console" "$out/build-win32/bin/vantorel-convert.exe:console" \
    $(for e in "$out"/vantorel-"$version"-win32/vantorel.exe "$out"/build-win32/bin/vantorel.exe; do [[ -f "$e" ]] && echo "$e:gui"; done)
  /usr/bin/python3 "$here/tests/windows/pe_check.py" --machine amd64 --file-version "$file_version" --short-version "$version" \
    "$out/vantorel-$version-win64/vantorel-convert.exe:console" "$out/build-win64/bin/vantorel-convert.exe:console" \
    $(for e in "$out"/vantorel-"$version"-win64/vantorel.exe "$out"/build-win64/bin/vantorel.exe; do [[ -f "$e" ]] && echo "$e:gui"; done)
  for name in win32 win64; do
    ctest --test-dir "$out/build-$name" --output-on-failure -j2
  done
  ctest --test-dir "$linux" -L windows --output-on-failure
  # The window, both targets, on a display and in a wine session of its own.
  if [[ -f "$out/build-win32/bin/vantorel.exe" ]]; then
    "$here/tests/winapp/window_check.sh" "$out/build-win32" "$out/build-win64"
  fi
  "$here/tests/windows/installer_check.sh" "$setup" "$linux/bin/vantorel-convert" "$file_version" "$version"
  echo "windows.sh: the checks took $((SECONDS - start)) s"
fi

# The 32-bit window under wine, pictured.
if [[ -f "$program" ]]; then
  LOCPATH="$VANTOREL_WINE_LOCPATH" LC_ALL=fr_FR.UTF-8 wine "$program" >/dev/null 2>&1 </dev/null &
  app=$!
  shown=""
  for _ in $(seq 300); do
    shown="$(xdotool search --onlyvisible --name '^Vantorel$' 2>/dev/null | head -n1)" && [[ -n "$shown" ]] && break
    sleep 0.1
  done
  [[ -n "$shown" ]] || { echo "windows.sh: the window did not show under wine" >&2; exit 1; }
  sleep 1
  import -window root "$out/vantorel-wine.png"
  echo "windows.sh: the window under wine: $out/vantorel-wine.png"
else
  echo "windows.sh: no screenshot: no vantorel.exe yet"
fi
# The installer on 32-bit Windows too, in a session of its own.
if ((check)); then
  wine_session_end
  VANTOREL_WINE_ARCH=win32 wine_session_start "$session/wine32"
  "$here/tests/windows/installer_check.sh" "$setup" "$linux/bin/vantorel-convert" "$file_version" "$version"
fi
echo "windows.sh: $out/vantorel-$version-win32 and -win64 (and their zip files), $setup"
