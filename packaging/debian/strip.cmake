# SPDX-License-Identifier: MIT
# Run by cpack once the package's files are staged: strips the programs
# as Debian's own tools do, the symbols and the .comment and .note
# sections the compiler and linker leave.
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*")
if(NOT programs)
  message(FATAL_ERROR "strip.cmake: no program staged in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(program ${programs})
  execute_process(COMMAND ${CPACK_MENDLE_STRIP} --remove-section=.comment --remove-section=.note
                          ${program} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "strip.cmake: cannot strip ${program}")
  endif()
endforeach()
