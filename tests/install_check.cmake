# ctest -P script: install the build into DEST and validate the desktop entry,
# the AppStream metadata and the presence of the program and its theme icons.
file(REMOVE_RECURSE ${DEST})
execute_process(COMMAND env DESTDIR=${DEST} ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed")
endif()
set(root ${DEST}/usr)
foreach(f bin/vantorel bin/vantorel-convert lib/vantorel/vantorel-locale.so share/man/man1/vantorel-convert.1.gz
          share/applications/org.example.vantorel.desktop share/metainfo/org.example.vantorel.metainfo.xml
          share/icons/hicolor/32x32/apps/org.example.vantorel.png share/icons/hicolor/256x256/apps/org.example.vantorel.png)
  if(NOT EXISTS ${root}/${f})
    message(FATAL_ERROR "missing after install: ${f}")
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
# The installed converter finds its locale module: a name outside its table converts.
execute_process(COMMAND env LC_ALL=fr_XX ${root}/bin/vantorel-convert 1 a-l RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^pc\t0,306644365258284\n")
  message(FATAL_ERROR "installed vantorel-convert failed (${rc}): ${out}${err}")
endif()
execute_process(COMMAND man --warnings -l ${root}/share/man/man1/vantorel-convert.1.gz RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "man page of vantorel-convert: ${err}")
endif()
