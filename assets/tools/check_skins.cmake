# SPDX-License-Identifier: MIT
# Runs make_skins into WORK and fails unless the result is byte for byte the
# folder EXPECTED (the committed skins): same files, same contents.
foreach(var TOOL EXPECTED WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_skins: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${TOOL} ${WORK} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "check_skins: make_skins failed (${result})")
endif()

file(GLOB_RECURSE made RELATIVE ${WORK} LIST_DIRECTORIES false ${WORK}/*)
file(GLOB_RECURSE kept RELATIVE ${EXPECTED} LIST_DIRECTORIES false ${EXPECTED}/*)
list(SORT made)
list(SORT kept)
if(NOT made STREQUAL kept)
  message(FATAL_ERROR "check_skins: the files differ\n  made: ${made}\n  committed: ${kept}\n"
                      "Run make_skins into assets/skins and commit the result.")
endif()
if(made STREQUAL "")
  message(FATAL_ERROR "check_skins: make_skins wrote nothing")
endif()

set(stale "")
foreach(name ${made})
  file(SHA256 ${WORK}/${name} made_hash)
  file(SHA256 ${EXPECTED}/${name} kept_hash)
  if(NOT made_hash STREQUAL kept_hash)
    list(APPEND stale ${name})
  endif()
endforeach()
if(stale)
  message(FATAL_ERROR "check_skins: out of date: ${stale}\n"
                      "Run make_skins into assets/skins and commit the result.")
endif()
list(LENGTH made count)
message(STATUS "check_skins: ${count} files match")
