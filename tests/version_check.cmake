# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Every built output that shows the version against the project's one version:
#   SHORT  the version people read ("1.0"), FILE  the four numbers ("1.0.0.0").
# PROBE prints the version resource of the program BUILT; CONVERT is vantorel-convert;
# CONFIGURED holds the manual pages and the AppStream data as they are installed.
# PROJECT is the project version ("1.0.0") and DATE the release's day ("2026-12-15"),
# which the Debian changelog must name: the package tools read them there, before any
# build could fill them in.
set(failures "")
function(expect what text regex)
  if(NOT text MATCHES "${regex}")
    set(failures "${failures}${what}: expected ${regex} in\n${text}\n" PARENT_SCOPE)
  endif()
endfunction()
string(REPLACE "." "\\." short_re "${SHORT}")
string(REPLACE "." "\\." file_re "${FILE}")

execute_process(COMMAND ${PROBE} ${BUILT} RESULT_VARIABLE rc OUTPUT_VARIABLE resource)
expect("version resource, fixed file version" "${resource}" "(^|\n)fixed file version=${file_re}\n")
expect("version resource, fixed product version" "${resource}" "(^|\n)fixed product version=${file_re}\n")
expect("version resource, FileVersion" "${resource}" "(^|\n)FileVersion=${file_re}\n")
expect("version resource, ProductVersion" "${resource}" "(^|\n)ProductVersion=${short_re}\n")

execute_process(COMMAND ${CONVERT} --version RESULT_VARIABLE rc OUTPUT_VARIABLE out)
expect("vantorel-convert --version" "${out}" "^vantorel-convert ${short_re}\n$")

foreach(lang "" "fr/")
  file(STRINGS ${CONFIGURED}/${lang}vantorel.1 th ENCODING UTF-8 REGEX "^\\.TH ")
  expect("${lang}vantorel.1" "${th}" "^\\.TH VANTOREL 1 ${DATE} \"Vantorel ${short_re}\" ")
  file(STRINGS ${CONFIGURED}/${lang}vantorel-convert.1 th ENCODING UTF-8 REGEX "^\\.TH ")
  expect("${lang}vantorel-convert.1" "${th}" "^\\.TH VANTOREL-CONVERT 1 ${DATE} \"Vantorel ${short_re}\" ")
endforeach()
file(READ ${CONFIGURED}/org.example.vantorel.metainfo.xml metainfo)
expect("AppStream release" "${metainfo}" "<release version=\"${short_re}\" date=\"${DATE}\">")
file(STRINGS ${CHANGELOG} top LIMIT_COUNT 1)
string(REPLACE "." "\\." project_re "${PROJECT}")
expect("debian/changelog" "${top}" "^vantorel \\(${project_re}\\) ")
# The top entry's trailer line ("-- Name <mail>  Tue, 15 Dec 2026 10:00:00 +0000") names
# the release's day.
file(STRINGS ${CHANGELOG} trailers REGEX "^ -- ")
list(GET trailers 0 trailer)
string(REGEX MATCH "^ -- .*  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) " day "${trailer}")
set(changelog_day "${CMAKE_MATCH_1}")
set(changelog_month "${CMAKE_MATCH_2}")
set(changelog_year "${CMAKE_MATCH_3}")
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months "${changelog_month}" month)
math(EXPR month "${month} + 1")
if(month LESS 10)
  set(month "0${month}")
endif()
if(changelog_day MATCHES "^[0-9]$")
  set(changelog_day "0${changelog_day}")
endif()
expect("debian/changelog's release day" "${changelog_year}-${month}-${changelog_day}" "^${DATE}$")

# Nothing that is installed may keep a placeholder.
foreach(f vantorel.1 vantorel-convert.1 fr/vantorel.1 fr/vantorel-convert.1 org.example.vantorel.metainfo.xml)
  file(READ ${CONFIGURED}/${f} text)
  if(text MATCHES "@[A-Z_]+@")
    string(APPEND failures "${f}: placeholder ${CMAKE_MATCH_0} left\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
