# The browser build's programs (make web, docs/web.md):
# - bugstage-sim.js, the headless runner under node, reading and writing the real
#   file system, so that it replays what the desktop runner replays;
# - bugstage.js, the page's game (web/index.html), its content preloaded.
add_executable(bugstage-sim src/main_sim.cpp)
target_link_libraries(bugstage-sim PRIVATE bs_app)
target_link_options(bugstage-sim PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node
    -sEXIT_RUNTIME=1)
