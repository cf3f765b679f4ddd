# SPDX-License-Identifier: GPL-3.0-or-later
# `cpack` in the build folder: a Debian package of everything `cmake --install`
# puts in place. The library dependencies come from dpkg-shlibdeps; Qt's
# platform plugins are a package of their own that no binary links to.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zil-punktla)
set(CPACK_PACKAGE_VENDOR "zil_punktla")
set(CPACK_PACKAGE_CONTACT "zil_punktla maintainers <maintainers@zilpunktla.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "draw small black-and-white cell pictures with the mouse")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "zil_punktla draws small black-and-white cell pictures by hand on a grid of\n"
       "164 x 164 cells and keeps them in its own .zil files; it also reads the\n"
       "older .mok, .vup, .tib and .qel pictures and imports BMP, PNG, JPEG, GIF\n"
       "and Netpbm images. The\n"
       "package holds the window, zil_convert for whole picture archives and the\n"
       "thumbnailer that shows the pictures in file managers.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY zil_punktla)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The first packaging of this version: 1.0.0-1, with a Debian changelog.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(ZIL_WITH_QT)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
  # The German texts of the standard dialogs.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
endif()
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "shared-mime-info, desktop-file-utils")
include(CPack)
