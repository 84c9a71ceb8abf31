# The browser build's page, included by CMakeLists.txt under emscripten (the web preset). The
# game becomes rowguard.js + rowguard.wasm; the font, cut to the characters of the texts, is
# preloaded as rowguard.data; the page and its script are copied beside them. The folder
# build/web/site/ is then the whole site, for tools/run-web.sh or any static web host.

set(ROWGUARD_SITE ${CMAKE_BINARY_DIR}/site)
set(ROWGUARD_PRELOAD ${CMAKE_BINARY_DIR}/preload)
set(ROWGUARD_WEB_FONT /usr/share/fonts/truetype/wqy/wqy-microhei.ttc CACHE FILEPATH
    "The CJK font the browser build's subset is cut from")
find_program(ROWGUARD_PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

file(GLOB_RECURSE ROWGUARD_TEXT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*.json)
add_custom_command(
  OUTPUT ${ROWGUARD_PRELOAD}/font/rowguard.ttf
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ROWGUARD_PRELOAD}/font
  COMMAND ${ROWGUARD_PYTHON3} ${CMAKE_SOURCE_DIR}/tools/font-subset.py ${ROWGUARD_WEB_FONT} 0
          ${ROWGUARD_PRELOAD}/font/rowguard.ttf ${CMAKE_SOURCE_DIR}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/font-subset.py ${ROWGUARD_TEXT_SOURCES} ${GAME_SOURCES}
  COMMENT "Cutting the font down to the texts' characters"
  VERBATIM)
add_custom_target(rowguard_web_font DEPENDS ${ROWGUARD_PRELOAD}/font/rowguard.ttf)

# The browser-only pieces: the storage room of the engine and the page's entry point.
file(GLOB ROWGUARD_ENGINE_WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/web/*.cpp)
target_sources(rowguard PRIVATE ${ROWGUARD_ENGINE_WEB_SOURCES})
add_dependencies(rowguard rowguard_web_font)
set_target_properties(rowguard PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${ROWGUARD_SITE})
target_link_options(rowguard PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sTOTAL_STACK=1048576
  -sEXIT_RUNTIME=0
  -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_rowguard_console,_rowguard_frame_stats,_free
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,FS
  # SDL's audio driver calls these from its own JavaScript.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web-js-functions.json
  -lidbfs.js
  -lhtml5
  --preload-file ${ROWGUARD_PRELOAD}/font@/font)
set_property(TARGET rowguard APPEND PROPERTY LINK_DEPENDS ${ROWGUARD_PRELOAD}/font/rowguard.ttf)

# The page and its scripts, copied on every build so that an edit shows on the next reload.
file(GLOB ROWGUARD_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.html ${CMAKE_SOURCE_DIR}/web/*.js
     ${CMAKE_SOURCE_DIR}/web/*.css)
add_custom_target(rowguard_web_page ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ROWGUARD_SITE}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ROWGUARD_PAGE_FILES} ${ROWGUARD_SITE}
  DEPENDS ${ROWGUARD_PAGE_FILES}
  COMMENT "Copying the page"
  VERBATIM)

# The crowded battle's figures in the browser: a module of its own beside the site, run by
# tests/web/figures.mjs in a page of its own (web/bench/crowd.html).
set(ROWGUARD_BENCH_SITE ${CMAKE_BINARY_DIR}/bench-site)
add_dependencies(rowguard_crowd rowguard_web_font)
set_target_properties(rowguard_crowd PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${ROWGUARD_BENCH_SITE})
target_link_options(rowguard_crowd PRIVATE -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web-js-functions.json
  --preload-file ${ROWGUARD_PRELOAD}/font@/font)
add_custom_command(TARGET rowguard_crowd POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/bench/crowd.html ${ROWGUARD_BENCH_SITE}
  VERBATIM)
