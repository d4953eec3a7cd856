# Installing and packaging the game.
#
#   PREFIX/bin/obrotnik                  launcher: cd to the data, start the game
#   PREFIX/lib/obrotnik/obrotnik         the game itself
#   PREFIX/share/obrotnik/media/...      its pictures, sounds, font and puzzles
#   PREFIX/share/applications/obrotnik.desktop, PREFIX/share/metainfo/...,
#   PREFIX/share/icons/hicolor/NxN/apps/obrotnik.png
#   PREFIX/share/doc/obrotnik/LICENSE, copyright   the game's licence; the
#                                        Debian-format notice of every part
#
# The game reads media/ relative to its working directory, so the launcher
# changes to PREFIX/share/obrotnik; it finds both folders from its own place,
# which keeps the installed tree relocatable. `cpack -G DEB` makes a .deb of
# the same tree under /usr.
include(GNUInstallDirs)

set(OBROTNIK_PROGRAM_DIR lib/obrotnik)
set(OBROTNIK_DATA_DIR ${CMAKE_INSTALL_DATADIR}/obrotnik)
set(OBROTNIK_APP_ID pl.obrotnik.Obrotnik)

# The launcher, with the paths from the bin folder to the program and data.
file(RELATIVE_PATH OBROTNIK_BIN_TO_PROGRAM /${CMAKE_INSTALL_BINDIR} /${OBROTNIK_PROGRAM_DIR})
file(RELATIVE_PATH OBROTNIK_BIN_TO_DATA /${CMAKE_INSTALL_BINDIR} /${OBROTNIK_DATA_DIR})
configure_file(packaging/obrotnik.in ${PROJECT_BINARY_DIR}/launcher/obrotnik @ONLY)

# The icons, cut from the emblem on the sprite sheet at build time.
set(OBROTNIK_ICON_SIZES 16 32 48 64 128 256)
set(OBROTNIK_ICONS)
foreach(size IN LISTS OBROTNIK_ICON_SIZES)
    list(APPEND OBROTNIK_ICONS ${PROJECT_BINARY_DIR}/icons/${size}x${size}/apps/obrotnik.png)
endforeach()
add_custom_command(OUTPUT ${OBROTNIK_ICONS}
    COMMAND make_icons ${PROJECT_SOURCE_DIR}/media/sqt777.png ${PROJECT_BINARY_DIR}/icons
    DEPENDS make_icons ${PROJECT_SOURCE_DIR}/media/sqt777.png
    COMMENT "Making the desktop icons")
add_custom_target(icons ALL DEPENDS ${OBROTNIK_ICONS})

install(TARGETS obrotnik RUNTIME DESTINATION ${OBROTNIK_PROGRAM_DIR})
install(PROGRAMS ${PROJECT_BINARY_DIR}/launcher/obrotnik DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY media DESTINATION ${OBROTNIK_DATA_DIR})
install(FILES packaging/obrotnik.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/${OBROTNIK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${PROJECT_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES LICENSE packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/obrotnik)

# The Debian package: the same tree under /usr, needing the Allegro runtime.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME obrotnik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Obrotnik <obrotnik@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word puzzle game with a prize wheel for three players")
set(CPACK_PACKAGE_DESCRIPTION
    "A word-puzzle game in Polish for three players sharing one mouse: a hidden phrase on a board of 48 tiles, a prize wheel, three stages per game.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "liballegro5.2 (>= 2:5.2.8), liballegro-image5.2 (>= 2:5.2.8), liballegro-ttf5.2 (>= 2:5.2.8), liballegro-audio5.2 (>= 2:5.2.8), liballegro-acodec5.2 (>= 2:5.2.8), libc6, libstdc++6")
include(CPack)

# The install tests install the build tree, icons included.
if(TARGET obrotnik_tests)
    add_dependencies(obrotnik_tests icons)
endif()
