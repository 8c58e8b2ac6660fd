# What a Linux desktop and a distribution expect beside the executable: the desktop entry,
# the AppStream metainfo, the hicolor icons, the manual page and the HTML manual; and CPack
# set up to build the Debian package from the same install rules.
# A Debian build is configured with -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games.

set(SPINDREL_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/resources/desktop)
set(SPINDREL_APP_ID io.github.spindrel.spindrel)
set(SPINDREL_PACKAGE_VERSION ${PROJECT_VERSION})
# The game's one address on the web, for a packager to give where the game has one
# (ending in "/"): the metainfo's home page, its screenshots and release notes are found
# there. Left empty, nothing names an address the game does not have.
# Trees configured when the stand-in addresses were the defaults still hold them in the cache.
foreach(setting SPINDREL_HOMEPAGE SPINDREL_BUGTRACKER SPINDREL_PACKAGE_MAINTAINER)
  if("${${setting}}" MATCHES "example\\.org")
    unset(${setting} CACHE)
  endif()
endforeach()
set(SPINDREL_HOMEPAGE "" CACHE STRING "The game's home page, ending in /; empty for none")
if(SPINDREL_HOMEPAGE AND NOT SPINDREL_HOMEPAGE MATCHES "^https://.*/$")
  message(FATAL_ERROR "SPINDREL_HOMEPAGE must be an https:// address ending in /")
endif()

