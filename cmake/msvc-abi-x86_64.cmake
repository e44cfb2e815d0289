# Cross build for 64-bit Windows with MSVC's binary interface, the one the game's loader.dll has: Debian's clang-cl,
# lld-link and llvm tools (LLVM 19) for x86_64-pc-windows-msvc, Microsoft's standard library (its headers, used in
# place from a copy beside the project), mingw-w64's C runtime and Windows headers, and the project's stand-ins for the
# closed parts of the Visual C++ runtime (msvc-stand-ins/). Programs use the dynamic runtime, msvcp140.dll,
# vcruntime140.dll and ucrtbase.dll, which Wine supplies; they run under Wine. This file describes the compiler and the
# target only: cmake/msvc-abi-libraries.cmake, included by the project, prepares the libraries the links below name.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(QW_MSVC_ABI ON)

# The one place that names LLVM 19's folder; scripts/test-windows.sh reads it from the build tree's cache.
set(QW_LLVM_BIN /usr/lib/llvm-19/bin CACHE PATH "LLVM 19's programs: clang-cl, lld-link and the llvm tools")
set(CMAKE_C_COMPILER ${QW_LLVM_BIN}/clang-cl)
set(CMAKE_CXX_COMPILER ${QW_LLVM_BIN}/clang-cl)
set(CMAKE_C_COMPILER_TARGET x86_64-pc-windows-msvc)
set(CMAKE_CXX_COMPILER_TARGET x86_64-pc-windows-msvc)
set(CMAKE_LINKER ${QW_LLVM_BIN}/lld-link)
set(CMAKE_AR ${QW_LLVM_BIN}/llvm-lib)
set(CMAKE_RC_COMPILER ${QW_LLVM_BIN}/llvm-rc)
set(CMAKE_MT ${QW_LLVM_BIN}/llvm-mt)
set(QW_LLVM_READOBJ ${QW_LLVM_BIN}/llvm-readobj)

get_filename_component(QW_MSVC_STAND_INS ${CMAKE_CURRENT_LIST_DIR}/../msvc-stand-ins ABSOLUTE)
# Microsoft's STL as Visual Studio 2022 17.14 ships it, read-only beside the project (CI has it at the same place).
get_filename_component(qwStlCopy ${CMAKE_CURRENT_LIST_DIR}/../../shared/deps/msvc-stl-vs-2022-17.14/stl ABSOLUTE)
set(QW_MSVC_STL ${qwStlCopy} CACHE PATH "Microsoft's STL (the folder holding inc/ and src/)")
if(NOT EXISTS ${QW_MSVC_STL}/inc/yvals_core.h)
  message(FATAL_ERROR "Microsoft's STL (tag vs-2022-17.14) is not at ${QW_MSVC_STL}: set QW_MSVC_STL to its stl folder")
endif()
set(QW_MINGW_INCLUDE /usr/share/mingw-w64/include)

# Include order: the stand-ins (which also adapt a few mingw-w64 headers), the STL, then mingw-w64's C runtime and
# Windows headers; all of them are system headers. _UCRT gives mingw-w64's headers the universal C runtime's types
# (std::streampos holds an 8-byte _Mbstatet, as with the real UCRT). mingw-w64's two-argument setjmp clashes with
# Clang's intrin.h. The STL's vectorized algorithms would need a source of their own and the CPU feature table of the
# closed runtime: this build uses the plain loops. clang-cl accepts /external:anglebrackets but ignores it, which
# /WX would turn into an error; third-party headers reach our code as system headers all the same.
set(QW_MSVC_ABI_COMPILE_FLAGS
  "-fms-compatibility-version=19.44 /imsvc${QW_MSVC_STAND_INS}/include /imsvc${QW_MSVC_STL}/inc /imsvc${QW_MINGW_INCLUDE}"
  "/D_UCRT /DUSE_NO_MINGW_SETJMP_TWO_ARGS /D_USE_STD_VECTOR_ALGORITHMS=0 -Wno-unused-command-line-argument")
string(JOIN " " QW_MSVC_ABI_COMPILE_FLAGS ${QW_MSVC_ABI_COMPILE_FLAGS})
set(CMAKE_C_FLAGS_INIT "${QW_MSVC_ABI_COMPILE_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${QW_MSVC_ABI_COMPILE_FLAGS}")

# The compiler checks make static libraries only: linking needs the project's libraries.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# The libraries every link names, in this order: the start-up stand-ins and the STL's static part come before the
# import libraries of the runtime's and Windows' DLLs, so that their definitions win. No default library: the
# compiler's and the STL's requests for MSVC's own (msvcrt.lib, msvcprt.lib, oldnames.lib) are met by these.
if(NOT DEFINED QW_MSVC_ABI_LIBS)
  set(QW_MSVC_ABI_LIBS ${CMAKE_BINARY_DIR}/msvc-abi-libs)
endif()
set(QW_MSVC_ABI_DLLS msvcp140 vcruntime140 ucrtbase kernel32 user32 shell32 advapi32 ole32)
set(qwLibraries qw_msvc_stand_ins.lib qw_msvcp_static.lib)
foreach(dll ${QW_MSVC_ABI_DLLS})
  list(APPEND qwLibraries ${dll}.lib)
endforeach()
string(JOIN " " qwLibraries ${qwLibraries})
set(CMAKE_C_STANDARD_LIBRARIES "${qwLibraries}" CACHE STRING "Libraries of every C link")
set(CMAKE_CXX_STANDARD_LIBRARIES "${qwLibraries}" CACHE STRING "Libraries of every C++ link")
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "/NODEFAULTLIB /MANIFEST:NO /LIBPATH:${QW_MSVC_ABI_LIBS}")
endforeach()

# Programs run under Wine, in a prefix of this build tree's own, made and served by the stage that runs them
# (tests/windows/wine_server.sh); a start that Wine itself fails is told apart from the program's own failure
# (tests/windows/run_under_wine.sh).
set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix WINEDEBUG=-all
    ${CMAKE_CURRENT_LIST_DIR}/../tests/windows/run_under_wine.sh)
