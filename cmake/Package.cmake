# The Debian package: cpack -G DEB (or simply cpack) in the build folder
# writes korrimo_<version>_<architecture>.deb.

# Whoever packages Korrimo for a distribution puts their own name and address
# here: -DKORRIMO_PACKAGE_MAINTAINER="Name <address>".
set(KORRIMO_PACKAGE_MAINTAINER "Korrimo Developers <maintainers@korrimo.org>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korrimo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${KORRIMO_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "resident telephone and address tool for the desktop")
# Lines of at most 80 characters, for terminals.
set(CPACK_PACKAGE_DESCRIPTION
    "Korrimo keeps contacts in 100 groups of 30 slots and shows any three groups\n"
    "side by side. It sits in the tray, comes forward by a click or a function\n"
    "key, dials a contact through a Hayes voice modem and hands e-mail addresses\n"
    "to the desktop's mail program. Administrators share a common data set.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Started, not linked: the launcher's handler and the X11 platform plugin.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${PROJECT_SOURCE_DIR}/packaging/postinst
    ${PROJECT_SOURCE_DIR}/packaging/postrm
    ${PROJECT_SOURCE_DIR}/packaging/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
