# The game's web target (included from app/CMakeLists.txt): build/web/nozzle-dash.js, .wasm and
# .data. The .data holds the assets and the fonts, preloaded before main starts.
file(GLOB web_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/app/web/*.cpp)
target_sources(nozzle-dash PRIVATE ${web_sources})
target_compile_definitions(nozzle-dash PRIVATE NOZZLE_SOURCE_ASSETS_DIR="/assets")
set_target_properties(nozzle-dash PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
set(fonts /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf)
set(preload "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets")
foreach(font ${fonts})
  get_filename_component(name ${font} NAME)
  list(APPEND preload "SHELL:--preload-file ${font}@/fonts/${name}")
endforeach()
# web/storage.js keeps the data folder in IndexedDB; the page reads the status probe as a string.
set(storage ${PROJECT_SOURCE_DIR}/web/storage.js)
target_link_options(nozzle-dash PRIVATE ${preload} -sEXIT_RUNTIME=1 "SHELL:--pre-js ${storage}" -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"callMain\",\"UTF8ToString\"]")
set_property(TARGET nozzle-dash APPEND PROPERTY LINK_DEPENDS ${fonts} ${storage})
# The page around it (web/), stamped with the build.
include(${PROJECT_SOURCE_DIR}/cmake/WebPage.cmake)
nozzle_web_page(nozzle-dash)
