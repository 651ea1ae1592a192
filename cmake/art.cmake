# The art tools: the contact sheet of the sprite catalogue (docs/contact-sheet.png)
# and the glyph baker for the text inside images. They read the sources in the
# repository, not the build's copy, since their output is committed beside them.
set(BUGSTAGE_ART_PATHS
    BUGSTAGE_SOURCE_SPRITES="${CMAKE_SOURCE_DIR}/content/sprites"
    BUGSTAGE_SOURCE_DOCS="${CMAKE_SOURCE_DIR}/docs"
    BUGSTAGE_FONT_DIR="${BUGSTAGE_FONT_DIR}")

add_executable(bugstage-contact-sheet tools/contact_sheet.cpp)
target_link_libraries(bugstage-contact-sheet PRIVATE bs_art PkgConfig::SDL2
    PkgConfig::SDL2_IMAGE PkgConfig::SDL2_TTF)
target_compile_definitions(bugstage-contact-sheet PRIVATE ${BUGSTAGE_ART_PATHS})

add_executable(bugstage-bake-glyphs tools/bake_glyphs.cpp)
target_link_libraries(bugstage-bake-glyphs PRIVATE bs_art PkgConfig::SDL2 PkgConfig::SDL2_TTF)
target_compile_definitions(bugstage-bake-glyphs PRIVATE ${BUGSTAGE_ART_PATHS})

# The stage makers' tool: a small map of a whole stage, and a recorded clear.
add_executable(bugstage-stage-tool tools/stage_tool.cpp)
target_link_libraries(bugstage-stage-tool PRIVATE bs_app PkgConfig::SDL2 PkgConfig::SDL2_IMAGE)
# It records with the clear test's scripted player (tests/support/scripted_player.h).
target_include_directories(bugstage-stage-tool PRIVATE ${CMAKE_SOURCE_DIR}/tests)
# The stage lists of the tests tell it which endless stage gives a layout a bug type.
target_compile_definitions(bugstage-stage-tool PRIVATE BUGSTAGE_CONTENT_DIR="${BUGSTAGE_CONTENT_OUT}"
    BUGSTAGE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_dependencies(bugstage-stage-tool content)
# The replay search's test runs the tool's find command as a stage maker does.
target_compile_definitions(tests_bug_clears PRIVATE
    BUGSTAGE_STAGE_TOOL="$<TARGET_FILE:bugstage-stage-tool>")
add_dependencies(tests_bug_clears bugstage-stage-tool)
