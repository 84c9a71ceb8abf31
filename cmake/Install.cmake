# Installing the desktop game: the binary, a desktop entry, icons drawn by the game's own art
# code at build time (rowguard_icon renders them headless), the AppStream description, a manual
# page made from --help, the licence and the changelog; and a Debian package through CPack:
#   cmake --install build/release --prefix ~/.local   or   (cd build/release && cpack -G DEB)
include(GNUInstallDirs)

set(ROWGUARD_APP_ID "org.rowguard.rowguard" CACHE STRING "The reverse-DNS id of the desktop entry and the AppStream data")
set(ROWGUARD_HOMEPAGE "https://rowguard.invalid/" CACHE STRING "The project's web site (ends with /); the screenshots of each release are published under it")
set(ROWGUARD_CONTACT "The Rowguard team <team@rowguard.invalid>" CACHE STRING "The package's maintainer")
# Installed files and folders are readable by everyone whatever the builder's umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

add_executable(rowguard_icon tools/icon/IconMain.cpp)
target_link_libraries(rowguard_icon PRIVATE rowguard_game rowguard_engine_sdl rowguard_warnings)

set(ROWGUARD_ICON_SIZES 32 48 64 128 256)
set(ROWGUARD_ICONS)
foreach(size IN LISTS ROWGUARD_ICON_SIZES)
  set(icon ${CMAKE_BINARY_DIR}/icons/${size}/rowguard.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:rowguard_icon> ${icon} ${size}
    DEPENDS rowguard_icon
    COMMENT "Drawing the ${size} px icon"
    VERBATIM)
  list(APPEND ROWGUARD_ICONS ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(rowguard_icons ALL DEPENDS ${ROWGUARD_ICONS})

# A distribution's layout (a prefix of /usr or /usr/local, the Debian package's /usr) keeps games
# in games/; anywhere else (~/.local, /opt/...) the binary goes to bin/, which is on the PATH.
# Decided when installing, since `cmake --install --prefix` picks the prefix then.
install(CODE [[
  if(CMAKE_INSTALL_PREFIX MATCHES "/usr(/local)?/?$")
    set(ROWGUARD_BIN_DIR games)
  else()
    set(ROWGUARD_BIN_DIR bin)
  endif()
]])
install(TARGETS rowguard RUNTIME DESTINATION "\${ROWGUARD_BIN_DIR}")
install(FILES packaging/rowguard.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        RENAME ${ROWGUARD_APP_ID}.desktop)

# The changelog's newest entry and the AppStream description's newest release name the project's
# version: a version bumped in one place only stops the configure, naming the file behind.
file(STRINGS packaging/changelog ROWGUARD_CHANGELOG_TOP LIMIT_COUNT 1)
file(STRINGS packaging/rowguard.metainfo.xml.in ROWGUARD_METAINFO_RELEASE REGEX "<release version=" LIMIT_COUNT 1)
string(REGEX MATCH "^rowguard \\(([^)]+)\\)" _ "${ROWGUARD_CHANGELOG_TOP}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog: the newest entry is version '${CMAKE_MATCH_1}', the project's is ${PROJECT_VERSION}")
endif()
string(REGEX MATCH "version=\"([^\"]+)\"" _ "${ROWGUARD_METAINFO_RELEASE}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/rowguard.metainfo.xml.in: the newest release is version '${CMAKE_MATCH_1}', the project's is ${PROJECT_VERSION}")
endif()
configure_file(packaging/rowguard.metainfo.xml.in ${CMAKE_BINARY_DIR}/${ROWGUARD_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${ROWGUARD_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The licence and the changelog, where Debian keeps them (the changelog compressed as it wants).
find_program(ROWGUARD_GZIP gzip REQUIRED)
set(ROWGUARD_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/rowguard)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
  COMMAND ${ROWGUARD_GZIP} -9n -c ${CMAKE_SOURCE_DIR}/packaging/changelog > ${CMAKE_BINARY_DIR}/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog
  COMMENT "Compressing the changelog")
set(ROWGUARD_DOCS ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES packaging/copyright ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${ROWGUARD_DOC_DIR})

# The manual page, made from --help and --version so it never drifts from the binary.
find_program(ROWGUARD_HELP2MAN help2man)
if(ROWGUARD_HELP2MAN)
  set(man ${CMAKE_BINARY_DIR}/rowguard.6)
  # help2man reads the game through a wrapper that gives it the usage line as one line.
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/help2man/rowguard
       CONTENT "#!/bin/sh\nexec ${CMAKE_SOURCE_DIR}/packaging/help2man-wrapper.sh $<TARGET_FILE:rowguard> \"$@\"\n"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  add_custom_command(
    OUTPUT ${man}.gz
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            ${ROWGUARD_HELP2MAN} --no-info --section=6 --source=Rowguard --manual=Games
            "--name=${PROJECT_DESCRIPTION}" --include=${CMAKE_SOURCE_DIR}/packaging/rowguard.h2m
            --output=${man} ${CMAKE_BINARY_DIR}/help2man/rowguard
    COMMAND ${ROWGUARD_GZIP} -9n -f ${man}
    DEPENDS rowguard ${CMAKE_SOURCE_DIR}/packaging/rowguard.h2m ${CMAKE_SOURCE_DIR}/packaging/help2man-wrapper.sh
    COMMENT "Writing the manual page"
    VERBATIM)
  list(APPEND ROWGUARD_DOCS ${man}.gz)
  install(FILES ${man}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  message(STATUS "help2man not found: no manual page (tools/setup.sh installs it)")
endif()
add_custom_target(rowguard_docs ALL DEPENDS ${ROWGUARD_DOCS})

# The screenshots of the AppStream description, made by the game itself under SDL's offscreen
# driver from a player's save a few stages in (packaging/screenshot-save.json); a release
# publishes them under ${ROWGUARD_HOMEPAGE}screenshots/<version>/.
set(shots ${CMAKE_BINARY_DIR}/screenshots)
add_custom_target(rowguard_screenshots
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${shots}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${shots}/save/SaveData ${shots}/state
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/screenshot-save.json ${shots}/save/SaveDatadata.json
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
          XDG_STATE_HOME=${shots}/state
          $<TARGET_FILE:rowguard> --seed 1 --lang en --autoplay --save-dir ${shots}/save
          --script ${CMAKE_SOURCE_DIR}/packaging/screenshots.txt
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${shots}/save ${shots}/state
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  DEPENDS rowguard
  COMMENT "Playing the menu and a battle for the screenshots"
  VERBATIM)

set(CPACK_PACKAGE_NAME rowguard)
set(CPACK_PACKAGE_VENDOR "The Rowguard team")
set(CPACK_PACKAGE_CONTACT "${ROWGUARD_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "Steer falling four-cell pieces down an 18 x 10 board. Some of their blocks
carry soldiers: every full row clears and sends the soldiers riding on it into
the lane battle below the board, where they march against waves of enemies and
bosses heading for your base tower. Between battles you level your army cards,
buy steps of a skill tree, spend stamina and open record chests.

Every picture and every sound is drawn or synthesised by the game's own code.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ROWGUARD_HOMEPAGE}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the binary links, found by dpkg-shlibdeps, and the font every text needs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei, fontconfig")
include(CPack)
