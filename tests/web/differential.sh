#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The module against the native core: the native cases file, then the module in Node on it;
# the same for the About box's reader when its native program and files are given.
# Usage: differential.sh CASES_PROGRAM SITE_DIR differential.js OUT_DIR [FILES_PROGRAM FILE_OR_FOLDER...]
set -euo pipefail
cases="$1" site="$2" script="$3" out="$4"
shift 4
mkdir -p "$out"
"$cases" 120000 20270102 > "$out/cases.jsonl"
if (($#)); then
  files_program="$1"
  shift
  rm -rf "$out/files" && mkdir -p "$out/files"
  "$files_program" "$out/files" 20270103 "$@" > "$out/files.jsonl"
  node "$script" "$site/vantorel.wasm" "$site/vantorel.js" "$out/cases.jsonl" "$out/files.jsonl"
else
  node "$script" "$site/vantorel.wasm" "$site/vantorel.js" "$out/cases.jsonl"
fi
