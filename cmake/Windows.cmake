# The Windows build, cross-compiled with mingw-w64 (see cmake/toolchains/).
# The form compiler and the icon painter run on the build machine, so they
# come from a host build of this tree: ROWMIRROR_HOST_TOOLS is its build folder.
set(ROWMIRROR_HOST_TOOLS "" CACHE PATH "Build folder of a host build that holds formconv and makeicon")
if(NOT ROWMIRROR_HOST_TOOLS)
    message(FATAL_ERROR "Set ROWMIRROR_HOST_TOOLS to a host build folder with formconv and makeicon "
                        "(scripts/build-windows.sh does)")
endif()
foreach(Tool IN ITEMS formconv makeicon)
    find_program(ROWMIRROR_HOST_${Tool} ${Tool} PATHS ${ROWMIRROR_HOST_TOOLS}/tools/${Tool} NO_DEFAULT_PATH REQUIRED)
    add_executable(${Tool} IMPORTED GLOBAL)
    set_target_properties(${Tool} PROPERTIES IMPORTED_LOCATION ${ROWMIRROR_HOST_${Tool}})
endforeach()

enable_language(RC)
# Only system DLLs are imported: the C and C++ runtimes go into the executable.
add_link_options(-static -static-libgcc -static-libstdc++)
# No link time in the PE header, so that the same sources link to the same
# bytes. The optimised programs are stripped as they are linked: the release
# ships the very bytes that the tests ran (a later strip would stamp a time).
add_link_options(-Wl,--no-insert-timestamp "$<$<CONFIG:MinSizeRel,Release>:-s>")
# The Win32 API in its UTF-16 form, and <windows.h> without min/max macros.
add_compile_definitions(UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN)

add_subdirectory(src/platform/win32)
add_subdirectory(res)
add_subdirectory(src/app)
# Which objects the link took, and who refers to each symbol (--cref): the
# PE checks read there that the program's own code calls the stack
# protector, which no stripped executable shows.
target_link_options(rowmirror PRIVATE "LINKER:-Map=${CMAKE_BINARY_DIR}/rowmirror.map" LINKER:--cref)
# The Lines benchmark on this backend; bench/run-windows-benchmarks.sh runs it under Wine.
add_executable(lines_cost bench/LinesCost.cpp)
target_link_libraries(lines_cost PRIVATE platform_win32)
set_target_properties(lines_cost PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
# Test programs that the Windows test stage runs under Wine.
add_subdirectory(tests/e2e/tabstop)
if(ROWMIRROR_TESTS)
    add_subdirectory(tests/e2e/seam)
    add_subdirectory(tests/e2e/wine)
endif()
