# The licence is named once, in .reuse/dep5 (the REUSE tool's file, in
# Debian's machine-readable copyright format), and its text is LICENSES/ID.txt.
# From them the build takes ROWMIRROR_LICENSE, the SPDX expression that the
# desktop metadata states, and writes the Debian package's copyright file and
# the Windows programs' LICENSE.txt.
set(Dep5 ${PROJECT_SOURCE_DIR}/.reuse/dep5)
file(READ ${Dep5} Dep5Text)
string(REGEX MATCHALL "\nLicense: [^\n]+" LicenseLines "\n${Dep5Text}")
set(LicenseIds)
foreach(Line IN LISTS LicenseLines)
    string(REGEX REPLACE "^\nLicense: " "" Id "${Line}")
    list(APPEND LicenseIds "${Id}")
endforeach()
list(REMOVE_DUPLICATES LicenseIds)
if(NOT LicenseIds)
    message(FATAL_ERROR "${Dep5} names no licence")
endif()
list(JOIN LicenseIds " AND " ROWMIRROR_LICENSE)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${Dep5})

# Debian wants the full text of every licence that is not in
# /usr/share/common-licenses, each in a paragraph of its own: lines indented
# by one space, empty lines as " .".
set(ROWMIRROR_COPYRIGHT ${CMAKE_BINARY_DIR}/doc/copyright)
string(STRIP "${Dep5Text}" Copyright)
foreach(Id IN LISTS LicenseIds)
    set(Text ${PROJECT_SOURCE_DIR}/LICENSES/${Id}.txt)
    if(NOT EXISTS ${Text})
        message(FATAL_ERROR "${Dep5} names the licence ${Id}, but LICENSES/${Id}.txt is missing")
    endif()
    file(READ ${Text} LicenseText)
    string(STRIP "${LicenseText}" LicenseText)
    string(REGEX REPLACE "\n\n" "\n.\n" LicenseText "${LicenseText}")
    string(REGEX REPLACE "\n\n" "\n.\n" LicenseText "${LicenseText}")
    string(REPLACE "\n" "\n " LicenseText "${LicenseText}")
    string(APPEND Copyright "\n\nLicense: ${Id}\n ${LicenseText}")
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${Text})
endforeach()
file(WRITE ${ROWMIRROR_COPYRIGHT} "${Copyright}\n")
