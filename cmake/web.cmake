# The browser build's programs (make web, docs/web.md):
# - bugstage-sim.js, the headless runner under node, reading and writing the real
#   file system, so that it replays what the desktop runner replays;
# - bugstage.js, the page's game (web/index.html), its content preloaded.
add_executable(bugstage-sim src/main_sim.cpp)
target_link_libraries(bugstage-sim PRIVATE bs_app)
target_link_options(bugstage-sim PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node
    -sEXIT_RUNTIME=1)

# The page's game. Its content (WEB_CONTENT, made by tools/web/make-content.sh) is
# preloaded into the page's memory at /content; saves live at /save in the
# browser's persistent storage (IDBFS).
set(BUGSTAGE_WEB_CONTENT ${CMAKE_BINARY_DIR}/page-content CACHE PATH "The page's content")
add_executable(bugstage src/main_web.cpp)
target_link_libraries(bugstage PRIVATE bs_app)
target_link_options(bugstage PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864 -sFORCE_FILESYSTEM=1 -lidbfs.js
    "--preload-file=${BUGSTAGE_WEB_CONTENT}@/content"
    "-sEXPORTED_RUNTIME_METHODS=['ccall','cwrap','FS','IDBFS','UTF8ToString','addRunDependency','removeRunDependency']"
    "--js-library=${CMAKE_SOURCE_DIR}/src/platform/sdl/web_library.js"
    -sMINIFY_HTML=0)
set_target_properties(bugstage PROPERTIES LINK_DEPENDS
    "${BUGSTAGE_WEB_CONTENT}.stamp;${CMAKE_SOURCE_DIR}/src/platform/sdl/web_library.js")
