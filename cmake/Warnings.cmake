# One set of warnings for every target of ours; third-party headers come in as system headers.
function(qw_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /utf-8 $<$<BOOL:${QW_WERROR}>:/WX>)
  else()
    target_compile_options(${target} PRIVATE
      $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wpedantic -Wshadow -Wdouble-promotion
        -Wconversion -Wnon-virtual-dtor -Wold-style-cast>
      $<$<BOOL:${QW_WERROR}>:-Werror>)
  endif()
endfunction()
