# The game as a static site: index.html, its script and stylesheet, the
# emscripten module (.js and .wasm) and the icon, in ${CMAKE_BINARY_DIR}/site.
# One thread with Asyncify: the game's waits suspend it and hand the page
# back to the browser, so any static host serves it (no cross-origin
# isolation headers, which threads would need).
set(MORROWVANE_SITE_ICON "" CACHE FILEPATH "The 48x48 icon PNG drawn by the desktop build")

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
  foreach(file index.html page.js style.css)
    configure_file(${CMAKE_SOURCE_DIR}/web/${file} ${dir}/${file} COPYONLY)
  endforeach()
  if(MORROWVANE_SITE_ICON)
    configure_file(${MORROWVANE_SITE_ICON} ${dir}/icon.png COPYONLY)
  endif()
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
