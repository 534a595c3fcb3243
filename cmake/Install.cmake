# What `cmake --install` puts where (GNU install folders), and the Debian package CPack makes of it
# (`make package`, or the `package` target of any build folder).
include(GNUInstallDirs)

set(QUORVANE_APP_ID net.quorvane.Quorvane)
set(QUORVANE_RELEASE_DATE 2026-12-25)
set(QUORVANE_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(QUORVANE_GENERATED_DIR ${CMAKE_BINARY_DIR}/packaging)
# The package's maintainer field; whoever publishes packages sets their own.
set(QUORVANE_PACKAGE_MAINTAINER "The Quorvane developers <developers@quorvane.net>" CACHE STRING
    "The maintainer named in the Debian package")

# The programs.
set(QUORVANE_INSTALLED_PROGRAMS quorvane quorvane-save)
if(TARGET quorvane-leaderboard)
  list(APPEND QUORVANE_INSTALLED_PROGRAMS quorvane-leaderboard)
endif()
install(TARGETS ${QUORVANE_INSTALLED_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The icons, painted by our own art code when the game is built.
set(icon_dir ${QUORVANE_GENERATED_DIR}/icons)
set(icon_files)
foreach(size 16 22 24 32 48 64 128 256 512)
  list(APPEND icon_files ${icon_dir}/${size}x${size}/apps/quorvane.png)
endforeach()
list(APPEND icon_files ${icon_dir}/48x48/apps/quorvane-icon_0.png ${icon_dir}/256x256/apps/quorvane-icon_1.png)
add_custom_command(OUTPUT ${icon_files}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${icon_dir}
  COMMAND quorvane-icon ${icon_dir}
  DEPENDS quorvane-icon
  COMMENT "Painting the icons")
add_custom_target(quorvane_icons ALL DEPENDS ${icon_files})
install(DIRECTORY ${icon_dir}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# The menu entry and the software centre's description.
install(FILES ${QUORVANE_PACKAGING_DIR}/${QUORVANE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${QUORVANE_PACKAGING_DIR}/${QUORVANE_APP_ID}.metainfo.xml.in
               ${QUORVANE_GENERATED_DIR}/${QUORVANE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${QUORVANE_GENERATED_DIR}/${QUORVANE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Copies a file to the build folder with this install's folders filled in (cmake/FillInstallPaths.cmake)
# and installs the copy into `destination`; with COMPRESS, as `output`.gz (gzip -9n, as Debian keeps
# manual pages).
function(quorvane_install_filled source output destination)
  cmake_parse_arguments(PARSE_ARGV 3 arg "COMPRESS" "" "")
  install(CODE "set(QUORVANE_FILL_IN \"${source}\")
    set(QUORVANE_FILL_OUT \"${output}\")
    set(QUORVANE_FILL_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
    set(QUORVANE_FILL_COMPRESS ${arg_COMPRESS})
    include(\"${CMAKE_SOURCE_DIR}/cmake/FillInstallPaths.cmake\")")
  if(arg_COMPRESS)
    install(FILES ${output}.gz DESTINATION ${destination})
  else()
    install(FILES ${output} DESTINATION ${destination})
  endif()
endfunction()

# The manual pages, with the version and (when installing) the install folders filled in.
foreach(page quorvane.6 quorvane-save.1 quorvane-leaderboard.8)
  string(REGEX REPLACE ".*\\." "" section ${page})
  configure_file(${QUORVANE_PACKAGING_DIR}/man/${page} ${QUORVANE_GENERATED_DIR}/man/${page}.in @ONLY)
  quorvane_install_filled(${QUORVANE_GENERATED_DIR}/man/${page}.in ${QUORVANE_GENERATED_DIR}/man/${page}
                          ${CMAKE_INSTALL_MANDIR}/man${section} COMPRESS)
endforeach()

# The copyright notice and the history of releases, where Debian looks for them.
string(SUBSTRING ${QUORVANE_RELEASE_DATE} 0 4 QUORVANE_PACKAGE_YEAR)
execute_process(COMMAND date -u -R -d ${QUORVANE_RELEASE_DATE} OUTPUT_VARIABLE QUORVANE_CHANGELOG_DATE
                OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(${QUORVANE_PACKAGING_DIR}/copyright ${QUORVANE_GENERATED_DIR}/copyright @ONLY)
configure_file(${QUORVANE_PACKAGING_DIR}/changelog ${QUORVANE_GENERATED_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${QUORVANE_GENERATED_DIR}/changelog.gz
  COMMAND gzip -9n -c ${QUORVANE_GENERATED_DIR}/changelog > ${QUORVANE_GENERATED_DIR}/changelog.gz
  DEPENDS ${QUORVANE_GENERATED_DIR}/changelog
  COMMENT "Compressing the changelog")
add_custom_target(quorvane_changelog ALL DEPENDS ${QUORVANE_GENERATED_DIR}/changelog.gz)
install(FILES ${QUORVANE_GENERATED_DIR}/copyright ${QUORVANE_GENERATED_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quorvane)

# The leaderboard service's systemd unit, starting the program where it is installed (systemd looks for
# units under lib/systemd/system of /usr and of /usr/local alike).
if(TARGET quorvane-leaderboard)
  quorvane_install_filled(${CMAKE_SOURCE_DIR}/server/quorvane-leaderboard.service
                          ${QUORVANE_GENERATED_DIR}/quorvane-leaderboard.service lib/systemd/system)
endif()

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quorvane developers")
set(CPACK_PACKAGE_CONTACT "${QUORVANE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "idle merge game of televisions")
# Debian's lines of the long description stay within 80 characters; CPack indents each line.
set(CPACK_PACKAGE_DESCRIPTION "Drag televisions onto their twins on a board of twelve spots to merge
them into the next tier, collect the coins they earn, and buy more.
Also holds quorvane-save, which reads and writes the saved game as JSON,
and quorvane-leaderboard, the ranking service, with its systemd unit.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# Debian keeps the games of section games in /usr/games; an install by hand keeps every program in bin/.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/PackageGamesDir.cmake)
# The libraries the programs link come from dpkg-shlibdeps; the fonts the game draws its texts with are
# opened by path and named here. Without the colour emoji font, emoji DejaVu lacks are boxes; without
# xdg-open, the settings' links say they cannot open.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libnotify-bin, fonts-noto-color-emoji, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "redis-server")
include(CPack)

# The install, file by file, and the package, installed and removed where dpkg and root allow.
add_test(NAME install.tree
  COMMAND ${CMAKE_SOURCE_DIR}/tests/install/check-install ${CMAKE_BINARY_DIR})
set_tests_properties(install.tree PROPERTIES LABELS install TIMEOUT 120)
add_test(NAME package.deb
  COMMAND ${CMAKE_SOURCE_DIR}/tests/install/check-package ${CMAKE_BINARY_DIR})
set_tests_properties(package.deb PROPERTIES LABELS package TIMEOUT 280 RUN_SERIAL ON SKIP_RETURN_CODE 77)
