#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The README's first command as a newcomer runs it: in this tree, with no display. It
# must exit 0, name a screenshot that shows the main window, and leave nothing running
# (neither the program nor its virtual display).
#
# Usage: readme_run_check.sh [LOCALE]
#   With no locale named, the regional settings are left unnamed, so the program takes
#   its French ones and the window shows at once. Under LOCALE (LANG=LOCALE; e.g.
#   en_US.UTF-8, whose decimal point the form's defaults do not read) run.sh must still
#   exit 0 and either say that the window opened with its start-up error box or show the
#   window.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
locale="${1:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "README's run.sh${locale:+ under LANG=$locale}: $*" >&2; exit 1; }
settings=(-u LC_ALL -u LC_NUMERIC -u LC_TIME -u LC_MESSAGES -u LANG)
[[ -z "$locale" ]] || settings+=(LANG="$locale")

touch "$work/start"
status=0
# In a session of its own, so that whatever it started can be found afterwards.
env -u DISPLAY -u WAYLAND_DISPLAY "${settings[@]}" setsid --wait bash -c 'echo $$ >"$1"; exec "$2"' _ "$work/sid" "$here/scripts/run.sh" \
  >"$work/log" 2>&1 </dev/null || status=$?
cat "$work/log"
[[ $status -eq 0 ]] || fail "exit status $status"

# Processes still in its session: /proc/PID/stat holds the session after the name.
sid="$(cat "$work/sid")"
left=()
for stat in /proc/[0-9]*/stat; do
  line="$(cat "$stat" 2>/dev/null)" || continue
  read -r _ _ _ session _ <<<"${line##*) }"
  [[ "$session" == "$sid" ]] && left+=("${stat//[^0-9]/}")
done
if ((${#left[@]})); then
  for pid in "${left[@]}"; do echo "left running: $pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)" >&2; done
  kill "${left[@]}" 2>/dev/null || true
  fail "processes left behind"
fi

errorbox=0
grep -q 'opened with its start-up error box' "$work/log" && errorbox=1
if [[ -z "$locale" && $errorbox == 1 ]]; then fail "the window opened with an error box under French settings"; fi
shot="$(sed -n 's/^.*screenshot of its window: //p' "$work/log" | tail -n1)"
if [[ -z "$shot" && $errorbox == 1 ]]; then
  echo "README's run.sh under LANG=$locale: exit 0, nothing left running, it says the window opened with its error box"
  exit 0
fi
[[ -n "$shot" ]] || fail "no screenshot named"
[[ -f "$shot" && "$shot" -nt "$work/start" ]] || fail "no new screenshot at $shot"

# The main window at 96 dpi: its client area, the eight white distance fields of the
# Distances tab in their rows, and the blue "About " link in the bottom right corner.
size="$(identify -format '%wx%h' "$shot")"
[[ "$size" == 289x252 ]] || fail "$shot is $size, not the window's 289x252"
for row in 0 1 2 3 4 5 6 7; do
  white="$(convert "$shot" -crop "1x1+244+$((39 + 25 * row))" +repage -format '%[fx:r>0.995&&g>0.995&&b>0.995]' info:)"
  [[ "$white" == 1 ]] || fail "$shot: no white distance field in row $((row + 1))"
done
blue="$(convert "$shot" -crop 60x13+229+239 +repage -format '%[fx:int(mean*w*h+0.5)]' -fx 'b>0.8&&r<0.6&&g<0.6' info:)"
((blue >= 10)) || fail "$shot: no blue About link at the bottom right ($blue blue pixels)"
echo "README's run.sh${locale:+ under LANG=$locale}: exit 0, nothing left running, $shot shows the main window ($size)$([[ $errorbox == 1 ]] && echo ", once the start-up error box it announced was closed")"
