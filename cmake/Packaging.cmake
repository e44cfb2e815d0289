# The release zip for players, laid out as the game expects below its own folder:
#   nativePC/plugins/Quarrywatch.dll, the sample Quarrywatch.json, and the English phrases as
#   QuarrywatchLanguage.en.json, which take effect only once the player renames the file QuarrywatchLanguage.json,
#   and the license of MinHook, whose code the DLL carries, as MinHook-LICENSE.txt.
# Made from a Windows build (MinGW or MSVC) with `cpack`; Linux builds have nothing to package.
if(NOT WIN32)
  return()
endif()

set(qwPluginFolder nativePC/plugins)
install(TARGETS Quarrywatch
  RUNTIME DESTINATION ${qwPluginFolder} COMPONENT plugin
  # The import library is of no use to the game.
  ARCHIVE DESTINATION lib COMPONENT development EXCLUDE_FROM_ALL)
install(FILES
  ${PROJECT_SOURCE_DIR}/examples/plugins/Quarrywatch.json
  ${PROJECT_SOURCE_DIR}/examples/plugins/QuarrywatchLanguage.en.json
  DESTINATION ${qwPluginFolder} COMPONENT plugin)
include(FetchContent)
FetchContent_GetProperties(minhook)
install(FILES ${minhook_SOURCE_DIR}/LICENSE.txt DESTINATION ${qwPluginFolder} RENAME MinHook-LICENSE.txt COMPONENT plugin)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Quarrywatch)
set(CPACK_PACKAGE_VENDOR "Quarrywatch developers")
set(CPACK_PACKAGE_FILE_NAME "Quarrywatch-${PROJECT_VERSION}-win64")
# Unpacked straight into the game's folder: nativePC/ sits at the top of the zip.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
# Only what the game reads, whatever else a build installs.
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL plugin)
set(CPACK_STRIP_FILES ON)
include(CPack)
