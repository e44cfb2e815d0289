# The Debian packages each command needs; sourced by the scripts beside it.
# shellcheck disable=SC2034
build_packages=(g++ cmake ninja-build nlohmann-json3-dev libcli11-dev libxbyak-dev)
# The chat page in a real browser, with a font for the Chinese phrases.
browser_packages=(python3 chromium fonts-wqy-microhei)
# The workflows' schema check (scripts/check-workflows.sh) runs its npm package on Debian's Node.js.
workflow_packages=(nodejs npm)
test_packages=("${build_packages[@]}" "${browser_packages[@]}" "${workflow_packages[@]}" libgtest-dev libgmock-dev
  libbenchmark-dev clang libclang-rt-14-dev llvm)
windows_packages=("${test_packages[@]}" g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 googletest)
