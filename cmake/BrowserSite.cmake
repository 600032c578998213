# The game as a static site: index.html, its script and stylesheet, the
# emscripten module (.js and .wasm), the icons, the web app manifest and the
# service worker, in ${CMAKE_BINARY_DIR}/site.
# One thread with Asyncify: the game's waits suspend it and hand the page
# back to the browser, so any static host serves it (no cross-origin
# isolation headers, which threads would need).

# The icons, drawn from the game's own font by a tool of this build run under
# node (which emscripten needs anyway), so the site needs none of the
# desktop's packages.
find_program(MORROWVANE_NODE node REQUIRED)
add_executable(site_icon packaging/icon/main.cpp packaging/icon/plain_png.cpp
                         app/icon/canvas.cpp app/icon/compass.cpp)
target_link_libraries(site_icon PRIVATE console)
target_link_options(site_icon PRIVATE -fexceptions -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
set_target_properties(site_icon PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

file(GLOB BROWSER_SOURCES CONFIGURE_DEPENDS console/browser/*.cpp)
# An object library: its exports are called only from the page, so no
# symbol of the program pulls them from an archive.
add_library(console_browser OBJECT ${BROWSER_SOURCES})
target_link_libraries(console_browser PUBLIC console)

# A site: the page's files and a program's module as morrowvane.js and
# morrowvane.wasm, in dir.
function(morrowvane_site target dir)
  add_executable(${target} ${ARGN})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dir} OUTPUT_NAME morrowvane)
  target_link_libraries(${target} PRIVATE console_browser)
  target_link_options(${target} PRIVATE
    -fexceptions -sASYNCIFY -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=0)
  foreach(file index.html page.js style.css manifest.webmanifest sw.js)
    configure_file(${CMAKE_SOURCE_DIR}/web/${file} ${dir}/${file} COPYONLY)
  endforeach()
  set(icons)
  foreach(size 48 192 512)
    set(name icon-${size}.png)
    if(size EQUAL 48)
      set(name icon.png)
    endif()
    add_custom_command(OUTPUT ${dir}/${name}
                       COMMAND ${MORROWVANE_NODE} --no-experimental-fetch $<TARGET_FILE:site_icon>
                               ${size} ${dir}/${name}
                       DEPENDS site_icon COMMENT "Drawing the site's ${size}x${size} icon" VERBATIM)
    list(APPEND icons ${dir}/${name})
  endforeach()
  add_custom_target(${target}_icons ALL DEPENDS ${icons})
endfunction()

morrowvane_site(morrowvane ${CMAKE_BINARY_DIR}/site app/browser_main.cpp)
target_link_libraries(morrowvane PRIVATE adventure)

# The Console's own test programs in the page, for the browser tests: the key
# viewer and the error dialog, each a site of its own.
option(MORROWVANE_TESTS "Build the tests" ON)
if(MORROWVANE_TESTS)
  foreach(program key_viewer error_program)
    morrowvane_site(${program} ${CMAKE_BINARY_DIR}/test-sites/${program}
                    tests/window/${program}.cpp tests/browser/page_program_backend.cpp)
    target_include_directories(${program} PRIVATE ${CMAKE_SOURCE_DIR}/tests/window)
  endforeach()
  enable_testing()
  add_subdirectory(tests/browser)
endif()
