# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A layer's library publishes the headers of its sources in an include folder of its own
# (links in the build tree to the files in the layer's folder) and keeps the ones named
# PRIVATE to itself: its own sources, and its own tests, see the whole folder; a layer
# above sees only what was published, so including a private header there does not compile.
function(vantorel_public_headers target)
  cmake_parse_arguments(H "" "" "PRIVATE" ${ARGN})
  get_target_property(sources ${target} SOURCES)
  get_target_property(folder ${target} SOURCE_DIR)
  set(public ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${public})
  file(MAKE_DIRECTORY ${public})
  foreach(header ${H_PRIVATE})
    if(NOT header IN_LIST sources)
      message(FATAL_ERROR "${target}: private header ${header} is not one of its sources")
    endif()
  endforeach()
  foreach(source ${sources})
    if(source MATCHES "^[^/]*\\.h$" AND NOT source IN_LIST H_PRIVATE)
      file(CREATE_LINK ${folder}/${source} ${public}/${source} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PRIVATE ${folder} PUBLIC ${public})
  set_target_properties(${target} PROPERTIES VANTOREL_PRIVATE_INCLUDE ${folder})
endfunction()
