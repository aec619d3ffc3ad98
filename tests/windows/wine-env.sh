# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts and tests that run Windows programs: a wine session of the run's
# own. wine_session_start DIR makes a fresh wine prefix in DIR/prefix (64-bit, so that it
# runs 32- and 64-bit programs alike), starts its wine server,
# held for the whole run (Debian's wine starts it with -p0, so that it stops between
# programs, and a program started just then can hang), and exports what
# tests/windows/wine-run.sh, the emulator, needs. wine_session_end stops the server and
# everything still running in the prefix, and waits for it. No window reaches a display
# unless the caller names one: wine_session_start DIR DISPLAY makes the session's desktop
# on that X display (wine makes it once, at the first program, and keeps its driver).
#
#   source tests/windows/wine-env.sh
#   wine_session_start "$dir" && trap wine_session_end EXIT
#   ctest --test-dir build-win64        # or tests/windows/wine-run.sh program.exe ARG...

wine_session_start() {
  local dir="$1" here
  here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
  mkdir -p "$dir"
  dir="$(cd "$dir" && pwd)"
  rm -rf "$dir/prefix" "$dir/markers"
  mkdir -p "$dir/markers" "$dir/prefix"
  # VANTOREL_WINE_ARCH=win32 makes a 32-bit Windows instead.
  export WINEPREFIX="$dir/prefix" WINEARCH="${VANTOREL_WINE_ARCH:-win64}" WINEDEBUG=-all
  # No Mono or Gecko installer dialogs while the prefix is made.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export VANTOREL_WINE_SESSION="$dir"
  unset DISPLAY WAYLAND_DISPLAY
  [[ -z "${2:-}" ]] || export DISPLAY="$2"
  # The launcher that tells wine's failures from the program's (winelaunch.c).
  local compiler=x86_64-w64-mingw32-gcc
  [[ "$WINEARCH" == win64 ]] || compiler=i686-w64-mingw32-gcc
  "$compiler" -O2 -municode -s -o "$dir/winelaunch.exe" "$here/winelaunch.c" || return 1
  # Wine takes the user's Windows locale from LC_ALL, and the code page of the arguments
  # from the C library's locale: with a locale that is not installed, a name still gives
  # the Windows locale but the arguments lose every byte above 127. The UTF-8 locales
  # the tests name are made here for wine alone (wine-run.sh sets LOCPATH).
  export VANTOREL_WINE_LOCPATH="$dir/locales"
  mkdir -p "$VANTOREL_WINE_LOCPATH"
  local name pids=()
  for name in ${VANTOREL_WINE_LOCALES:-fr_FR en_US en_GB de_DE ar_EG}; do
    localedef -i "$name" -f UTF-8 "$VANTOREL_WINE_LOCPATH/$name.UTF-8" >/dev/null 2>&1 &
    pids+=($!)
  done
  for name in "${pids[@]}"; do wait "$name" || { echo "wine-env.sh: localedef failed" >&2; return 1; }; done
  # Started before anything else runs in the prefix, persistent (-p without a delay); it
  # returns once the server listens.
  if ! wineserver -p >"$dir/wineserver.log" 2>&1; then
    cat "$dir/wineserver.log" >&2
    echo "wine-env.sh: the wine server did not start" >&2
    return 1
  fi
  wine_session_active=1
  if ! wineboot -i >"$dir/wineboot.log" 2>&1; then
    cat "$dir/wineboot.log" >&2
    echo "wine-env.sh: wineboot could not make the prefix $WINEPREFIX" >&2
    wine_session_end
    return 1
  fi
}

wine_session_end() {
  [[ -n "${wine_session_active:-}" ]] || return 0
  # The prefix's own server only: it ends what still runs there, and we wait for it.
  WINEPREFIX="$VANTOREL_WINE_SESSION/prefix" wineserver -k 2>/dev/null || true
  WINEPREFIX="$VANTOREL_WINE_SESSION/prefix" wineserver -w 2>/dev/null || true
  wine_session_active=""
}
