# The game's web target (included from app/CMakeLists.txt): nozzle-dash.js, .wasm and .data
# beside the page. The .data holds the assets and the fonts, preloaded before main starts.
file(GLOB web_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/app/web/*.cpp)
target_sources(nozzle-dash PRIVATE ${web_sources})
target_compile_definitions(nozzle-dash PRIVATE NOZZLE_SOURCE_ASSETS_DIR="/assets")
# NOZZLE_WEB_OUT (build/web by ./run.sh web) gets only what a static host serves.
set(NOZZLE_WEB_OUT ${CMAKE_BINARY_DIR}/site CACHE PATH "Folder for the page, .js, .wasm and .data")
set_target_properties(nozzle-dash PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${NOZZLE_WEB_OUT})
set(fonts /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf)
set(preload "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets")
foreach(font ${fonts})
  get_filename_component(name ${font} NAME)
  list(APPEND preload "SHELL:--preload-file ${font}@/fonts/${name}")
endforeach()
# The page (web/loader.js) reads the probe and the files (a recording) through these; the saves
# live in IndexedDB (web/storage.js).
target_link_options(nozzle-dash PRIVATE ${preload} -sEXIT_RUNTIME=1 -lidbfs.js
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/storage.js"
  -sEXPORTED_FUNCTIONS=_main,_nozzle_probe -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString)
set_property(TARGET nozzle-dash APPEND PROPERTY LINK_DEPENDS ${fonts} ${PROJECT_SOURCE_DIR}/web/storage.js)
include(${PROJECT_SOURCE_DIR}/cmake/WebPage.cmake)
nozzle_web_page(nozzle-dash)
