# The web build's dependencies: the libraries tools/web/build_deps.sh built with Emscripten into
# NOZZLE_WEB_DEPS, and the header-only pieces from the Debian -dev packages as they are. The
# targets carry the same names as the desktop's (cmake/Dependencies.cmake), so src/ links the same.
set(NOZZLE_WEB_DEPS "" CACHE PATH "Prefix of the web build's libraries (tools/web/build_deps.sh prints it)")
if(NOT EXISTS "${NOZZLE_WEB_DEPS}/.complete")
  message(FATAL_ERROR "NOZZLE_WEB_DEPS='${NOZZLE_WEB_DEPS}' holds no finished web dependency build; "
                      "run tools/web/build_deps.sh and pass the prefix it prints")
endif()

# The Debian headers live in /usr/include beside the host's C library, which must not be seen:
# a folder of links to just the header-only libraries stands in for it.
set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
foreach(dir glm nlohmann spdlog fmt CLI)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing (./run.sh web installs the -dev packages)")
  endif()
  file(MAKE_DIRECTORY ${host_headers})
  file(CREATE_LINK /usr/include/${dir} ${host_headers}/${dir} SYMBOLIC)
endforeach()

function(nozzle_web_headers target)
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} SYSTEM INTERFACE ${host_headers})
endfunction()
nozzle_web_headers(glm::glm)
nozzle_web_headers(nlohmann_json::nlohmann_json)
nozzle_web_headers(CLI11::CLI11)
# spdlog with fmt, both header-only (Debian's spdlog is set for its external fmt).
nozzle_web_headers(spdlog::spdlog)
target_compile_definitions(spdlog::spdlog INTERFACE FMT_HEADER_ONLY)

# No threads in the browser without cross-origin isolation: the pools run on the caller.
add_library(Threads::Threads INTERFACE IMPORTED)

# nozzle_web_library(<target> <include dir under the prefix> <libraries...>)
function(nozzle_web_library target include)
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} SYSTEM INTERFACE ${NOZZLE_WEB_DEPS}/include/${include})
  foreach(lib ${ARGN})
    target_link_libraries(${target} INTERFACE ${NOZZLE_WEB_DEPS}/lib/lib${lib}.a)
  endforeach()
endfunction()
nozzle_web_library(SDL2::SDL2 SDL2 SDL2)
nozzle_web_library(SDL2_mixer::SDL2_mixer SDL2 SDL2_mixer)
target_link_libraries(SDL2_mixer::SDL2_mixer INTERFACE SDL2::SDL2)
nozzle_web_library(PkgConfig::bullet bullet BulletDynamics BulletCollision LinearMath)
nozzle_web_library(recast::recast recastnavigation DetourTileCache DetourCrowd Detour Recast)
nozzle_web_library(PkgConfig::ffmpeg "" avformat avcodec swscale swresample avutil)
nozzle_web_library(PkgConfig::imgui imgui imgui)
target_link_libraries(PkgConfig::imgui INTERFACE SDL2::SDL2)

# stb's implementations, compiled here once (on the desktop they are Debian's libstb).
add_library(stb_implementation STATIC ${PROJECT_SOURCE_DIR}/cmake/web/StbImplementation.cpp)
target_include_directories(stb_implementation SYSTEM PUBLIC /usr/include/stb)
target_compile_options(stb_implementation PRIVATE -w)
add_library(PkgConfig::stb ALIAS stb_implementation)

# WebGL 2 through the GLES 3 headers; the fonts come in the preloaded files.
add_library(nozzle::gl INTERFACE IMPORTED)
target_link_options(nozzle::gl INTERFACE -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2)
add_library(nozzle::fonts INTERFACE IMPORTED)
