#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a Windows program under wine in the caller's wine session (tests/windows/wine-env.sh),
# with its standard input, output and error, its arguments as given and its exit status:
# the emulator of the Windows builds (CMAKE_CROSSCOMPILING_EMULATOR). The program starts
# through winelaunch.exe, which marks the start; when wine itself failed to start it (no
# marker: wine exited before, hung for WINE_START_SECONDS or could not create the program's
# process), the run is tried again, at most three times, quietly unless all fail. Once
# started, the program's own failure is its own: no retry.
# A POSIX shell script: bash would warn on its standard error about a locale that the
# test names but this machine lacks, and the program's standard error is compared whole.
# Usage: wine-run.sh PROGRAM.exe [ARG...]
set -u
if [ -z "${VANTOREL_WINE_SESSION:-}" ] || [ ! -e "${VANTOREL_WINE_SESSION}/winelaunch.exe" ]; then
  echo "wine-run.sh: no wine session; run it under tests/windows/wine-session.sh or wine_session_start (wine-env.sh)" >&2
  exit 125
fi
[ $# -gt 0 ] || { echo "usage: wine-run.sh PROGRAM.exe [ARG...]" >&2; exit 125; }
program="$1"
shift
case "$program" in /*) ;; *) program="$PWD/$program" ;; esac
# Wine's drive Z: is the root of the file system.
windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }

start_seconds="${WINE_START_SECONDS:-60}"
# A background job's standard input is /dev/null before its own redirections: the
# program gets ours back from descriptor 3, or a closed one where ours is closed.
stdin_open=0
if [ -e /dev/stdin ]; then
  exec 3<&0
  stdin_open=1
fi
start() {
  if [ "$stdin_open" = 1 ]; then
    VANTOREL_WINE_MARKER="$(windows_path "$marker")" LOCPATH="${VANTOREL_WINE_LOCPATH:-}" \
      wine "$VANTOREL_WINE_SESSION/winelaunch.exe" "$(windows_path "$program")" "$@" <&3 3<&- &
  else
    VANTOREL_WINE_MARKER="$(windows_path "$marker")" LOCPATH="${VANTOREL_WINE_LOCPATH:-}" \
      wine "$VANTOREL_WINE_SESSION/winelaunch.exe" "$(windows_path "$program")" "$@" <&- &
  fi
  run=$!
}
for attempt in 1 2 3; do
  marker="$VANTOREL_WINE_SESSION/markers/$$.$attempt"
  rm -f "$marker"
  start "$@"
  # Holds none of the program's output open (a reader waits for its end), and takes its
  # sleep along when stopped.
  (
    exec </dev/null >/dev/null 2>&1 3<&-
    sleep "$start_seconds" &
    sleeper=$!
    trap 'kill "$sleeper"; exit 0' TERM
    wait "$sleeper"
    [ -e "$marker" ] || kill "$run"
  ) &
  watchdog=$!
  wait "$run" 2>/dev/null
  status=$?
  kill "$watchdog" 2>/dev/null
  wait "$watchdog" 2>/dev/null
  if [ -e "$marker" ]; then
    rm -f "$marker" "$VANTOREL_WINE_SESSION/markers/$$".*.failed
    exit "$status"
  fi
  # Said only when every attempt failed: a run tried again shows as a run of its own.
  reason="$(cat "$marker.failed" 2>/dev/null)"
  reasons="${reasons:-}wine-run.sh: wine did not start $program (attempt $attempt, status $status)${reason:+: $reason}
"
  rm -f "$marker.failed"
done
printf '%s' "$reasons" >&2
exit 125
