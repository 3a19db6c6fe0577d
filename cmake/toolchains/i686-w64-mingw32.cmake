# The 32-bit Windows program (Debian: g++-mingw-w64-i686).
set(RowmirrorTriplet i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/MinGW.cmake)
