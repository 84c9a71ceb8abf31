# Installing the desktop game: the binary, a desktop entry and an icon drawn by the game's own
# art code at build time (rowguard_icon renders it headless), and a Debian package through
# CPack:  cmake --install build/release --prefix ~/.local   or   (cd build/release && cpack -G DEB)
include(GNUInstallDirs)

add_executable(rowguard_icon tools/icon/IconMain.cpp)
target_link_libraries(rowguard_icon PRIVATE rowguard_game rowguard_engine_sdl rowguard_warnings)

set(ROWGUARD_ICON_SIZES 32 64 128 256)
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

install(TARGETS rowguard RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES packaging/rowguard.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

set(CPACK_PACKAGE_NAME rowguard)
set(CPACK_PACKAGE_VENDOR "The Rowguard team")
set(CPACK_PACKAGE_CONTACT "The Rowguard team <team@rowguard.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Falling-block board whose cleared rows send soldiers into a lane battle")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the binary links, found by dpkg-shlibdeps, and the font every text needs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei, fontconfig")
include(CPack)
