# One set of warnings for every target of ours; third-party headers come in as system headers.
# MSVC: the options go to C and C++ sources only (never to a resource or assembler source). Headers included with
# angle brackets are third-party (ours use quotes) and are read at warning level 0; warnings the back end raises
# (C47xx) ignore that and stay errors.
function(qw_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE
      "$<$<COMPILE_LANGUAGE:C,CXX>:/W4;/utf-8;/external:anglebrackets;/external:W0>"
      "$<$<COMPILE_LANGUAGE:CXX>:/permissive->"
      "$<$<AND:$<COMPILE_LANGUAGE:C,CXX>,$<BOOL:${QW_WERROR}>>:/WX>")
    # clang-cl (the msvc-abi build) also takes the GNU builds' stricter C++ warnings, for the Windows-only sources.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      target_compile_options(${target} PRIVATE
        $<$<COMPILE_LANGUAGE:CXX>:-Wshadow -Wdouble-promotion -Wconversion -Wnon-virtual-dtor -Wold-style-cast>)
    endif()
  else()
    target_compile_options(${target} PRIVATE
      $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wpedantic -Wshadow -Wdouble-promotion
        -Wconversion -Wnon-virtual-dtor -Wold-style-cast>
      $<$<BOOL:${QW_WERROR}>:-Werror>)
  endif()
endfunction()
