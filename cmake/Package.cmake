# Installing like a desktop program: the game in bin/, its desktop entry, its
# icon (drawn at build time from the game's own font and palette) and its
# manual page, and a Debian package of exactly those files through CPack.
include(GNUInstallDirs)

install(TARGETS morrowvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES packaging/morrowvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The icon: the picture is 48 pixels square, so these sizes are whole
# multiples of it (256 has a black border); a desktop scales to the others.
set(MORROWVANE_ICON_SIZES 48 96 192 256)
add_executable(morrowvane_icon packaging/icon/main.cpp packaging/icon/png.cpp
               packaging/icon/canvas.cpp packaging/icon/compass.cpp)
target_link_libraries(morrowvane_icon PRIVATE console)
set(icon_files)
foreach(size IN LISTS MORROWVANE_ICON_SIZES)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/packaging/icons/${size}x${size})
  add_custom_command(OUTPUT ${dir}/morrowvane.png
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
                     COMMAND morrowvane_icon ${size} ${dir}/morrowvane.png
                     DEPENDS morrowvane_icon
                     COMMENT "Drawing the ${size}x${size} icon" VERBATIM)
  list(APPEND icon_files ${dir}/morrowvane.png)
  install(FILES ${dir}/morrowvane.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The manual page, gzipped as Debian installs them (-n: no name or time
# stamp, so the same page gives the same bytes).
set(man_page ${CMAKE_CURRENT_BINARY_DIR}/packaging/morrowvane.6)
configure_file(packaging/morrowvane.6.in ${man_page} @ONLY)
add_custom_command(OUTPUT ${man_page}.gz
                   COMMAND gzip -9 -n -f -k ${man_page}
                   DEPENDS ${man_page}
                   COMMENT "Compressing the manual page" VERBATIM)
install(FILES ${man_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

add_custom_target(morrowvane_desktop_files ALL DEPENDS ${icon_files} ${man_page}.gz)

# The Debian package: `cpack -G DEB` in the build tree.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morrowvane)
set(CPACK_PACKAGE_VENDOR "Morrowvane")
set(CPACK_PACKAGE_CONTACT "Morrowvane maintainers <maintainers@users.noreply.c-seed-0c5c5f79.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "short, timed text adventure on a haunted island")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "You have come to a small island that is said to be haunted, and your boat"
    "has drifted away. Explore nine places with a flashlight, meet the monster"
    "and find one of five endings before ten minutes run out."
    ""
    "The game runs in one 640x480 window used as an 80x30 text screen in the"
    "16 VGA colours and the VGA 8x16 font, and is played by typing commands.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# dpkg-shlibdeps (dpkg-dev) works out the freeglut, OpenGL and X11 packages
# from the libraries that the binary really links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
