#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs atspi_check.py against the real program on a private X display and D-Bus session
# (the accessibility bus is started on demand by at-spi2-core's bus launcher).
# Debian's python3, which python3-pyatspi installs into, whatever python3 the PATH finds.
# Usage: atspi_session.sh PROGRAM
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
program="$1"
scratch="$(mktemp -d)"
xvfb=""
cleanup() {
  [[ -n "$xvfb" ]] && { kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; }
  rm -rf "$scratch"
}
trap cleanup EXIT

source "$here/../../scripts/display.sh"
start_xvfb "$scratch" 1280x1024
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# -B: no bytecode cache, which would land in the source tree.
dbus-run-session -- /usr/bin/python3 -B "$here/atspi_check.py" "$program"
