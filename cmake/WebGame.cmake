# The game's web target (included from app/CMakeLists.txt): nozzle-dash.js, .wasm and .data
# beside the page. The .data holds the assets and the fonts, preloaded before main starts.
file(GLOB web_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/app/web/*.cpp)
target_sources(nozzle-dash PRIVATE ${web_sources})
# app/web/ includes the launch's headers beside it in app/.
target_include_directories(nozzle-dash PRIVATE ${PROJECT_SOURCE_DIR}/app)
target_compile_definitions(nozzle-dash PRIVATE NOZZLE_SOURCE_ASSETS_DIR="/assets")
# NOZZLE_WEB_OUT (build/web by ./run.sh web) gets only what a static host serves.
set(NOZZLE_WEB_OUT ${CMAKE_BINARY_DIR}/site CACHE PATH "Folder for the page, .js, .wasm and .data")
set_target_properties(nozzle-dash PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${NOZZLE_WEB_OUT})
# The fonts, cut down to the characters the sources and assets hold (a fiftieth of the download).
set(system_fonts /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf /usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf)
file(GLOB_RECURSE texts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h
  ${PROJECT_SOURCE_DIR}/app/*.cpp ${PROJECT_SOURCE_DIR}/assets/*.json ${PROJECT_SOURCE_DIR}/assets/*.txt
  ${PROJECT_SOURCE_DIR}/assets/*.po)
set(preload "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets")
set(fonts)
foreach(font ${system_fonts})
  get_filename_component(name ${font} NAME)
  list(APPEND fonts ${CMAKE_BINARY_DIR}/fonts/${name})
  list(APPEND preload "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts/${name}@/fonts/${name}")
endforeach()
add_custom_command(OUTPUT ${fonts}
  COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tools/web/subset_fonts.py --out ${CMAKE_BINARY_DIR}/fonts
          --text ${PROJECT_SOURCE_DIR}/src --text ${PROJECT_SOURCE_DIR}/app --text ${PROJECT_SOURCE_DIR}/assets ${system_fonts}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/web/subset_fonts.py ${system_fonts} ${texts}
  COMMENT "Cutting the fonts down to the game's characters"
  VERBATIM)
add_custom_target(web_fonts DEPENDS ${fonts})
add_dependencies(nozzle-dash web_fonts)
# The page (web/loader.js) reads the probe and the files (a recording) through these; the saves
# live in IndexedDB (web/storage.js).
target_link_options(nozzle-dash PRIVATE ${preload} -sEXIT_RUNTIME=1 -lidbfs.js
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/storage.js"
  -sEXPORTED_FUNCTIONS=_main,_nozzle_probe -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString)
set_property(TARGET nozzle-dash APPEND PROPERTY LINK_DEPENDS ${fonts} ${PROJECT_SOURCE_DIR}/web/storage.js)
include(${PROJECT_SOURCE_DIR}/cmake/WebPage.cmake)
nozzle_web_page(nozzle-dash)
