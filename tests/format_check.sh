#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Every tracked C++ file is as clang-format-14 lays it out under the tree's .clang-format.
# A copy of the files without their repository (a source package) has nothing to list:
# the check is skipped there (status 77).
# Usage: format_check.sh SOURCE_DIR
set -euo pipefail
cd "$1"
# (A copy inside another repository's folder is no work tree of its own either.)
[[ "$(git rev-parse --show-toplevel 2>/dev/null)" == "$(pwd -P)" ]] || { echo "not a git work tree: nothing to check"; exit 77; }
command -v clang-format-14 >/dev/null || { echo "clang-format-14 is missing (deps/tests.txt)" >&2; exit 1; }
mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h' '*.cc' '*.hpp')
((${#files[@]})) || { echo "no C++ file tracked" >&2; exit 1; }
clang-format-14 --dry-run --Werror "${files[@]}"
echo "${#files[@]} files laid out as .clang-format says"
