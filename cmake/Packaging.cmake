# The Debian package of the program: `cpack -G DEB` in a Release build
# folder (scripts/release.sh does it, with the flags of a release). The
# package takes its version from project() and its dependencies from the
# libraries the program links (dpkg-shlibdeps).
include(GNUInstallDirs)

set(ROWMIRROR_MAINTAINER "rowmirror maintainers <maintainers@users.noreply.c-seed-1eeb5789.example>"
    CACHE STRING "Name and address of the package's maintainer, as Debian writes them")
# Software centres know the program by its AppStream id, which must never
# change once it is published, and show the screenshot from the home page.
set(ROWMIRROR_HOMEPAGE "https://rowmirror.c-seed-1eeb5789.example/"
    CACHE STRING "The program's home page, ending in /; the desktop metadata's screenshot is screenshot.png there")
set(ROWMIRROR_APP_ID "example.c_seed_1eeb5789.rowmirror"
    CACHE STRING "The program's AppStream id, its home page's host reversed")

# Debian wants a changelog with every package and a manual page with every
# program, both compressed without a name or time in the gzip header.
# string(TIMESTAMP) takes SOURCE_DATE_EPOCH when it is set, so the date in
# the changelog is the last commit's in a release.
string(TIMESTAMP ReleaseDate "%a, %d %b %Y %H:%M:%S +0000" UTC)
string(TIMESTAMP ReleaseDay "%Y-%m-%d" UTC)
set(DocDir ${CMAKE_BINARY_DIR}/doc)
configure_file(${PROJECT_SOURCE_DIR}/res/changelog.in ${DocDir}/changelog @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/res/rowmirror.1.in ${DocDir}/rowmirror.1 @ONLY)
foreach(Doc IN ITEMS changelog rowmirror.1)
    add_custom_command(
        OUTPUT ${DocDir}/${Doc}.gz
        COMMAND sh -c "gzip -9n -c '${DocDir}/${Doc}' > '${DocDir}/${Doc}.gz'"
        DEPENDS ${DocDir}/${Doc}
        VERBATIM)
    list(APPEND CompressedDocs ${DocDir}/${Doc}.gz)
endforeach()
add_custom_target(package_docs ALL DEPENDS ${CompressedDocs})

install(FILES ${DocDir}/rowmirror.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${DocDir}/changelog.gz ${ROWMIRROR_COPYRIGHT} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The entry of software centres, with the release's version and date.
configure_file(${PROJECT_SOURCE_DIR}/res/rowmirror.metainfo.xml.in
    ${CMAKE_BINARY_DIR}/res/${ROWMIRROR_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/res/${ROWMIRROR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${ROWMIRROR_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_OBJCOPY ${CMAKE_OBJCOPY})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/PackageStrip.cmake)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# name_version_arch.deb, as Debian names its packages.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ROWMIRROR_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Without a font the window shows its boxes but none of their text; without
# Qt's translations its menus and buttons are in English in every language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "4x4 table of numbers and its row-by-row mirror
A one-window desktop program with a button and two text boxes. A click on
the button lists a fixed 4x4 table of integers in the left box, one number
per line, and its mirror in the right box: each row's values reversed, the
rows in place.")
include(CPack)
