# What the players' zip puts into the game's nativePC/plugins: the plug-in's DLL, the sample Quarrywatch.json, the
# sample phrases QuarrywatchLanguage.<code>.json, the project's licence and changelog, and the license of MinHook,
# whose code the DLL carries. The packaging installs these, and doctor moves the same names
# (tool/doctor/players_zip_files.cpp.in).
include(${PROJECT_SOURCE_DIR}/cmake/PluginContract.cmake)
# The samples are named as the language file with the language's code before its extension.
string(REGEX REPLACE "\\.json$" ".*.json" qwSampleLanguagePattern ${qwLanguageFileName})
file(GLOB qwSampleLanguages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/plugins/${qwSampleLanguagePattern})
set(qwMinHookLicenseName MinHook-LICENSE.txt)
set(qwLicenseName Quarrywatch-LICENSE.txt)
set(qwChangelogName Quarrywatch-CHANGELOG.txt)
set(qwPlayersZipFiles ${qwPluginFileName} ${qwConfigFileName})
foreach(language IN LISTS qwSampleLanguages)
  get_filename_component(name ${language} NAME)
  list(APPEND qwPlayersZipFiles ${name})
endforeach()
list(APPEND qwPlayersZipFiles ${qwMinHookLicenseName} ${qwLicenseName} ${qwChangelogName})
