# rowmirror_add_resources(<target> SCRIPT <script> [SEARCH_DIRS <dirs>...] [DEPENDS <files or targets>...])
#
# Packs the files that SCRIPT lists into <target>. A quoted file is looked up
# next to the script first, then in SEARCH_DIRS in order. DEPENDS names what
# produces files that are generated during the build, so that it runs first;
# changes to the script and to every file it pulls in are tracked by themselves.
function(rowmirror_add_resources Target)
    cmake_parse_arguments(PARSE_ARGV 1 Arg "" "SCRIPT" "SEARCH_DIRS;DEPENDS")
    if(NOT Arg_SCRIPT)
        message(FATAL_ERROR "rowmirror_add_resources(${Target}): SCRIPT is required")
    endif()
    if(Arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "rowmirror_add_resources(${Target}): unexpected ${Arg_UNPARSED_ARGUMENTS}")
    endif()

    cmake_path(ABSOLUTE_PATH Arg_SCRIPT BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE OUTPUT_VARIABLE Script)
    set(SearchArgs)
    foreach(Dir IN LISTS Arg_SEARCH_DIRS)
        cmake_path(ABSOLUTE_PATH Dir BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
        list(APPEND SearchArgs -I ${Dir})
    endforeach()

    set(Output ${CMAKE_CURRENT_BINARY_DIR}/${Target}_resources.cpp)
    add_custom_command(
        OUTPUT ${Output}
        COMMAND respack ${Script} ${Output} ${SearchArgs} --depfile ${Output}.d
        DEPENDS respack ${Script} ${Arg_DEPENDS}
        DEPFILE ${Output}.d
        COMMENT "Packing resources for ${Target}"
        VERBATIM
    )
    target_sources(${Target} PRIVATE ${Output})
    target_link_libraries(${Target} PRIVATE linked_resources)
endfunction()
