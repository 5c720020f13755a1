# SPDX-License-Identifier: MIT
# Runs make_icon into WORK and fails unless the Windows icon file it makes
# is byte for byte EXPECTED (the one committed beside the Windows resources).
foreach(var TOOL EXPECTED WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_windows_icon: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${TOOL} ${WORK}/theme ${WORK}/mendle-launch.ico RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "check_windows_icon: make_icon failed (${result})")
endif()
file(SHA256 ${WORK}/mendle-launch.ico made)
file(SHA256 ${EXPECTED} kept)
if(NOT made STREQUAL kept)
  message(FATAL_ERROR "check_windows_icon: ${EXPECTED} is not what make_icon draws now.\n"
                      "Run `make_icon <folder> ${EXPECTED}` and commit the result.")
endif()
