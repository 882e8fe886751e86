# The Debian packages, made by `cpack -G DEB` in a build folder
# (scripts/package): tarvok, with the three programs, and libpam-tarvok, with
# the PAM module, which a server can have without the desktop's libraries.
# Each install() rule names its package's component (tarvok by default,
# pam). Their library dependencies are found by dpkg-shlibdeps from the
# programs and the module themselves.
set(TARVOK_MAINTAINER "The tarvok authors <maintainers@tarvok.invalid>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvok)
set(CPACK_PACKAGE_VENDOR "The tarvok authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL tarvok pam)
set(CPACK_DEBIAN_TARVOK_PACKAGE_NAME tarvok)
set(CPACK_DEBIAN_PAM_PACKAGE_NAME libpam-tarvok)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TARVOK_MAINTAINER}")
set(CPACK_DEBIAN_TARVOK_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PAM_PACKAGE_SECTION admin)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fault reports load the unwinder by name and walk the frame pointers
# without it. Qt's Wayland plugin lets the window run natively in a Wayland
# session; without it Qt falls back to X11 through XWayland. Qt's own
# translations, so that the standard dialogs speak the window's language.
# libcurl is loaded at run time, only for a filter named by a URL, so
# dpkg-shlibdeps does not see it.
set(CPACK_DEBIAN_TARVOK_PACKAGE_RECOMMENDS "libunwind8, qt6-wayland, qt6-translations-l10n, libcurl4")
set(CPACK_DEBIAN_PAM_PACKAGE_RECOMMENDS "libcurl4")
# A word list to make the first filter from.
set(CPACK_DEBIAN_TARVOK_PACKAGE_SUGGESTS "wamerican | wordlist")
set(CPACK_COMPONENT_TARVOK_DESCRIPTION
    "password generator with a filter of forbidden words
tarvok makes pronounceable passwords, built from syllables that can be
spoken, or passwords of random characters from chosen symbol sets. Each
password can be screened against a Bloom filter made from a dictionary of
forbidden words, and its strength is rated in bits.
.
The package holds three programs: tarvok, the desktop program (Qt 6), which
shows, exports and prints the passwords; tarvok-cli, the same generator for
the command line and scripts; and mossel, which creates, fills, checks and
describes the filter files.")

# The module's filters are made by mossel, here or on another machine.
set(CPACK_DEBIAN_PAM_PACKAGE_SUGGESTS "tarvok")
set(CPACK_COMPONENT_PAM_DESCRIPTION
    "PAM module that refuses breached and weak passwords
pam_tarvok screens a new password, when a user sets one through passwd or
in a change forced at login, against filter files of breached or common
passwords, and can refuse passwords whose estimated strength is too low. It
is stacked before pam_unix in the password stack, such as Debian's
common-password.
.
The filter files are made by mossel, from the package tarvok.")

# Debian's copyright file of the package, with the notices of the data
# the programs carry.
include(GNUInstallDirs)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(CPack)
