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

# build: one of QW_BUILDS; description: what Explorer shows first; VERSION: another version than the project's, for
# tests that need a second version of one build. The target keeps its build and description (QW_BUILD,
# QW_DESCRIPTION), so that qw_dll_of_another_version can give them again.
function(qw_version_resource target build description)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "VERSION" "")
  if(NOT build IN_LIST QW_BUILDS)
    message(FATAL_ERROR "qw_version_resource: ${build} is none of the builds (${QW_BUILDS})")
  endif()
  set(qwVersion ${PROJECT_VERSION})
  if(arg_VERSION)
    set(qwVersion ${arg_VERSION})
  endif()
  if(NOT qwVersion MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
    message(FATAL_ERROR "qw_version_resource: ${qwVersion} is no version of three numbers")
  endif()
  set(qwVersionMajor ${CMAKE_MATCH_1})
  set(qwVersionMinor ${CMAKE_MATCH_2})
  set(qwVersionPatch ${CMAKE_MATCH_3})
  set_target_properties(${target} PROPERTIES QW_BUILD ${build} QW_DESCRIPTION "${description}")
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

# The project's DLL original made again as target, of the same sources with the same settings, under the same file
# name in a folder of its own, whose version resource gives version instead: what another release of it looks like
# (an update unpacked beside an older copy, say). Windows builds only: elsewhere the DLL has no version resource.
function(qw_dll_of_another_version target original version)
  if(NOT WIN32)
    return()
  endif()
  get_target_property(sources ${original} SOURCES)
  get_target_property(sourceDir ${original} SOURCE_DIR)
  set(ownSources "")
  foreach(source ${sources})
    if(source MATCHES "-version\\.rc$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE ${source})
      set(source ${sourceDir}/${source})
    endif()
    list(APPEND ownSources ${source})
  endforeach()
  add_library(${target} SHARED ${ownSources})
  foreach(property LINK_LIBRARIES LINK_OPTIONS LINK_DEPENDS COMPILE_DEFINITIONS COMPILE_OPTIONS INCLUDE_DIRECTORIES
                   PREFIX OUTPUT_NAME CXX_VISIBILITY_PRESET VISIBILITY_INLINES_HIDDEN MSVC_RUNTIME_LIBRARY)
    get_target_property(value ${original} ${property})
    if(NOT value STREQUAL "value-NOTFOUND")
      set_property(TARGET ${target} PROPERTY ${property} "${value}")
    endif()
  endforeach()
  get_target_property(name ${original} OUTPUT_NAME)
  if(NOT name)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${original})
  endif()
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${folder} LIBRARY_OUTPUT_DIRECTORY ${folder}
                                             ARCHIVE_OUTPUT_DIRECTORY ${folder} PDB_OUTPUT_DIRECTORY ${folder})
  get_target_property(build ${original} QW_BUILD)
  get_target_property(description ${original} QW_DESCRIPTION)
  qw_version_resource(${target} ${build} "${description}" VERSION ${version})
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
