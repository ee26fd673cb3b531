# The Debian package for Linux players (scripts/package-linux.sh runs CPack with it): both programs,
# the help page, the desktop entry and the icon, as the install rules lay them out under /usr. The
# libraries come from Debian's own packages: dpkg-shlibdeps names those the programs link, and the
# Qt platform plugins, which no program links, are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tiefensang)
set(CPACK_PACKAGE_VENDOR "The Tiefensang authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Random missions for the U-boat simulation Silent Hunter II")
set(CPACK_PACKAGE_DESCRIPTION
    "Tiefensang composes a whole patrol for Silent Hunter II at random: date, time and weather, an\n"
    "operations cell in the North Atlantic, the player's U-boat, enemy groups with their escorts and\n"
    "orders, and a contact report by radio. A desktop program (tiefensang) and a command line\n"
    "(tiefensang-cli) write the game's scenario and message files.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGE_CONTACT "The Tiefensang authors <maintainers@users.noreply.c-seed-628d33e4.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # tiefensang_VERSION_amd64.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "wine")
# A Debian package names its licence in /usr/share/doc/PACKAGE/copyright.
include(GNUInstallDirs)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tiefensang RENAME copyright)
include(CPack)
