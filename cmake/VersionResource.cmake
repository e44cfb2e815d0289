# A Windows version resource for each of the project's Windows builds: product name, file and product version from
# project(... VERSION), a description, the licence words, and QuarrywatchBuild, by which doctor tells the build. The
# MSVC-interface build compiles it with llvm-rc (its toolchain file names it), the hosted build with rc.exe.
if(WIN32)
  enable_language(RC)
endif()

# The licence words every build carries: the project's own, and MinHook's for the code the DLLs hold.
string(CONCAT qwLicence "Copyright (c) 2026 the Quarrywatch developers, under the MIT licence. "
  "Holds MinHook, under its BSD 2-Clause licence (MinHook-LICENSE.txt)")

# build: players-plugin, wine-tests-plugin, simulator-loader or tool; description: what Explorer shows first.
function(qw_version_resource target build description)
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
