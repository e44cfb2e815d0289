# MinHook 1.3.4, the hook engine of every Windows build (cl.exe and clang-cl alike), built by its own CMake project as
# a static library (target `minhook`). Fetched from its public repository, pinned to the commit of tag v1.3.4; offline,
# FETCHCONTENT_SOURCE_DIR_MINHOOK names an unmodified copy of that release, which is built out of source. Its headers
# are system headers to our targets, so our warning levels never apply to them.
include_guard(GLOBAL)
include(FetchContent)

FetchContent_Declare(minhook
  GIT_REPOSITORY https://github.com/TsudaKageyu/minhook.git
  GIT_TAG c3fcafdc10146beb5919319d0683e44e3c30d537  # v1.3.4
  SYSTEM
)
FetchContent_MakeAvailable(minhook)
