# SPDX-License-Identifier: MIT
# Hardening the way Debian builds its packages, for the optimised builds
# (Release, RelWithDebInfo) of every target: checked buffer functions,
# stack protection, read-only relocations bound at start-up, and a program
# that loads at a random address. Each flag is used only where the
# toolchain takes it: the Windows linker has no relro or "now" (ELF
# words); its counterparts of a position-independent program are ASLR with
# a high-entropy base and no-execute data.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
include(CheckPIESupported)

set(mendle_optimised "$<CONFIG:Release,RelWithDebInfo>")

# Fortified functions need the optimiser, hence the optimised builds only.
add_compile_definitions("$<${mendle_optimised}:_FORTIFY_SOURCE=2>")

check_cxx_compiler_flag(-fstack-protector-strong MENDLE_HAS_STACK_PROTECTOR)
if(MENDLE_HAS_STACK_PROTECTOR)
  add_compile_options("$<${mendle_optimised}:-fstack-protector-strong>")
  # mingw-w64 has the protector's and the checked functions' runtime in
  # libssp, which the compiler links when it sees the flag at link time.
  add_link_options("$<${mendle_optimised}:-fstack-protector-strong>")
endif()

check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

foreach(flag -Wl,-z,relro -Wl,-z,now -Wl,--dynamicbase -Wl,--high-entropy-va -Wl,--nxcompat)
  string(MAKE_C_IDENTIFIER "MENDLE_LINKER_HAS${flag}" result)
  check_linker_flag(CXX ${flag} ${result})
  if(${result})
    add_link_options("$<${mendle_optimised}:${flag}>")
  endif()
endforeach()
