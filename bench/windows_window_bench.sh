#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Benchmark, not a test: the Windows window's start-up under wine, from the command that
# starts it to its window mapped on the X display (the start-up conversion done, since
# the window shows after it), RUNS times in one wine session on a virtual display with
# openbox; beside it wine's own floor, a program that starts and ends at once (cmd /c exit);
# and the size of each .exe of the builds.
# Usage: windows_window_bench.sh BUILD_DIR... [RUNS=10 in the environment]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
(($#)) || { echo "usage: windows_window_bench.sh BUILD_DIR..." >&2; exit 2; }
runs="${RUNS:-10}"
# shellcheck source=../scripts/display.sh
source "$here/scripts/display.sh"
# shellcheck source=../tests/windows/wine-env.sh
source "$here/tests/windows/wine-env.sh"
work="$(mktemp -d)"
xvfb="" wm=""
trap 'wine_session_end; end_own "$wm"; end_own "$xvfb"; rm -rf "$work"' EXIT
start_xvfb "$work" 1280x1024
VANTOREL_WINE_LOCALES=fr_FR wine_session_start "$work/wine" "$DISPLAY"
export LOCPATH="$VANTOREL_WINE_LOCPATH"
{ export LC_ALL=fr_FR.UTF-8; } 2>/dev/null
HOME="$work" XDG_CONFIG_HOME="$work" XDG_CACHE_HOME="$work" openbox >"$work/wm.log" 2>&1 &
wm=$!

now() { date +%s%N; }
median() { sort -n | awk '{v[NR]=$1} END {m = (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2; printf "%.0f ms (min %.0f, max %.0f)", m/1e6, v[1]/1e6, v[NR]/1e6}'; }

wine cmd /c exit >/dev/null 2>&1 # the session's first program pays for the prefix
floor=()
for _ in $(seq "$runs"); do
  t0=$(now)
  wine cmd /c exit >/dev/null 2>&1
  floor+=($(($(now) - t0)))
done
echo "wine's floor (cmd /c exit): $(printf '%s\n' "${floor[@]}" | median)"

for build in "$@"; do
  exe="$build/bin/vantorel.exe"
  times=()
  for _ in $(seq "$runs"); do
    t0=$(now)
    wine "$exe" >/dev/null 2>&1 &
    app=$!
    # xdotool's own --sync looks twice a second: too coarse here.
    until xdotool search --onlyvisible --name '^Vantorel$' >/dev/null 2>&1; do sleep 0.005; done
    times+=($(($(now) - t0)))
    wine "$build/tests/winapp/window_driver.exe" quit >/dev/null 2>&1 || true
    wait "$app" || true
  done
  echo "$exe: start-up to the window shown: $(printf '%s\n' "${times[@]}" | median); $(stat -c %s "$exe") bytes"
  for other in "$build"/bin/*.exe; do
    [[ "$other" == "$exe" ]] || echo "$other: $(stat -c %s "$other") bytes"
  done
done
