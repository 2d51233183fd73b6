# Cross toolchain of the win32 preset: i686 mingw-w64, posix-thread variant.
include("${CMAKE_CURRENT_LIST_DIR}/mingw-i686-deps.cmake")
# Test programs run under Wine in the project's own prefix.
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../tools/wine-exec")
