# What the MSVC-interface build (toolchain cmake/msvc-abi-x86_64.cmake) needs beside its compiler, prepared once per
# build tree when it is configured: import libraries made from the export tables of Wine's builtin DLLs (names only),
# the start-up stand-ins and the static part of the STL's import library compiled by the same toolchain, the
# header-only packages, GoogleTest, and MinHook's copy. The project includes it before it looks for any of them.
include_guard(GLOBAL)

set(QW_WINE_DLLS /usr/lib/x86_64-linux-gnu/wine/x86_64-windows)

# Names that a DLL of Wine exports but Windows' import library does not offer, or that our stand-ins define: left out
# of the import library, or they would clash with the start-up code. A regular expression per DLL.
set(qwNotImported_kernel32 "^(__chkstk|__C_specific_handler|_local_unwind)$")
set(qwNotImported_ucrtbase "^(atexit|_onexit|\\?\\?[23]@.*|\\?\\?_[UV]@.*|.*type_info@@.*)$")
set(qwNotImported_vcruntime140 "${qwNotImported_ucrtbase}")

function(qw_msvc_import_libraries dir)
  file(MAKE_DIRECTORY ${dir})
  foreach(dll ${ARGN})
    set(library ${dir}/${dll}.lib)
    if(EXISTS ${library})
      continue()
    endif()
    execute_process(COMMAND ${QW_LLVM_READOBJ} --coff-exports ${QW_WINE_DLLS}/${dll}.dll
      OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "\n  Name: [^\n]+" names "${listing}")
    list(TRANSFORM names REPLACE "^\n  Name: " "")
    if(DEFINED qwNotImported_${dll})
      list(FILTER names EXCLUDE REGEX "${qwNotImported_${dll}}")
    endif()
    list(JOIN names "\n" exports)
    file(WRITE ${dir}/${dll}.def "LIBRARY ${dll}.dll\nEXPORTS\n${exports}\n")
    execute_process(COMMAND ${QW_LLVM_BIN}/llvm-dlltool -m i386:x86-64 -d ${dir}/${dll}.def -l ${library}
      COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endfunction()

# Compiles sources into one static library when it is missing or older than one of them.
function(qw_msvc_compile_library library flags)
  set(stale FALSE)
  if(NOT EXISTS ${library})
    set(stale TRUE)
  endif()
  foreach(source ${ARGN})
    if(${source} IS_NEWER_THAN ${library})
      set(stale TRUE)
    endif()
  endforeach()
  if(NOT stale)
    return()
  endif()
  get_filename_component(name ${library} NAME_WE)
  set(objectDir ${library}.objects)
  file(REMOVE_RECURSE ${objectDir})
  file(MAKE_DIRECTORY ${objectDir})
  separate_arguments(flagList UNIX_COMMAND "${flags}")
  set(objects)
  foreach(source ${ARGN})
    get_filename_component(stem ${source} NAME_WE)
    set(extra)
    if(DEFINED qwExtraFlags_${stem})
      set(extra ${qwExtraFlags_${stem}})
    endif()
    execute_process(
      COMMAND ${CMAKE_CXX_COMPILER} --target=x86_64-pc-windows-msvc ${flagList} /nologo /std:c++20 /EHsc /GR /MD /O2
        /DNDEBUG ${qwWarningFlags} ${extra} /c /Fo${objectDir}/${stem}.obj -- ${source}
      RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "Building ${name}: ${source} does not compile:\n${output}")
    endif()
    list(APPEND objects ${objectDir}/${stem}.obj)
  endforeach()
  execute_process(COMMAND ${CMAKE_AR} /nologo /out:${library} ${objects} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

function(qw_msvc_static_libraries dir flags)
  file(GLOB standIns ${QW_MSVC_STAND_INS}/src/*.cpp)
  set(qwWarningFlags /W4 /WX)
  qw_msvc_compile_library(${dir}/qw_msvc_stand_ins.lib "${flags}" ${standIns})
  # The sources of msvcp140.dll's import library that hold code (the rest of it is the DLL's names): the ones this
  # project's programs need. filesystem.cpp names Windows API items newer than mingw-w64's headers know by default.
  # Third-party code: compiled as its own build does, its warnings are not ours.
  set(qwWarningFlags /W3)
  set(qwExtraFlags_filesystem /D_WIN32_WINNT=0x0A000002 /FIstl_sources_windows_api.h)
  set(stlSources)
  foreach(source filesystem format locale0_implib nothrow print sharedmutex syserror_import_lib ulocale
                 xcharconv_ryu_tables xcharconv_tables_double xcharconv_tables_float xonce2)
    list(APPEND stlSources ${QW_MSVC_STL}/src/${source}.cpp)
  endforeach()
  qw_msvc_compile_library(${dir}/qw_msvcp_static.lib "${flags}" ${stlSources})
endfunction()

# A header-only Debian package seen through a directory that holds only it: the packages' include directory is
# /usr/include, whose Linux headers must never reach this compiler. The package's CMake files go beside its headers.
function(qw_stage_header_package package headers)
  set(stage ${CMAKE_BINARY_DIR}/msvc-deps/${package})
  if(NOT EXISTS ${stage}/share/cmake/${package} AND EXISTS /usr/share/cmake/${package})
    file(MAKE_DIRECTORY ${stage}/include ${stage}/share/cmake)
    file(CREATE_LINK /usr/include/${headers} ${stage}/include/${headers} SYMBOLIC)
    file(COPY /usr/share/cmake/${package} DESTINATION ${stage}/share/cmake)
  endif()
  set(${package}_DIR ${stage}/share/cmake/${package} CACHE PATH "${package} for the Windows build")
endfunction()

# Xbyak, staged the same way with a package file of its own (Debian's names /usr/include).
function(qw_stage_xbyak)
  set(stage ${CMAKE_BINARY_DIR}/msvc-deps/xbyak)
  if(NOT EXISTS ${stage}/xbyakConfig.cmake AND EXISTS /usr/include/xbyak/xbyak.h)
    file(MAKE_DIRECTORY ${stage}/include)
    file(CREATE_LINK /usr/include/xbyak ${stage}/include/xbyak SYMBOLIC)
    file(WRITE ${stage}/xbyakConfig.cmake
      "add_library(xbyak::xbyak INTERFACE IMPORTED)\n"
      "set_target_properties(xbyak::xbyak PROPERTIES INTERFACE_INCLUDE_DIRECTORIES \"${stage}/include\")\n")
  endif()
  set(xbyak_DIR ${stage} CACHE PATH "Xbyak for the Windows build")
endfunction()

# Debian ships GoogleTest as sources (package googletest): the tests' build compiles them with this toolchain once,
# at C++20 (at C++14 the STL wants unexpected() from the runtime), with Windows' threads rather than mingw-w64's
# pthread.h.
function(qw_build_googletest)
  set(stage ${CMAKE_BINARY_DIR}/msvc-deps/googletest)
  if(NOT EXISTS ${stage}/lib/cmake/GTest/GTestConfig.cmake AND EXISTS /usr/src/googletest/CMakeLists.txt)
    message(STATUS "Building GoogleTest for Windows into ${stage}")
    execute_process(
      COMMAND ${CMAKE_COMMAND} -S /usr/src/googletest -B ${stage}-build -G ${CMAKE_GENERATOR}
        -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DQW_MSVC_ABI_LIBS=${QW_MSVC_ABI_LIBS} -DCMAKE_BUILD_TYPE=Release
        -DCMAKE_INSTALL_PREFIX=${stage} -Dgtest_force_shared_crt=ON -Dgtest_disable_pthreads=ON
        -DCMAKE_CXX_STANDARD=20
      COMMAND_ERROR_IS_FATAL ANY OUTPUT_QUIET)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${stage}-build --target install -j 2
      COMMAND_ERROR_IS_FATAL ANY OUTPUT_QUIET)
  endif()
  set(GTest_DIR ${stage}/lib/cmake/GTest CACHE PATH "GoogleTest for the Windows build")
endfunction()

qw_msvc_import_libraries("${QW_MSVC_ABI_LIBS}" ${QW_MSVC_ABI_DLLS})
qw_msvc_static_libraries("${QW_MSVC_ABI_LIBS}" "${QW_MSVC_ABI_COMPILE_FLAGS}")

# Header-only Debian packages, each seen through a directory that holds only it (see the function).
qw_stage_header_package(nlohmann_json nlohmann)
qw_stage_header_package(CLI11 CLI)
qw_stage_xbyak()

if(QW_BUILD_TESTS)
  qw_build_googletest()
  # The test programs run under Wine: their tests are listed when CTest runs them, not when they are built.
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
endif()

# MinHook from the unmodified copy of its release beside the project when there is one; fetched otherwise.
get_filename_component(qwMinHookCopy ${PROJECT_SOURCE_DIR}/../shared/deps/minhook-1.3.4 ABSOLUTE)
if(NOT DEFINED FETCHCONTENT_SOURCE_DIR_MINHOOK AND EXISTS ${qwMinHookCopy}/CMakeLists.txt)
  set(FETCHCONTENT_SOURCE_DIR_MINHOOK ${qwMinHookCopy} CACHE PATH "Local copy of MinHook 1.3.4")
endif()
