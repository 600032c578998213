# The console core's folders, lowest layer first: each folder includes only
# those before it (scripts/check_layers.py, run by the tests, holds it so).
# Listed one by one, so that a view's folder (console/window/, ...) or the
# test support (console/testing/) never joins the core. For the main build
# and the fuzzer's own copy alike.
set(CONSOLE_CORE_LAYERS
    console            # the game's header: its operations and the key codes
    console/failures   # failure reports: one line and exit code 1
    console/listeners  # the notes to listeners of the screen
    console/events     # flags, time sources, the loop's wake, the game thread's waits
    console/time       # clock, pacer, the rhythm's figures
    console/keys       # key intake and the two key stores, the game's key operations
    console/screen     # pages, print rules, drawing, font, palette, cells, frames' pixels
    console/frames     # the frame pool, display modes, the shown page, pages made frames
    console/dialog     # the error dialog's texts, layout and hand-over to a loop
    console/program    # start-up and its threads, the step boundary, the end, stop signals
    console/narration) # the reader of what the game tells, for the views that speak

function(console_core_sources root result)
  set(globs "")
  foreach(dir ${CONSOLE_CORE_LAYERS})
    list(APPEND globs ${root}/${dir}/*.cpp)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${globs})
  # What differs in the browser: no eventfd to wake a loop with, a poll()
  # that does not sleep, and one thread for the game and the page. There the
  # same interfaces have files of their own, *_browser.cpp, which the desktop
  # leaves out.
  if(EMSCRIPTEN)
    list(FILTER sources EXCLUDE REGEX
         "/console/(events/wake_descriptor|events/real_time_source|program/start)\\.cpp$")
  else()
    list(FILTER sources EXCLUDE REGEX "_browser\\.cpp$")
  endif()
  set(${result} ${sources} PARENT_SCOPE)
endfunction()
