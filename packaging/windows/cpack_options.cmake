# SPDX-License-Identifier: MIT
# Read by cpack for each generator: the installer's file is named as an
# installer, the ZIP as the app folder it holds.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
endif()
