# The Debian package of the three programs, made by `cpack -G DEB` in a
# build folder (scripts/package). Its library dependencies are found by
# dpkg-shlibdeps from the programs themselves.
set(TARVOK_MAINTAINER "The tarvok authors <maintainers@tarvok.invalid>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvok)
set(CPACK_PACKAGE_VENDOR "The tarvok authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TARVOK_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fault reports load the unwinder by name and walk the frame pointers
# without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libunwind8")
# A word list to make the first filter from.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "wamerican | wordlist")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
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

include(CPack)
