# Installing the game as a Linux desktop program.
#
# The program finds its assets in share/haulbay beside its own bin folder, so an installed tree
# can be moved as a whole; it never looks for the source folder.
include(GNUInstallDirs)

file(RELATIVE_PATH HAULBAY_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/haulbay)
target_compile_definitions(haulbay_app PRIVATE HAULBAY_DATA_FROM_BIN="${HAULBAY_DATA_FROM_BIN}")

# The program in the build tree finds the source assets through this link beside it; an
# installed program has share/haulbay and no such link.
if(NOT CMAKE_BINARY_DIR STREQUAL CMAKE_SOURCE_DIR)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/assets SYMBOLIC)
endif()

