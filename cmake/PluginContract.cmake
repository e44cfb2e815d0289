# The plug-ins folder and the plug-in's file names, read from the plug-in's contract
# (src/names_and_phrases/plugin_contract.h) so that packaging puts the files where the plug-in looks for them:
# qwPluginFolder (nativePC/plugins), qwPluginFileName, qwConfigFileName, qwLanguageFileName.
set(qwContract ${PROJECT_SOURCE_DIR}/src/names_and_phrases/plugin_contract.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${qwContract})
foreach(qwFact PluginsFolder:qwPluginFolder PluginFileName:qwPluginFileName ConfigFileName:qwConfigFileName
               LanguageFileName:qwLanguageFileName)
  string(REPLACE ":" ";" qwFact ${qwFact})
  list(GET qwFact 0 qwConstant)
  list(GET qwFact 1 qwVariable)
  file(STRINGS ${qwContract} qwLine REGEX "k${qwConstant} = \"[^\"]*\"")
  if(NOT qwLine MATCHES "k${qwConstant} = \"([^\"]*)\"")
    message(FATAL_ERROR "${qwContract} no longer holds k${qwConstant} as one text in quotes")
  endif()
  set(${qwVariable} ${CMAKE_MATCH_1})
endforeach()
