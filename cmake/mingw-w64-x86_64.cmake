# SPDX-License-Identifier: MIT
# Cross-building the native Windows program on Linux with mingw-w64 (the
# posix thread model, for std::thread and std::mutex). Tests and build-time
# programs of the target run under Wine; see the top-level CMakeLists.txt.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MENDLE_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MENDLE_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MENDLE_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${MENDLE_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${MENDLE_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
