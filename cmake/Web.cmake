# The web build: `emcmake cmake -DNOZZLE_WEB_DEPS=<prefix>` (./run.sh web does it all). The same
# sources as the desktop; the few web-only files sit in web/ folders beside the ones they replace.
include(cmake/WebDependencies.cmake)
# GoogleTest and Google Benchmark are not built for the web: the suite runs natively and drives
# the web build in a browser; W1 has a plain timing program of its own here.
set(NOZZLE_TESTS OFF)
set(NOZZLE_BENCH OFF)
# Coroutines hand over with tail calls (WebAssembly tail calls: Chrome 112, Firefox 121, Safari 18.2).
add_compile_options(-fwasm-exceptions -mtail-call -Wno-deprecated-experimental-coroutine)
include_directories(SYSTEM ${PROJECT_SOURCE_DIR}/cmake/web/include)
# What Emscripten's own SDL2 port would have added; Debian's SDL2 built above needs it too. In a
# file, as the names' '$' would not survive the build tool and the shell.
file(WRITE ${CMAKE_BINARY_DIR}/sdl2-library-functions.json "[\"$autoResumeAudioContext\",\"$dynCall\"]")
add_link_options(-fwasm-exceptions -mtail-call -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/sdl2-library-functions.json)
