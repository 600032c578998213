# The game as a static site: index.html, its script and stylesheet, the
# emscripten module (.js and .wasm) and the icon, in ${CMAKE_BINARY_DIR}/site.
# One thread with Asyncify: the game's waits suspend it and hand the page
# back to the browser, so any static host serves it (no cross-origin
# isolation headers, which threads would need).
set(MORROWVANE_SITE_ICON "" CACHE FILEPATH "The 48x48 icon PNG drawn by the desktop build")

add_compile_options(-fexceptions)

file(GLOB ADVENTURE_SOURCES CONFIGURE_DEPENDS adventure/*.cpp)
list(FILTER ADVENTURE_SOURCES EXCLUDE REGEX ".*/main\\.cpp$")
add_library(adventure STATIC ${ADVENTURE_SOURCES})
target_link_libraries(adventure PUBLIC console)

# The accessible view's text model is plain data: the page's live region
# follows the same rules as the screen reader's.
file(GLOB BROWSER_SOURCES CONFIGURE_DEPENDS console/browser/*.cpp)
# An object library: its exports are called only from the page, so no
# symbol of the program pulls them from an archive.
add_library(console_browser OBJECT ${BROWSER_SOURCES} console/access/screen_text_model.cpp)
target_link_libraries(console_browser PUBLIC console)

set(site ${CMAKE_BINARY_DIR}/site)
add_executable(morrowvane web/browser_main.cpp)
set_target_properties(morrowvane PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site})
target_link_libraries(morrowvane PRIVATE adventure console_browser)
target_link_options(morrowvane PRIVATE
  -fexceptions -sASYNCIFY -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=16MB
  -sEXPORTED_RUNTIME_METHODS=ccall -sEXIT_RUNTIME=0 -sINCOMING_MODULE_JS_API=[canvas,print,printErr,preRun,onAbort]
  --closure=0)

foreach(file index.html page.js style.css)
  configure_file(${CMAKE_SOURCE_DIR}/web/${file} ${site}/${file} COPYONLY)
endforeach()
if(MORROWVANE_SITE_ICON)
  configure_file(${MORROWVANE_SITE_ICON} ${site}/icon.png COPYONLY)
endif()
