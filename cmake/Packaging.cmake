# The Windows zips, made with `cpack` from a Windows build (MSVC, or clang-cl with MSVC's interface); Linux builds have
# nothing to package.
#
# The players' zip, laid out as the game expects below its own folder:
#   nativePC/plugins/Quarrywatch.dll, the sample Quarrywatch.json, the sample phrases QuarrywatchLanguage.<code>.json
#   (English and the project's other translations), each taking effect only once the player renames it
#   QuarrywatchLanguage.json, the project's licence and changelog as Quarrywatch-LICENSE.txt and
#   Quarrywatch-CHANGELOG.txt (named for the project in a folder other plug-ins share, and .txt for a double click to
#   open), and the license of MinHook, whose code the DLL carries, as MinHook-LICENSE.txt.
# The players' release zip is the hosted MSVC build's (cl.exe); the zip of the same layout that the MSVC-interface
# build here makes (clang-cl, cmake/msvc-abi-x86_64.cmake) is named for the tests that check it under Wine.
#
# The tools zip, for players, translators and configuration authors, from a build with the simulator:
# quarrywatch-sim.exe, preview-language.cmd, check-game.cmd, README.txt, LICENSE.txt and CHANGELOG.txt at the top,
# the samples and the demo hunt in examples/, and the simulator's own copy of the plug-in with its stand-in
# loader.dll and MinHook's license in simulator/, where they can never replace a game file.
#
# Both zips list their entries in path order, each with the time of the sources' last commit (cmake/ZipTimes.cmake),
# so the same sources and build give the same zips.
if(NOT WIN32)
  return()
endif()

include(${PROJECT_SOURCE_DIR}/cmake/PlayersZip.cmake)
install(TARGETS Quarrywatch
  RUNTIME DESTINATION ${qwPluginFolder} COMPONENT plugin
  # The import library is of no use to the game.
  ARCHIVE DESTINATION lib COMPONENT development EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/examples/plugins/${qwConfigFileName} ${qwSampleLanguages}
  DESTINATION ${qwPluginFolder} COMPONENT plugin)
include(FetchContent)
FetchContent_GetProperties(minhook)
install(FILES ${minhook_SOURCE_DIR}/LICENSE.txt DESTINATION ${qwPluginFolder} RENAME ${qwMinHookLicenseName}
  COMPONENT plugin)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${qwPluginFolder} RENAME ${qwLicenseName} COMPONENT plugin)
install(FILES ${PROJECT_SOURCE_DIR}/CHANGELOG.md DESTINATION ${qwPluginFolder} RENAME ${qwChangelogName}
  COMPONENT plugin)
set(qwComponents plugin)

if(TARGET quarrywatch-sim)
  set(qwSimulatorFolder simulator)
  install(TARGETS quarrywatch-sim RUNTIME DESTINATION . COMPONENT tools)
  install(TARGETS Quarrywatch loader
    RUNTIME DESTINATION ${qwSimulatorFolder} COMPONENT tools
    ARCHIVE DESTINATION lib COMPONENT development EXCLUDE_FROM_ALL)
  install(FILES ${minhook_SOURCE_DIR}/LICENSE.txt DESTINATION ${qwSimulatorFolder} RENAME MinHook-LICENSE.txt
    COMPONENT tools)
  install(FILES ${PROJECT_SOURCE_DIR}/tool/README.txt ${PROJECT_SOURCE_DIR}/tool/preview-language.cmd
    ${PROJECT_SOURCE_DIR}/tool/check-game.cmd
    DESTINATION . COMPONENT tools)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt COMPONENT tools)
  install(FILES ${PROJECT_SOURCE_DIR}/CHANGELOG.md DESTINATION . RENAME CHANGELOG.txt COMPONENT tools)
  install(FILES ${PROJECT_SOURCE_DIR}/examples/plugins/${qwConfigFileName} ${qwSampleLanguages}
    DESTINATION examples/plugins COMPONENT tools)
  install(FILES
    ${PROJECT_SOURCE_DIR}/examples/scenarios/demo-hunt.json
    ${PROJECT_SOURCE_DIR}/examples/scenarios/README.md
    DESTINATION examples/scenarios COMPONENT tools)
  list(APPEND qwComponents tools)
endif()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Quarrywatch)
set(CPACK_PACKAGE_VENDOR "Quarrywatch developers")
set(CPACK_PACKAGE_FILE_NAME "Quarrywatch-${PROJECT_VERSION}-win64")
# One zip per component, each named here.
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING IGNORE)
set(CPACK_COMPONENTS_ALL ${qwComponents})
if(MSVC AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(CPACK_ARCHIVE_PLUGIN_FILE_NAME "Quarrywatch-${PROJECT_VERSION}-win64")
else()
  set(CPACK_ARCHIVE_PLUGIN_FILE_NAME "Quarrywatch-${PROJECT_VERSION}-win64-wine-tests")
endif()
set(CPACK_ARCHIVE_TOOLS_FILE_NAME "Quarrywatch-tools-${PROJECT_VERSION}-win64")
# The players' zip is unpacked straight into the game's folder, nativePC/ at its top; the tools zip anywhere.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
# Read by cpack as it runs: it sets the entries' time.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/ZipTimes.cmake)
set(CPACK_QW_SOURCE_DIR ${PROJECT_SOURCE_DIR})
include(CPack)
