# The console core's sources: its folders one by one, so that a view's folder
# (console/window/, console/access/, ...) never joins it. For the main build
# and the fuzzer's own copy alike.
function(console_core_sources root result)
  set(globs "")
  foreach(dir console console/screen console/keys console/time console/frames console/program)
    list(APPEND globs ${root}/${dir}/*.cpp)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${globs})
  # What differs in the browser: no eventfd to wake a loop with, a poll()
  # that does not sleep, and one thread for the game and the page. There the
  # same interfaces have files of their own.
  if(EMSCRIPTEN)
    list(FILTER sources EXCLUDE REGEX
         "/console/(program/wake_descriptor|program/start|time/real_time_source)\\.cpp$")
    foreach(file wake_descriptor start real_time_source)
      list(APPEND sources ${root}/console/browser/platform/${file}.cpp)
    endforeach()
  endif()
  set(${result} ${sources} PARENT_SCOPE)
endfunction()
