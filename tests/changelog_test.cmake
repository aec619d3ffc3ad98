# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# ctest -P script: changelog_release on the changelogs the Debian tools write around a
# release: revisions, epochs, binNMUs, backports, and an older release below.
include(${CMAKE_CURRENT_LIST_DIR}/changelog.cmake)
set(T " -- A <a@example.org>  ")
set(release "vantorel (1.0.0-1) unstable; urgency=medium\n\n  * Initial release.\n\n${T}Tue, 15 Dec 2026 10:00:00 +0000\n")
set(older "\nvantorel (0.9.0-1) unstable; urgency=medium\n\n  * Old.\n\n${T}Mon, 2 Mar 2026 10:00:00 +0000\n")
set(binnmu "vantorel (1.0.0-1+b1) unstable; urgency=low, binary-only=yes\n\n  * Rebuild.\n\n${T}Fri, 1 Jan 2027 00:00:00 +0000\n\n")
set(bpo "vantorel (1.0.0-1~bpo12+1) bookworm-backports; urgency=medium\n\n  * Backport.\n\n${T}Sat, 9 Jan 2027 00:00:00 +0000\n\n")
set(rev2 "vantorel (1:1.0.0-2) unstable; urgency=medium\n\n  * Fix.\n\n${T}Sun, 3 Jan 2027 00:00:00 +0000\n\n")
set(next "vantorel (1.0.1-1) unstable; urgency=medium\n\n  * New.\n\n${T}Thu, 4 Feb 2027 00:00:00 +0000\n\n")
set(native "vantorel (1.0.0+b2) unstable; urgency=low, binary-only=yes\n\n  * Rebuild.\n\n${T}Fri, 1 Jan 2027 00:00:00 +0000\n\n")
set(native_release "vantorel (1.0.0) unstable; urgency=medium\n\n  * Initial release.\n\n${T}Tue, 15 Dec 2026 10:00:00 +0000\n")

set(failures "")
function(expect name text want_upstream want_day)
  changelog_release("${text}" upstream day)
  if(NOT upstream STREQUAL want_upstream OR NOT day STREQUAL want_day)
    set(failures "${failures}${name}: got ${upstream} ${day}, expected ${want_upstream} ${want_day}\n" PARENT_SCOPE)
  endif()
endfunction()
expect("first packaging" "${release}${older}" 1.0.0 2026-12-15)
expect("binNMU on top" "${binnmu}${release}" 1.0.0 2026-12-15)
expect("backport of a binNMU" "${bpo}${binnmu}${release}${older}" 1.0.0 2026-12-15)
expect("later revision with an epoch" "${rev2}${release}" 1.0.0 2026-12-15)
expect("new upstream release on top" "${next}${release}" 1.0.1 2027-02-04)
expect("native binNMU" "${native}${native_release}" 1.0.0 2026-12-15)
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
