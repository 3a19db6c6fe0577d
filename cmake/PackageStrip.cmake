# Run by CPack on the package's files before it packs them: what strip
# leaves of the compiler's name and version (.comment) goes too, as
# Debian's own packaging removes it.
file(GLOB_RECURSE Programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*")
foreach(Program IN LISTS Programs)
    execute_process(COMMAND "${CPACK_OBJCOPY}" --remove-section=.comment "${Program}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
