# ctest -P script: install the build into DEST and validate the desktop entry,
# the AppStream metadata and the presence of the program and its theme icons.
file(REMOVE_RECURSE ${DEST})
execute_process(COMMAND env DESTDIR=${DEST} ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed")
endif()
set(root ${DEST}/usr)
foreach(f bin/vantorel share/applications/org.example.vantorel.desktop share/metainfo/org.example.vantorel.metainfo.xml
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