# Desktop entry. Exec and TryExec get the executable's full path at install time (the
# prefix given to `cmake --install` wins over the configured one), so the menu starts the
# game from /usr/games or any other prefix, whether or not that folder is on PATH.
set(desktop_code [[
  set(bindir "@CMAKE_INSTALL_BINDIR@")
  if(NOT IS_ABSOLUTE "${bindir}")
    set(bindir "${CMAKE_INSTALL_PREFIX}/${bindir}")
  endif()
  set(exe "${bindir}/spindrel")
  set(command "${exe}")
  if(command MATCHES " ")
    set(command "\"${command}\"")
  endif()
  file(READ "@SPINDREL_DESKTOP_DIR@/spindrel.desktop" entry)
  string(REGEX REPLACE "\nExec=[^\n]*" "\nExec=${command}" entry "${entry}")
  string(REGEX REPLACE "\nTryExec=[^\n]*" "\nTryExec=${exe}" entry "${entry}")
  string(REGEX REPLACE "\nIcon=[^\n]*" "\nIcon=@SPINDREL_APP_ID@" entry "${entry}")
  file(WRITE "@CMAKE_BINARY_DIR@/desktop/@SPINDREL_APP_ID@.desktop" "${entry}")
]])
string(CONFIGURE "${desktop_code}" desktop_code @ONLY)
install(CODE "${desktop_code}")
install(FILES ${CMAKE_BINARY_DIR}/desktop/${SPINDREL_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The metainfo's releases come from CHANGELOG.md's "## [version] - date" headings.
file(STRINGS ${CMAKE_SOURCE_DIR}/CHANGELOG.md changelog_headings
  REGEX "^## \\[[0-9][0-9.]*\\] - [0-9-]+$")
set(SPINDREL_RELEASES "")
foreach(heading ${changelog_headings})
  string(REGEX REPLACE "^## \\[([0-9.]+)\\] - ([0-9-]+)$" "\\1;\\2" release "${heading}")
  list(GET release 0 version)
  list(GET release 1 date)
  if(SPINDREL_HOMEPAGE)
    string(APPEND SPINDREL_RELEASES
      "    <release version=\"${version}\" date=\"${date}\">\n"
      "      <url type=\"details\">${SPINDREL_HOMEPAGE}changelog#${version}</url>\n"
      "    </release>\n")
  else()
    string(APPEND SPINDREL_RELEASES "    <release version=\"${version}\" date=\"${date}\"/>\n")
  endif()
endforeach()
set(SPINDREL_WEB "")
if(SPINDREL_HOMEPAGE)
  set(base ${SPINDREL_HOMEPAGE})
  string(CONCAT SPINDREL_WEB
    "  <url type=\"homepage\">${base}</url>\n"
    "  <screenshots>\n"
    "    <screenshot type=\"default\">\n"
    "      <caption>A game in the first room: the column of blocks under the spikes</caption>\n"
    "      <image>${base}screenshot.png</image>\n"
    "    </screenshot>\n"
    "    <screenshot>\n"
    "      <caption>The five best scores, spelled out in wooden cubes</caption>\n"
    "      <image>${base}screenshot-scores.png</image>\n"
    "    </screenshot>\n"
    "    <screenshot>\n"
    "      <caption>The Rules box over a running game</caption>\n"
    "      <image>${base}screenshot-rules.png</image>\n"
    "    </screenshot>\n"
    "  </screenshots>\n")
endif()
configure_file(${SPINDREL_DESKTOP_DIR}/${SPINDREL_APP_ID}.metainfo.xml
  ${CMAKE_BINARY_DIR}/desktop/${SPINDREL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${SPINDREL_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Icons at every size the art provides: resources/icons/hicolor/<N>x<N>/spindrel.png.
file(GLOB icon_files CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/resources/icons/hicolor/*/spindrel.png
  ${CMAKE_SOURCE_DIR}/resources/icons/hicolor/*/spindrel.svg)
foreach(icon ${icon_files})
  get_filename_component(size_dir ${icon} DIRECTORY)
  get_filename_component(size ${size_dir} NAME)
  get_filename_component(ext ${icon} EXT)
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps
    RENAME ${SPINDREL_APP_ID}${ext})
endforeach()

# Manual page with the version filled in, compressed as Debian ships them (-n: no time
# stamp, so builds repeat).
configure_file(${CMAKE_SOURCE_DIR}/docs/spindrel.6 ${CMAKE_BINARY_DIR}/spindrel.6 @ONLY)
find_program(GZIP_EXECUTABLE gzip REQUIRED)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/spindrel.6.gz
  COMMAND ${GZIP_EXECUTABLE} -9 -n -c ${CMAKE_BINARY_DIR}/spindrel.6
          > ${CMAKE_BINARY_DIR}/spindrel.6.gz
  DEPENDS ${CMAKE_BINARY_DIR}/spindrel.6
  COMMENT "Compressing the manual page")
add_custom_target(spindrel_man ALL DEPENDS ${CMAKE_BINARY_DIR}/spindrel.6.gz)
install(FILES ${CMAKE_BINARY_DIR}/spindrel.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The About box opens the manual from the game's data folder, which a minimal install keeps
# (unlike /usr/share/doc); the doc folder links to it for readers, relative so the links hold
# under any prefix and in the package.
set(manual_files ${CMAKE_SOURCE_DIR}/docs/manual.html ${CMAKE_SOURCE_DIR}/docs/screenshot.png
  ${CMAKE_SOURCE_DIR}/docs/screenshot-options.png)
install(FILES ${manual_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/spindrel/manual)
file(RELATIVE_PATH manual_from_docs ${CMAKE_INSTALL_FULL_DOCDIR}
  ${CMAKE_INSTALL_FULL_DATADIR}/spindrel/manual)
set(doc_links_code [[
  set(docdir "@CMAKE_INSTALL_DOCDIR@")
  if(NOT IS_ABSOLUTE "${docdir}")
    set(docdir "${CMAKE_INSTALL_PREFIX}/${docdir}")
  endif()
  file(MAKE_DIRECTORY "$ENV{DESTDIR}${docdir}")
  foreach(name manual.html screenshot.png screenshot-options.png)
    file(CREATE_LINK "@manual_from_docs@/${name}" "$ENV{DESTDIR}${docdir}/${name}" SYMBOLIC)
  endforeach()
]])
string(CONFIGURE "${doc_links_code}" doc_links_code @ONLY)
install(CODE "${doc_links_code}")
install(FILES ${CMAKE_SOURCE_DIR}/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
  COMMAND ${GZIP_EXECUTABLE} -9 -n -c ${CMAKE_SOURCE_DIR}/CHANGELOG.md > ${CMAKE_BINARY_DIR}/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/CHANGELOG.md
  COMMENT "Compressing the changelog")
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.Debian.gz
  COMMAND ${GZIP_EXECUTABLE} -9 -n -c ${CMAKE_SOURCE_DIR}/debian/changelog
          > ${CMAKE_BINARY_DIR}/changelog.Debian.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/debian/changelog
  COMMENT "Compressing the package's changelog")
add_custom_target(spindrel_changelog ALL
  DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz ${CMAKE_BINARY_DIR}/changelog.Debian.gz)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Where things go, for the install test.
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/install_layout.sh CONTENT
"# Generated by cmake/install.cmake: the install layout of this build tree.
SOURCE_DIR='${CMAKE_SOURCE_DIR}'
EXECUTABLE='$<TARGET_FILE:spindrel>'
PREFIX='${CMAKE_INSTALL_PREFIX}'
BINDIR='${CMAKE_INSTALL_BINDIR}'
DATADIR='${CMAKE_INSTALL_DATADIR}'
MANDIR='${CMAKE_INSTALL_MANDIR}'
DOCDIR='${CMAKE_INSTALL_DOCDIR}'
APP_ID='${SPINDREL_APP_ID}'
PACKAGE_VERSION='${SPINDREL_PACKAGE_VERSION}'
HOMEPAGE='${SPINDREL_HOMEPAGE}'
MAINTAINER='${SPINDREL_PACKAGE_MAINTAINER}'
")

# Debian package: `cpack -G DEB` in the build tree. Its files go under the configured
# prefix, the one the game was compiled to look in for its manual.
# Whoever builds the package maintains it: a packager names themself, as Debian's tools do
# (DEBFULLNAME and DEBEMAIL), or with -DSPINDREL_PACKAGE_MAINTAINER="Name <address>".
set(maintainer "")
if(DEFINED ENV{DEBEMAIL})
  set(maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
  string(STRIP "${maintainer}" maintainer)
endif()
set(SPINDREL_PACKAGE_MAINTAINER "${maintainer}"
  CACHE STRING "Maintainer field of the Debian package: \"Name <address>\"")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME spindrel)
set(CPACK_PACKAGE_VERSION ${SPINDREL_PACKAGE_VERSION})
set(CPACK_PACKAGE_VENDOR "The Spindrel developers")
if(SPINDREL_PACKAGE_MAINTAINER)
  set(CPACK_PACKAGE_CONTACT ${SPINDREL_PACKAGE_MAINTAINER})
endif()
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D action puzzle game on a rising column of blocks")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Spindrel is a single-player action puzzle game drawn in 3D. Fifteen stacks of\n"
  "coloured blocks stand in a ring on a column in a textured room. Flip pairs of\n"
  "blocks sideways to line up three or more of one colour and make them explode;\n"
  "the blocks above fall and can set off cascades that multiply the points. The\n"
  "column rises from the floor ever faster, and the game ends when it reaches the\n"
  "spikes on the ceiling. The five best scores are kept with the players' names.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
# The install-time prefix must be the package's, not the staging folder, for the desktop
# entry's Exec line.
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
# What dh_strip and dh_installchangelogs add in a Debian build: no .comment or .note in the
# executable, the package's own changelog beside the game's, the manual in doc-base.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/cpack_debian_finish.cmake)
set(CPACK_SPINDREL_STRIP ${CMAKE_STRIP})
set(CPACK_SPINDREL_EXECUTABLE ${CMAKE_INSTALL_FULL_BINDIR}/spindrel)
set(CPACK_SPINDREL_DOCDIR ${CMAKE_INSTALL_FULL_DOCDIR})
set(CPACK_SPINDREL_DEBIAN_CHANGELOG ${CMAKE_BINARY_DIR}/changelog.Debian.gz)
set(CPACK_SPINDREL_DOC_BASE ${CMAKE_SOURCE_DIR}/debian/spindrel.doc-base)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Unset, cpack stops and asks for it; `cpack -D CPACK_DEBIAN_PACKAGE_MAINTAINER=...` gives it late.
if(SPINDREL_PACKAGE_MAINTAINER)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${SPINDREL_PACKAGE_MAINTAINER})
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps (dpkg-dev) names the linked libraries with their versions; SDL opens libGL
# at run time, which it cannot see. Without it, the libraries are named by hand.
find_program(DPKG_SHLIBDEPS_EXECUTABLE dpkg-shlibdeps)
if(DPKG_SHLIBDEPS_EXECUTABLE)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, fonts-liberation2")
else()
  string(CONCAT CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-2.0-0, libgl1, libglu1-mesa, "
    "libopengl0, libfontconfig1, libstb0, libx11-6, fonts-liberation2")
endif()
# fonts-liberation2 above: the dialogs are laid out for its metrics. The About box opens the
# manual with xdg-open; libdecor draws the window's title bar under Wayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, libdecor-0-plugin-1-cairo | libdecor-0-plugin-1")
set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/" "/_CPack_Packages/")
include(CPack)
message(STATUS "The Debian package installs under ${CMAKE_INSTALL_PREFIX}")
