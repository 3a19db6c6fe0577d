# The 64-bit Windows program (Debian: g++-mingw-w64-x86-64).
set(RowmirrorTriplet x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/MinGW.cmake)
