# The Debian packages each command needs; sourced by the scripts beside it.
# shellcheck disable=SC2034
build_packages=(g++ cmake ninja-build nlohmann-json3-dev libcli11-dev libxbyak-dev)
# The chat page in a real browser, with a font for the Chinese phrases.
browser_packages=(python3 chromium fonts-wqy-microhei)
# The workflows' schema check (scripts/check-workflows.sh) runs its npm package on Debian's Node.js.
workflow_packages=(nodejs npm)
test_packages=("${build_packages[@]}" "${browser_packages[@]}" "${workflow_packages[@]}" libgtest-dev libgmock-dev
  libbenchmark-dev clang libclang-rt-14-dev llvm)
# The MSVC-interface build: clang-cl (clang-tools-19), lld-link, the llvm tools, mingw-w64's C runtime and Windows
# headers; Wine runs its programs; GoogleTest is built from Debian's sources.
windows_packages=("${test_packages[@]}" clang-19 clang-tools-19 lld-19 llvm-19 mingw-w64-common wine64 googletest)
