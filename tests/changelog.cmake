# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# changelog_release(TEXT UPSTREAM DAY): what a Debian changelog says of the upstream
# release it packages. UPSTREAM is the top entry's version without epoch and Debian
# revision, so that "1.0.0-1", "1:1.0.0-2", a binNMU's "1.0.0-1+b1" and a backport's
# "1.0.0-1~bpo12+1" all give "1.0.0". DAY ("2026-12-15") is the day of the oldest entry of
# that upstream version, the one that packaged the release: the binNMUs, backports and
# Debian revisions that follow it carry days of their own.
function(changelog_release text upstream_var day_var)
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(upstream "")
  set(current "")
  set(day "")
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  foreach(line IN LISTS lines)
    if(line MATCHES "^[a-z0-9][a-z0-9.+-]* \\(([^)]+)\\) ")
      set(version "${CMAKE_MATCH_1}")
      string(REGEX REPLACE "^[0-9]+:" "" version "${version}")
      if(version MATCHES "-")
        string(REGEX REPLACE "-[^-]*$" "" version "${version}")
      else()
        # A native version: only binNMU and backport suffixes follow it.
        string(REGEX REPLACE "\\+b[0-9]+$" "" version "${version}")
        string(REGEX REPLACE "~bpo[0-9.]*\\+[0-9]+$" "" version "${version}")
      endif()
      if(upstream STREQUAL "")
        set(upstream "${version}")
      endif()
      set(current "${version}")
    elseif(current STREQUAL upstream
           AND line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
      set(d "${CMAKE_MATCH_1}")
      set(y "${CMAKE_MATCH_3}")
      list(FIND months "${CMAKE_MATCH_2}" m)
      math(EXPR m "${m} + 1")
      if(m LESS 10)
        set(m "0${m}")
      endif()
      if(d MATCHES "^[0-9]$")
        set(d "0${d}")
      endif()
      set(day "${y}-${m}-${d}")
    endif()
  endforeach()
  set(${upstream_var} "${upstream}" PARENT_SCOPE)
  set(${day_var} "${day}" PARENT_SCOPE)
endfunction()
