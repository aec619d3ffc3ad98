#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The module against the native core: the native cases file, then the module in Node on it.
# Usage: differential.sh CASES_PROGRAM SITE_DIR differential.js OUT_DIR
set -euo pipefail
cases="$1" site="$2" script="$3" out="$4"
mkdir -p "$out"
"$cases" 120000 20270102 > "$out/cases.jsonl"
node "$script" "$site/vantorel.wasm" "$site/vantorel.js" "$out/cases.jsonl"
