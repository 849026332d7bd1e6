# The Debian package of what cmake/Install.cmake installs (tools/package makes it). Its
# dependencies are worked out from the shared libraries the program links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${MENDORA_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "${MENDORA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MENDORA_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
if(MENDORA_KID_SAFE)
  set(synopsis "tailoring game for young children, kid-safe edition")
  set(gate "In this kid-safe edition every way out of the game first asks a grown-up
a sum at the parental gate.")
else()
  set(synopsis "tailoring game for young children")
  set(gate "Sharing the photo first asks a grown-up a sum at the parental gate; the
kid-safe edition (mendora-kidsafe) puts every way out of the game behind it.")
endif()
# The first line is the synopsis, the rest the extended description (CPack indents it and marks
# the empty line between paragraphs).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${synopsis}
The child picks a character and makes a shirt and a pair of trousers station
by station: chooses a cloth, irons it, traces the pattern with chalk, cuts the
pieces out and sews them; then dresses the character up and takes a photo.

The game carries ads for its maker's other games.
${gate}")
# CPack must not build everything first: tools/package builds what is installed (`installable`).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)
