# Windows names for the MinGW build's libraries: loader.dll and Quarrywatch.dll, as the game has them, not lib*.dll.
# Read after CMake's own MinGW rules, which would add the prefix.
set(CMAKE_SHARED_LIBRARY_PREFIX "")
set(CMAKE_SHARED_MODULE_PREFIX "")
