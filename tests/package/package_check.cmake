# ctest -P script: build the Debian package(s) from the build tree BUILD into DEST with
# cpack and have lintian check each one; any error or warning fails. The package
# vantorel must carry the extended description of the file DESCRIPTION.
#
# cpack (dpkg-shlibdeps) and lintian take many seconds, so a passing verdict is kept
# in DEST.pass with the key it was given for: the stripped install tree (names, modes,
# links, contents), the package settings, this script, and the versions of every
# installed Debian package (lintian, dpkg-dev and the libraries the dependencies come
# from). While the key is unchanged the verdict is shown again instead of redone.
file(REMOVE_RECURSE ${DEST})
set(tree ${DEST}/key-tree)
execute_process(COMMAND env DESTDIR=${tree} ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr --strip
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed")
endif()
execute_process(COMMAND sh -c "find . -printf '%p %m %y %l\\n' | LC_ALL=C sort && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum"
                WORKING_DIRECTORY ${tree} OUTPUT_VARIABLE files RESULT_VARIABLE rc)
execute_process(COMMAND dpkg-query -W OUTPUT_VARIABLE packages)
file(READ ${BUILD}/CPackConfig.cmake settings)
file(READ ${CMAKE_CURRENT_LIST_FILE} script)
string(SHA256 key "${files}\n${packages}\n${settings}\n${script}")
file(REMOVE_RECURSE ${tree})

set(pass ${DEST}.pass)
if(EXISTS ${pass})
  file(READ ${pass} kept)
  string(FIND "${kept}" "\n" eol)
  string(SUBSTRING "${kept}" 0 ${eol} kept_key)
  if(kept_key STREQUAL key)
    math(EXPR eol "${eol} + 1")
    string(SUBSTRING "${kept}" ${eol} -1 verdict)
    message(STATUS "package unchanged since lintian last passed it (${pass}):\n${verdict}")
    return()
  endif()
endif()
file(REMOVE ${pass})

execute_process(COMMAND ${CMAKE_CPACK_COMMAND} --config ${BUILD}/CPackConfig.cmake -B ${DEST}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${out}")
endif()
file(GLOB packages ${DEST}/*.deb)
if(NOT packages)
  message(FATAL_ERROR "cpack made no package:\n${out}")
endif()
set(verdict "")
foreach(package IN LISTS packages)
  execute_process(COMMAND lintian --fail-on error,warning --display-info ${package}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  get_filename_component(name ${package} NAME)
  message(STATUS "lintian ${name} (exit ${rc}):\n${out}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "lintian finds errors or warnings in ${name}")
  endif()
  string(APPEND verdict "lintian ${name} (exit ${rc}):\n${out}")
endforeach()

# The extended description reads as DESCRIPTION says, word for word (lintian takes an
# escaped "&apos;" for text).
file(GLOB main ${DEST}/vantorel_*.deb)
execute_process(COMMAND dpkg-deb -f ${main} Description OUTPUT_VARIABLE field RESULT_VARIABLE rc)
file(READ ${DESCRIPTION} wanted)
string(FIND "${field}" "\n" eol)
string(SUBSTRING "${field}" ${eol} -1 field) # without the summary line
string(REGEX REPLACE "\n \\.\n" " " field "${field}") # paragraph breaks
foreach(text field wanted)
  string(REGEX REPLACE "[ \n]+" " " ${text} "${${text}}")
  string(STRIP "${${text}}" ${text})
endforeach()
if(NOT rc EQUAL 0 OR NOT field STREQUAL wanted)
  message(FATAL_ERROR "the package's description differs from ${DESCRIPTION}:\n${field}")
endif()
file(WRITE ${pass} "${key}\n${verdict}")
