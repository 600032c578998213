# The console core's sources: its folders one by one, so that a view's folder
# (console/window/, console/access/, ...) never joins it. For the main build
# and the fuzzer's own copy alike.
function(console_core_sources root result)
  set(globs "")
  foreach(dir console console/screen console/keys console/time console/frames console/program)
    list(APPEND globs ${root}/${dir}/*.cpp)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${globs})
  set(${result} ${sources} PARENT_SCOPE)
endfunction()
