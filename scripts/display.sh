# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by run.sh, screenshots.sh and the desktop tests: a private virtual display
# and window lookup.

# start_xvfb DIR WxH [OPTION...]: starts Xvfb on a free display that the server picks
# itself (-displayfd); its number and log go into DIR. Sets xvfb to its process id and
# exports DISPLAY. A server not ready within ten seconds is ended, its log shown, and
# the call fails. -noreset: a server that resets when its last client leaves refuses a
# client that connects just then.
start_xvfb() {
  local dir="$1" size="$2"
  shift 2
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset "$@" 3>"$dir/display" >/dev/null 2>"$dir/xvfb.log" &
  xvfb=$!
  for _ in $(seq 200); do [[ -s "$dir/display" ]] && break; sleep 0.05; done
  if [[ ! -s "$dir/display" ]]; then
    kill "$xvfb" 2>/dev/null || true
    cat "$dir/xvfb.log" >&2
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$(head -n1 "$dir/display")"
}

# Starts a virtual display with the given dots per inch and arranges for it, the program
# in $app_pid and the bus in $bus_pid to end on exit, program first; each is waited for,
# so that nothing of the script outlives it. Programs started afterwards go to it as X
# clients, whatever desktop the caller's environment names, with a run-time folder of
# their own so that Qt does not warn about a missing one.
start_virtual_display() {
  local dpi="${1:-96}"
  xvfb="" xvfb_dir="$(mktemp -d)" app_pid="" bus_pid=""
  trap 'end_own "$app_pid"; end_own "$bus_pid"; end_own "$xvfb"; rm -rf "$xvfb_dir"' EXIT
  start_xvfb "$xvfb_dir" 1280x1024 -dpi "$dpi" || exit 1
  unset WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$xvfb_dir}"
}

# end_own PID: ends one of this script's own background processes and waits for it.
end_own() {
  [[ -n "$1" ]] || return 0
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# run_in_own_bus PROGRAM [ARG...]: starts a session bus of our own and the program in the
# background on it; sets bus_pid and app_pid. Without one, Qt starts a bus through
# dbus-launch --autolaunch where dbus-x11 is installed, and that bus outlives the program.
# The bus is this script's own child rather than dbus-run-session's, which only signals
# its bus on the way out: the bus could still be there when the script has ended.
run_in_own_bus() {
  local address="$xvfb_dir/bus"
  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$address" 2>"$xvfb_dir/bus.log" &
  bus_pid=$!
  for _ in $(seq 200); do [[ -s "$address" ]] && break; sleep 0.05; done
  if [[ ! -s "$address" ]]; then
    cat "$xvfb_dir/bus.log" >&2
    echo "the session bus did not start" >&2
    exit 1
  fi
  DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$address")" "$@" &
  app_pid=$!
}

# Prints the id of the window with the given title, waiting up to ten seconds.
window_of() {
  local id=""
  for _ in $(seq 100); do
    id="$(xwininfo -name "$1" 2>/dev/null | awk '/Window id:/{print $4}')" || true
    [[ -n "$id" ]] && { echo "$id"; return; }
    sleep 0.1
  done
  echo "no window named $1" >&2
  exit 1
}

# Windows with the given title that are on screen, one id a line.
shown_windows_of() {
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true
}

# A window's type as Qt declares it (normal, dialog, ...): the first of its list, the
# others being fallbacks for window managers that do not know it.
window_type() {
  xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | sed -n 's/^[^=]*= _NET_WM_WINDOW_TYPE_\([A-Z]*\).*/\1/p' | tr 'A-Z' 'a-z'
}

# Prints the id of a dialog on screen with the given title (a message box), or nothing.
dialog_of() {
  local id
  for id in $(shown_windows_of "$1"); do
    [[ "$(window_type "$id")" == dialog ]] && { echo "$id"; return 0; }
  done
  return 0
}

# Prints the id of the ordinary window on screen with the given title, waiting up to ten
# seconds; fails when none shows.
main_window_of() {
  local id
  for _ in $(seq 100); do
    for id in $(shown_windows_of "$1"); do
      [[ "$(window_type "$id")" == normal ]] && { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

# The setting that names the number conventions, as the program reads it: the first of
# LC_ALL, LC_NUMERIC and LANG that is set and not empty, as NAME=VALUE.
numeric_setting() {
  local name
  for name in LC_ALL LC_NUMERIC LANG; do
    [[ -n "${!name:-}" ]] && { echo "$name=${!name}"; return 0; }
  done
  return 0
}
