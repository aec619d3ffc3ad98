# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# ctest -P script: install the build, stripped, into DEST and validate the desktop entry,
# the AppStream metadata, the presence of the program, its manual page and theme icons, the
# absence of Debian's own files; then read the version and icon resources back from the stripped
# program (PROBE) and compare them with the unstripped build's (BUILT).
# Cross-built, EMULATOR runs the installed converter.
file(REMOVE_RECURSE ${DEST})
execute_process(COMMAND env DESTDIR=${DEST} ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr --strip RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed")
endif()
set(root ${DEST}/usr)
foreach(f bin/vantorel bin/vantorel-convert lib/vantorel/modules/vantorel-locale.so
          share/applications/org.example.vantorel.desktop share/metainfo/org.example.vantorel.metainfo.xml
          share/icons/hicolor/32x32/apps/org.example.vantorel.png share/icons/hicolor/256x256/apps/org.example.vantorel.png
          share/man/man1/vantorel.1.gz share/man/man1/vantorel-convert.1.gz
          share/man/fr/man1/vantorel.1.gz share/man/fr/man1/vantorel-convert.1.gz)
  if(NOT EXISTS ${root}/${f})
    message(FATAL_ERROR "missing after install: ${f}")
  endif()
endforeach()
# Debian's files are the Debian package's to install, and only on Debian.
foreach(f share/lintian share/doc/vantorel/changelog.gz share/doc/vantorel/changelog.Debian.gz share/doc/vantorel/copyright)
  if(EXISTS ${root}/${f})
    message(FATAL_ERROR "installed, but Debian's own: ${f}")
  endif()
endforeach()
execute_process(COMMAND desktop-file-validate ${root}/share/applications/org.example.vantorel.desktop
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
message(STATUS "desktop-file-validate: ${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "desktop-file-validate failed")
endif()
execute_process(COMMAND appstreamcli validate --no-net ${root}/share/metainfo/org.example.vantorel.metainfo.xml
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
message(STATUS "appstreamcli validate: ${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate failed")
endif()

# Every installed program and module lost its symbols, and the program kept its resources.
file(GLOB programs ${root}/bin/* ${root}/lib/vantorel/modules/*)
foreach(program IN LISTS programs)
  execute_process(COMMAND readelf -S -W ${program} OUTPUT_VARIABLE sections RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR sections MATCHES "\\.symtab|\\.debug_")
    message(FATAL_ERROR "not stripped: ${program}")
  endif()
endforeach()
execute_process(COMMAND ${PROBE} ${root}/bin/vantorel RESULT_VARIABLE rc OUTPUT_VARIABLE installed ERROR_VARIABLE installed)
message(STATUS "resources of the installed program:\n${installed}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed program's resources cannot be read")
endif()
foreach(line "fixed file version=1.0.0.0" "translation=040C04E4" "ProductName=Vantorel" "ProductVersion=1.0"
             "FileVersion=1.0.0.0" "FileDescription=Convertisseur de distances astronomiques" "icon=32x32 ")
  string(FIND "${installed}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the installed program's resources lack \"${line}\"")
  endif()
endforeach()
execute_process(COMMAND ${PROBE} ${BUILT} OUTPUT_VARIABLE built)
if(NOT installed STREQUAL built)
  message(FATAL_ERROR "stripping changed the resources; the build's program gives:\n${built}")
endif()

# The installed converter finds its locale module: a name outside its table converts.
execute_process(COMMAND env LC_ALL=fr_XX ${EMULATOR} ${root}/bin/vantorel-convert 1 a-l RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^pc\t0,306644365258284\n")
  message(FATAL_ERROR "installed vantorel-convert failed (${rc}): ${out}${err}")
endif()
foreach(page man1/vantorel-convert.1.gz fr/man1/vantorel-convert.1.gz)
  execute_process(COMMAND man --warnings -l ${root}/share/man/${page} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
    message(FATAL_ERROR "man page ${page}: ${err}")
  endif()
endforeach()
# man-db picks the page by the reader's language: English by default, French under French
# settings. man needs the French locale itself, made here from the locales package's
# sources when the system has none.
set(locales ${DEST}-locales)
file(MAKE_DIRECTORY ${locales})
execute_process(COMMAND localedef -i fr_FR -f UTF-8 ${locales}/fr_FR.UTF-8 RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(NOT rc EQUAL 0 OR NOT EXISTS ${locales}/fr_FR.UTF-8)
  message(STATUS "no French locale (localedef from the locales package): the French page's choice is not checked")
  set(cases "C.UTF-8:NAME")
else()
  set(cases "C.UTF-8:NAME" "fr_FR.UTF-8:NOM")
endif()
foreach(case ${cases})
  string(REPLACE ":" ";" case "${case}")
  list(GET case 0 locale)
  list(GET case 1 heading)
  # MANPATH, not -M: man looks in the language folders of MANPATH's trees only.
  execute_process(COMMAND env LOCPATH=${locales} LANGUAGE= LC_ALL=${locale} MANWIDTH=80 MANPATH=${root}/share/man man vantorel
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT err STREQUAL "" OR NOT out MATCHES "\n${heading}\n")
    message(FATAL_ERROR "man vantorel under ${locale} shows no ${heading} heading (${rc}): ${err}${out}")
  endif()
endforeach()
file(REMOVE_RECURSE ${locales})
