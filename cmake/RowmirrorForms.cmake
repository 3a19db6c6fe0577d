# rowmirror_compile_form(TARGET SOURCE OUTPUT): TARGET compiles the form text
# SOURCE to the binary OUTPUT. formconv checks the form against the form
# classes on the way, so a mistake in it fails the build.
function(rowmirror_compile_form Target Source Output)
    get_filename_component(Name ${Source} NAME)
    add_custom_command(
        OUTPUT ${Output}
        COMMAND formconv text-to-binary ${Source} ${Output}
        DEPENDS formconv ${Source}
        COMMENT "Compiling the form definition ${Name}"
        VERBATIM)
    add_custom_target(${Target} DEPENDS ${Output})
endfunction()
