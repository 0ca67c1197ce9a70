# The web page: index.html with the game as WebAssembly, and its data packed beside it.
set(WEB_DIR ${CMAKE_SOURCE_DIR}/web)
set(WEB_DATA ${CMAKE_CURRENT_BINARY_DIR}/data)
set(WEB_FONT /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf)

list(TRANSFORM SPUD_DATA_FILES PREPEND ${SPUD_DATA_DIR}/ OUTPUT_VARIABLE WEB_GAME_PATHS)
add_custom_command(OUTPUT ${WEB_DATA}.stamp
                   COMMAND ${WEB_DIR}/stage_data.sh ${SPUD_DATA_DIR} ${WEB_DATA} ${SPUD_DATA_FILES}
                   COMMAND ${CMAKE_COMMAND} -E touch ${WEB_DATA}.stamp
                   DEPENDS ${WEB_GAME_PATHS} ${WEB_DIR}/stage_data.sh
                   COMMENT "Packing the game's data for the page")
add_custom_target(spudworks_web_data DEPENDS ${WEB_DATA}.stamp)
add_dependencies(spudworks spudworks_web_data)

set_target_properties(spudworks PROPERTIES OUTPUT_NAME index SUFFIX ".html"
                      LINK_DEPENDS "${WEB_DIR}/shell.html;${WEB_DIR}/page.js;${WEB_DIR}/sdl_library_funcs.json;${WEB_DATA}.stamp")
target_link_options(spudworks PRIVATE
  "SHELL:--shell-file ${WEB_DIR}/shell.html" "SHELL:--pre-js ${WEB_DIR}/page.js"
  "SHELL:--preload-file ${WEB_DATA}@/game" "SHELL:--preload-file ${WEB_FONT}@${WEB_FONT}"
  -lidbfs.js -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sMINIFY_HTML=0
  "SHELL:-s EXPORTED_RUNTIME_METHODS=[callMain,ccall]"
  # What SDL's JavaScript calls, as the SDL port would ask for it.
  "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${WEB_DIR}/sdl_library_funcs.json")
