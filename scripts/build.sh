#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Configures and builds one of the named configurations of CMakePresets.json (default: the
# everyday one, into build/), after checking that what it needs is installed (deps/build.txt,
# and the list of the fuzz, web or bench configuration; as root it installs what is missing).
# Targets named are built instead of the configuration's own. JOBS=N builds with N jobs
# (default: one for each processor).
# Usage: build.sh [PRESET [TARGET...]]   (cmake --list-presets names them)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset="${1:-default}"
shift || true
lists=(build)
case "$preset" in fuzz | web | bench) lists+=("$preset") ;; esac
"$here/scripts/deps.sh" "${lists[@]}"
cd "$here"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "${JOBS:-$(nproc)}" ${1:+--target "$@"}
