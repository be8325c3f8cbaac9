# The Debian package, built by `cpack` in the build folder.  Its dependencies
# are those of the linked libraries (dpkg-shlibdeps), the window system's
# platform plugins, and the fonts the screens and the report sheets are drawn
# in.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvan)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Korvan engineering team")
set(CPACK_PACKAGE_CONTACT "${KORVAN_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "design and analysis of packed air saturators for DAF")
set(CPACK_PACKAGE_DESCRIPTION
  "Korvan is a desktop program for water-treatment engineers who design new,
and analyse existing, packed air saturators for dissolved air flotation
(DAF). It is a wizard of screens that computes the solubility of oxygen,
nitrogen and air, the saturator efficiency (assumed, predicted with the
Onda correlations for packed beds, or determined from measurements) and the
excess air supplied, or three design cases side by side, and prints a
one-page A4 report of the run.")
# Where the program was built to find its help file is where the package puts it.
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-wine, fonts-liberation2")
# Files owned by root whatever user builds the package.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
