# A Windows version resource for each of the project's Windows builds: product name, file and product version from
# project(... VERSION), a description, the licence words, and QuarrywatchBuild, by which doctor tells the build. The
# MSVC-interface build compiles it with llvm-rc (its toolchain file names it), the hosted build with rc.exe.
if(WIN32)
  enable_language(RC)
endif()

# The licence words every build carries: the project's own, and MinHook's for the code the DLLs hold.
string(CONCAT qwLicence "Copyright (c) 2026 the Quarrywatch developers, under the MIT licence. "
  "Holds MinHook, under its BSD 2-Clause licence (MinHook-LICENSE.txt)")

# The project's builds by the name QuarrywatchBuild gives each: the one list, from which the tool's
# doctor/our_build_names.h is written (qw_our_build_names).
set(QW_BUILDS players-plugin wine-tests-plugin simulator-loader tool)

# build: one of QW_BUILDS; description: what Explorer shows first.
function(qw_version_resource target build description)
  if(NOT build IN_LIST QW_BUILDS)
    message(FATAL_ERROR "qw_version_resource: ${build} is none of the builds (${QW_BUILDS})")
  endif()
  if(NOT WIN32)
    return()
  endif()
  get_target_property(type ${target} TYPE)
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  if(type STREQUAL "EXECUTABLE")
    set(qwFileType 0x1)
    set(qwFileName ${name}.exe)
  else()
    set(qwFileType 0x2)
    set(qwFileName ${name}.dll)
  endif()
  set(qwBuild ${build})
  set(qwDescription ${description})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc)
endfunction()

# Writes header, holding for each of QW_BUILDS a constant named after it ("players-plugin": kPlayersPluginBuild).
function(qw_our_build_names header)
  set(constants "")
  foreach(build ${QW_BUILDS})
    string(REPLACE "-" ";" words ${build})
    set(name "k")
    foreach(word ${words})
      string(SUBSTRING ${word} 0 1 first)
      string(SUBSTRING ${word} 1 -1 rest)
      string(TOUPPER ${first} first)
      string(APPEND name ${first}${rest})
    endforeach()
    string(APPEND constants "inline constexpr std::string_view ${name}Build = \"${build}\";\n")
  endforeach()
  file(CONFIGURE OUTPUT ${header} CONTENT "// The project's builds as their version resources name them, written by qw_our_build_names
// (cmake/VersionResource.cmake) from QW_BUILDS.
#pragma once

#include <string_view>

namespace qwtool {

${constants}
}  // namespace qwtool
")
endfunction()
