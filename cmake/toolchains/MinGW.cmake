# What both Windows toolchains share: cross-compiling with mingw-w64 for the
# target triplet RowmirrorTriplet, which the including file sets.
set(CMAKE_SYSTEM_NAME Windows)
string(REGEX REPLACE "-.*" "" CMAKE_SYSTEM_PROCESSOR ${RowmirrorTriplet})

set(CMAKE_C_COMPILER ${RowmirrorTriplet}-gcc)
set(CMAKE_CXX_COMPILER ${RowmirrorTriplet}-g++)
set(CMAKE_RC_COMPILER ${RowmirrorTriplet}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${RowmirrorTriplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
