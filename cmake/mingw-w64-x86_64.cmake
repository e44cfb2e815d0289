# Cross build for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64); the programs run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

# The posix thread model: GCC 12's win32 model has no std::mutex, which GoogleTest needs. Its winpthread is linked in
# statically like the rest of the runtime.
set(QW_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QW_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QW_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${QW_MINGW_TRIPLET}-windres)
set(CMAKE_USER_MAKE_RULES_OVERRIDE ${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64-names.cmake)

set(CMAKE_FIND_ROOT_PATH /usr/${QW_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C++ runtime goes inside each DLL and program, so Wine needs no MinGW runtime DLLs beside them.
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "-static")
endforeach()

# Windows finds a program's DLLs (loader.dll) beside it: programs and DLLs are built into one directory.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# Test programs run under Wine, in a prefix of this build tree's own. Their tests are listed when CTest runs rather
# than after each link, which would start Wine for every test program at every build.
set(QW_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${QW_WINE_PREFIX} WINEDEBUG=-all /usr/lib/wine/wine64)
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

# What follows prepares the libraries the build finds, once per build tree; the GoogleTest build below reads this
# file too and must not recurse.
get_property(qwInTryCompile GLOBAL PROPERTY IN_TRY_COMPILE)
if(qwInTryCompile OR QW_MINGW_DEPENDENCY)
  return()
endif()

# Header-only Debian packages serve this build too. Each is seen through a directory that holds only it: the
# packages' include directory is /usr/include, whose Linux headers must never reach this compiler. The package's
# CMake files go beside its headers, so they find them there.
function(qw_stage_header_package package headers)
  set(stage ${CMAKE_BINARY_DIR}/mingw-deps/${package})
  if(NOT EXISTS ${stage}/share/cmake/${package} AND EXISTS /usr/share/cmake/${package})
    file(MAKE_DIRECTORY ${stage}/include ${stage}/share/cmake)
    file(CREATE_LINK /usr/include/${headers} ${stage}/include/${headers} SYMBOLIC)
    file(COPY /usr/share/cmake/${package} DESTINATION ${stage}/share/cmake)
  endif()
  set(${package}_DIR ${stage}/share/cmake/${package} CACHE PATH "${package} for the Windows build")
endfunction()

qw_stage_header_package(nlohmann_json nlohmann)

# Xbyak is header-only too, staged the same way with a package file of its own (Debian's names /usr/include).
set(qwXbyakStage ${CMAKE_BINARY_DIR}/mingw-deps/xbyak)
if(NOT EXISTS ${qwXbyakStage}/xbyakConfig.cmake AND EXISTS /usr/include/xbyak/xbyak.h)
  file(MAKE_DIRECTORY ${qwXbyakStage}/include)
  file(CREATE_LINK /usr/include/xbyak ${qwXbyakStage}/include/xbyak SYMBOLIC)
  file(WRITE ${qwXbyakStage}/xbyakConfig.cmake
    "add_library(xbyak::xbyak INTERFACE IMPORTED)\n"
    "set_target_properties(xbyak::xbyak PROPERTIES INTERFACE_INCLUDE_DIRECTORIES \"${qwXbyakStage}/include\")\n")
endif()
set(xbyak_DIR ${qwXbyakStage} CACHE PATH "Xbyak for the Windows build")

# CLI11 (quarrywatch-sim's command line) is header-only too.
qw_stage_header_package(CLI11 CLI)

# Debian ships GoogleTest as sources (package googletest): the tests' build compiles them for Windows once.
set(qwGTestStage ${CMAKE_BINARY_DIR}/mingw-deps/googletest)
if(NOT DEFINED QW_BUILD_TESTS OR QW_BUILD_TESTS)
  if(NOT EXISTS ${qwGTestStage}/lib/cmake/GTest/GTestConfig.cmake AND EXISTS /usr/src/googletest/CMakeLists.txt)
    message(STATUS "Building GoogleTest for Windows into ${qwGTestStage}")
    execute_process(
      COMMAND ${CMAKE_COMMAND} -S /usr/src/googletest -B ${qwGTestStage}-build -G ${CMAKE_GENERATOR}
        -DCMAKE_TOOLCHAIN_FILE=${CMAKE_CURRENT_LIST_FILE} -DQW_MINGW_DEPENDENCY=ON -DCMAKE_BUILD_TYPE=Release
        -DCMAKE_INSTALL_PREFIX=${qwGTestStage}
      COMMAND_ERROR_IS_FATAL ANY OUTPUT_QUIET)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${qwGTestStage}-build --target install -j 2
      COMMAND_ERROR_IS_FATAL ANY OUTPUT_QUIET)
  endif()
  set(GTest_DIR ${qwGTestStage}/lib/cmake/GTest CACHE PATH "GoogleTest for the Windows build")
endif()

# MinHook comes through FetchContent; offline, from the unmodified copy of its release beside the project when there is
# one (the test scripts name it too).
get_filename_component(qwMinHookCopy ${CMAKE_CURRENT_LIST_DIR}/../../shared/deps/minhook-1.3.4 ABSOLUTE)
if(NOT DEFINED FETCHCONTENT_SOURCE_DIR_MINHOOK AND EXISTS ${qwMinHookCopy}/CMakeLists.txt)
  set(FETCHCONTENT_SOURCE_DIR_MINHOOK ${qwMinHookCopy} CACHE PATH "Local copy of MinHook 1.3.4")
endif()

# Wine's first start in a new prefix takes seconds, longer than a test may take to list its tests: start it here.
if(NOT EXISTS ${QW_WINE_PREFIX}/system.reg AND EXISTS /usr/lib/wine/wine64)
  message(STATUS "Creating the Wine prefix ${QW_WINE_PREFIX}")
  # Without Wine Mono and Gecko, which it would offer to download. Output goes to files, not pipes: the services
  # wineboot starts inherit them and live on beside a persistent wineserver, and a pipe would never close.
  execute_process(COMMAND env WINEDLLOVERRIDES=mscoree,mshtml= ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init
    OUTPUT_FILE /dev/null ERROR_FILE /dev/null)
endif()
