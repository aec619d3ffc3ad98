#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Configures and builds into build/ (or the folder given), after checking that what building
# needs is installed (deps/build.txt; as root it installs what is missing).
# BUILD_TARGET names one target to build instead of everything.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="${1:-$here/build}"; shift || true
"$here/scripts/deps.sh" build
# Tests on unless the caller says otherwise: run.sh may have left them off in the same folder.
cmake -S "$here" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTOREL_TESTS=ON "$@" >/dev/null
cmake --build "$dir" -j"$(nproc)" ${BUILD_TARGET:+--target "$BUILD_TARGET"}
