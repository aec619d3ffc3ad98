#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command in a wine session of its own (wine-env.sh), in a scratch folder unless
# VANTOREL_WINE_DIR names one, and ends the session after it; exits with its status.
# Usage: wine-session.sh COMMAND [ARG...]   (for example: ctest --test-dir build-win64)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
(($#)) || { echo "usage: wine-session.sh COMMAND [ARG...]" >&2; exit 2; }
# shellcheck source=wine-env.sh
source "$here/wine-env.sh"
dir="${VANTOREL_WINE_DIR:-}"
scratch=""
if [[ -z "$dir" ]]; then
  scratch="$(mktemp -d)"
  dir="$scratch"
fi
trap 'wine_session_end; [[ -z "$scratch" ]] || rm -rf "$scratch"' EXIT
wine_session_start "$dir"
status=0
"$@" || status=$?
exit "$status"
