# Installing like a desktop program: the game, its desktop entry, AppStream
# metadata, icon (drawn at build time from the game's own font and palette),
# manual page, copyright and changelog, and a Debian package of exactly those
# files through CPack.
include(GNUInstallDirs)

# Debian puts games in /usr/games; a user installing into ~/.local wants bin.
set(MORROWVANE_INSTALL_BINDIR games CACHE STRING
    "Folder under the install prefix for the game's program (bin for ~/.local)")
# The AppStream id: the desktop entry and the metadata are named after it.
set(MORROWVANE_APP_ID io.github.morrowvane.morrowvane)

# The same directory modes whatever the umask, so that packages compare equal.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The compilers' version strings (.comment, from every object and the C
# library's start files) are of no use in the program; Debian strips them.
add_custom_command(TARGET morrowvane POST_BUILD
                   COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment $<TARGET_FILE:morrowvane>
                   VERBATIM)
install(TARGETS morrowvane RUNTIME DESTINATION ${MORROWVANE_INSTALL_BINDIR})
# The views' modules, in lib/games/morrowvane (Debian's place for a game's
# private objects) beside the program's folder, where it looks for them
# (app/views/view_modules.cpp); shared objects, not programs.
foreach(module morrowvane-window morrowvane-access)
  add_custom_command(TARGET ${module} POST_BUILD
                     COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment $<TARGET_FILE:${module}>
                     VERBATIM)
endforeach()
install(TARGETS morrowvane-window morrowvane-access LIBRARY DESTINATION lib/games/morrowvane
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME morrowvane)

install(FILES packaging/morrowvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        RENAME ${MORROWVANE_APP_ID}.desktop)
set(metainfo ${CMAKE_CURRENT_BINARY_DIR}/packaging/${MORROWVANE_APP_ID}.metainfo.xml)
configure_file(packaging/morrowvane.metainfo.xml.in ${metainfo} @ONLY)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon: the picture is 48 pixels square, so these sizes are whole
# multiples of it (256 has a black border); a desktop scales to the others.
find_package(PNG REQUIRED)
set(MORROWVANE_ICON_SIZES 48 96 192 256)
add_executable(morrowvane_icon packaging/icon/main.cpp packaging/icon/png_file.cpp)
target_link_libraries(morrowvane_icon PRIVATE compass_icon PNG::PNG)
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

# The manual page and the changelog, gzipped as Debian installs them (-n: no
# name or time stamp, so the same text gives the same bytes).
set(man_page ${CMAKE_CURRENT_BINARY_DIR}/packaging/morrowvane.6)
configure_file(packaging/morrowvane.6.in ${man_page} @ONLY)
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog)
configure_file(packaging/changelog ${changelog} COPYONLY)
foreach(text IN ITEMS ${man_page} ${changelog})
  add_custom_command(OUTPUT ${text}.gz
                     COMMAND gzip -9 -n -f -k ${text}
                     DEPENDS ${text}
                     COMMENT "Compressing ${text}" VERBATIM)
endforeach()
install(FILES ${man_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# Debian's place for them (docdir is share/doc/morrowvane).
install(FILES packaging/copyright ${changelog}.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

add_custom_target(morrowvane_desktop_files ALL DEPENDS ${icon_files} ${man_page}.gz
                  ${changelog}.gz)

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
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/cpack_modes.cmake)
# Read by cpack itself: file times from SOURCE_DATE_EPOCH, by default the
# changelog's latest date, as dpkg-buildpackage does.
set(MORROWVANE_CHANGELOG ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog)
configure_file(packaging/cpack_options.cmake.in
               ${CMAKE_CURRENT_BINARY_DIR}/packaging/cpack_options.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/packaging/cpack_options.cmake)
include(CPack)
