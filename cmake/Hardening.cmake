# The hardening Debian builds its packages with (dpkg-buildflags, plus the
# control-flow protection of newer releases): stack protector, checked libc
# calls, control-flow protection, position-independent executable, read-only
# relocations bound at start.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

option(MORROWVANE_HARDENING "Build with Debian's hardening flags" ON)
# WebAssembly has no ELF relocations, control-flow protection or glibc.
if(MORROWVANE_HARDENING AND NOT EMSCRIPTEN)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
  check_cxx_compiler_flag(-fcf-protection MORROWVANE_HAVE_CF_PROTECTION)
  if(MORROWVANE_HAVE_CF_PROTECTION)
    add_compile_options(-fcf-protection)
  endif()
  # glibc's checked calls need the optimiser, and the sanitizers replace the
  # same calls with their own checks.
  if(NOT MORROWVANE_SANITIZE)
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE>
                        $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
  endif()
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
