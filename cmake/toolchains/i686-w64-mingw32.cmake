# Cross-compiles for Windows with mingw-w64 (Debian: g++-mingw-w64-i686).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(RowmirrorTriplet i686-w64-mingw32)
set(CMAKE_C_COMPILER ${RowmirrorTriplet}-gcc)
set(CMAKE_CXX_COMPILER ${RowmirrorTriplet}-g++)
set(CMAKE_RC_COMPILER ${RowmirrorTriplet}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${RowmirrorTriplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
