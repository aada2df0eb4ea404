# The page around the web build: nozzle_web_page(<engine target>) copies web/ beside the engine's
# .js/.wasm/.data and stamps the service worker with the build, after every relink or page edit.
function(nozzle_web_page target)
  set(out "$<TARGET_FILE_DIR:${target}>")
  file(GLOB page_files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/web/*" "${PROJECT_SOURCE_DIR}/web/icons/*")
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}-page.stamp")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND python3 "${PROJECT_SOURCE_DIR}/tools/web/stamp_page.py" --page "${PROJECT_SOURCE_DIR}/web"
            --out "${out}" --game "$<TARGET_FILE_BASE_NAME:${target}>"
    COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
    DEPENDS ${target} ${page_files} "${PROJECT_SOURCE_DIR}/tools/web/stamp_page.py"
    COMMENT "Stamping the web page of ${target}"
    VERBATIM)
  add_custom_target(${target}-page ALL DEPENDS "${stamp}")
endfunction()
