# The Debian package, nuvra_<version>_<arch>.deb, made by `cpack -G DEB` in a
# build folder (scripts/package.sh): exactly what `cmake --install` puts under
# /usr, the programs stripped, with the dependencies dpkg-shlibdeps reads off the
# binaries. The changelog and the copyright come from packaging/deb/.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nuvra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${NUVRA_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reader for graphical hypertext books")
# The lines after the summary.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Nuvra shows books made of pages drawn over shared backgrounds, with
rectangles, ovals, pictures, marked hot words and scripts, one page at a
time in a fixed 640 x 480, 16-colour layout. Readers move through a book
with the mouse, the keyboard, the menus and the buttons, while the book's
scripts answer with messages, questions, timers, sounds and jumps.
.
The package also holds nuvrabook, which packs, checks, renders and plays
books, and a demo book.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/NuvraPackageStrip.cmake)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
