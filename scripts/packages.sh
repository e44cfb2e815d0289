# The Debian packages each command needs; sourced by the scripts beside it.
# shellcheck disable=SC2034
build_packages=(g++ cmake ninja-build nlohmann-json3-dev)
test_packages=("${build_packages[@]}" libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev)
windows_packages=("${test_packages[@]}" g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 googletest)
