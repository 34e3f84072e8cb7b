# The Debian package made by `cpack -G DEB`: everything `cmake --install` puts in place (both
# programs, the menu entry and its icon), below /usr.
set(GLIMMERDEX_PACKAGE_MAINTAINER "Glimmerdex maintainers <maintainers@${GLIMMERDEX_SITE_ADDRESS}>"
    CACHE STRING "The Debian package's maintainer, a name and a mail address")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glimmerdex)
set(CPACK_PACKAGE_VENDOR Glimmerdex)
set(CPACK_PACKAGE_CONTACT "${GLIMMERDEX_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "search a directory tree for text in file names and contents")
# Lines as the package tools show them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Glimmerdex finds the files below a directory whose names or contents hold"
       "a search text, optionally together with a second text, and shows each found"
       "file in a viewer that colours every occurrence. A file mask, match case,"
       "whole words, text and binary files and a size limit narrow the search."
       "The same search runs headless as glimmerdex-cli, which prints the results.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://${GLIMMERDEX_SITE_ADDRESS}")
# Debug information stays in the build tree; the package carries lean programs.
set(CPACK_STRIP_FILES ON)

# The window loads the toolkit's platform plugins and its German translations at run time, so no
# linker tells of them. dpkg-shlibdeps finds the libraries the programs link to, with the versions
# they need; without it the libraries are named here, as Debian 12 calls them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
find_program(GLIMMERDEX_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(GLIMMERDEX_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  string(PREPEND CPACK_DEBIAN_PACKAGE_DEPENDS
         "libqt6widgets6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6dbus6 (>= 6.4), libqt6core6 (>= 6.4), "
         "libstdc++6, libc6, ")
endif()

include(CPack)
