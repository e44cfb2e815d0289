# GCC's "undefined" leaves out float-cast-overflow; a float that does not fit an integer must be caught too.
if(QW_SANITIZE)
  set(QW_SANITIZER_FLAGS -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
      -fno-omit-frame-pointer)
  add_compile_options(${QW_SANITIZER_FLAGS})
  add_link_options(${QW_SANITIZER_FLAGS})
endif()
