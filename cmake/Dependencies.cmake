# Every dependency is a Debian package installed by run.sh; nothing is downloaded at build time.
find_package(PkgConfig REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(spdlog CONFIG REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest CONFIG REQUIRED)
find_package(benchmark CONFIG REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(Fontconfig REQUIRED)
# Debian's static imgui already holds the SDL2 and OpenGL3 backends.
pkg_check_modules(imgui REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(epoxy REQUIRED IMPORTED_TARGET epoxy)
# OpenGL through epoxy and the fonts through fontconfig here; the web build has its own for both.
add_library(nozzle::gl INTERFACE IMPORTED)
target_link_libraries(nozzle::gl INTERFACE PkgConfig::epoxy)
add_library(nozzle::fonts INTERFACE IMPORTED)
target_link_libraries(nozzle::fonts INTERFACE Fontconfig::Fontconfig)
# stb is a compiled library here: its headers are used without any STB_*_IMPLEMENTATION.
pkg_check_modules(stb REQUIRED IMPORTED_TARGET stb)
# Bullet's CMake config defines no targets; its pkg-config file does.
pkg_check_modules(bullet REQUIRED IMPORTED_TARGET bullet)
# Recast/Detour ship neither a CMake config nor a .pc file.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd DetourTileCache)
  find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
  list(APPEND RECAST_LIBRARIES ${RECAST_${lib}_LIBRARY})
endforeach()
add_library(recast::recast INTERFACE IMPORTED)
target_include_directories(recast::recast INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(recast::recast INTERFACE ${RECAST_LIBRARIES})
# The video player's decoder and the capture's encoder.
pkg_check_modules(ffmpeg REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale libswresample)
