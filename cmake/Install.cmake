# Installing the game as a Linux desktop program, and its Debian package.
#
#   cmake --install build/release --prefix ~/.local      for one player
#   cmake --install build/release --prefix /usr/local    for every user of the machine
#   cd build/release && cpack -G DEB                      haulbay_VERSION_ARCH.deb, under /usr
#
# The program finds its assets in share/haulbay beside its own bin folder, so an installed tree
# can be moved as a whole; it never looks for the source folder.
include(GNUInstallDirs)

set(HAULBAY_APP_ID org.example.haulbay)  # the desktop entry's and the AppStream component's name

file(RELATIVE_PATH HAULBAY_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/haulbay)
target_compile_definitions(haulbay_app PRIVATE HAULBAY_DATA_FROM_BIN="${HAULBAY_DATA_FROM_BIN}")

# The program in the build tree finds the source assets through this link beside it; an
# installed program has share/haulbay and no such link.
if(NOT CMAKE_BINARY_DIR STREQUAL CMAKE_SOURCE_DIR)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/assets SYMBOLIC)
endif()

install(TARGETS haulbay RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/haulbay)
install(FILES dist/${HAULBAY_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES dist/${HAULBAY_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY dist/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
        FILES_MATCHING PATTERN "haulbay.png" PATTERN "haulbay.svg")
install(FILES dist/haulbay.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The Debian package: everything under /usr, its library dependencies read from the program by
# dpkg-shlibdeps (the runtime packages). What is only opened at run time is named by hand: the
# font, and OpenGL and EGL with Mesa's drivers, which libepoxy and SDL load themselves.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME haulbay)
set(CPACK_PACKAGE_VENDOR "The Haulbay developers")
set(CPACK_PACKAGE_CONTACT "The Haulbay developers <developers@haulbay.example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://haulbay.example.org/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D truck-and-bus parking game")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Back onto a trailer, couple it, tow it without shaking the cargo off and park"
    "truck and trailer in a marked bay; stop buses at their stops and let the"
    "passengers walk on and off. Every level runs against a countdown and pays cash"
    "for further coaches.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libegl1, libgl1, libgl1-mesa-dri")
include(CPack)
