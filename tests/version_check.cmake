# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Every built output that shows the version against the project's one version:
#   SHORT  the version people read ("1.0"), FILE  the four numbers ("1.0.0.0").
# PROBE prints the version resource of the program BUILT; CONVERT is vantorel-convert;
# CONFIGURED holds the manual pages and the AppStream data as they are installed.
# PROJECT is the project version ("1.0.0") and DATE the release's day ("2026-12-15"),
# which the Debian changelog must name: the package tools read them there, before any
# build could fill them in. The upstream tarball has no debian/: then there is no
# CHANGELOG to compare.
set(failures "")
function(expect what text regex)
  if(NOT text MATCHES "${regex}")
    set(failures "${failures}${what}: expected ${regex} in\n${text}\n" PARENT_SCOPE)
  endif()
endfunction()
string(REPLACE "." "\\." short_re "${SHORT}")
string(REPLACE "." "\\." file_re "${FILE}")
string(REPLACE "." "\\." project_re "${PROJECT}")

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
# debian/changelog: the upstream version it packages, whatever Debian revision, binNMU or
# backport suffix the top entry carries, and the day of the release's first packaging.
if(CHANGELOG)
  include(${CMAKE_CURRENT_LIST_DIR}/changelog.cmake)
  file(READ ${CHANGELOG} changelog)
  changelog_release("${changelog}" changelog_upstream changelog_day)
  expect("debian/changelog's upstream version" "${changelog_upstream}" "^${project_re}$")
  expect("debian/changelog's release day" "${changelog_day}" "^${DATE}$")
endif()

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
