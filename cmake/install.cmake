# `make install` and the Debian package: the two programs under bin/, the content
# under share/bugstage/ (where the game finds it from bin/, App::contentFolderFrom),
# the Korean fonts as links to the system's own, a desktop entry, icons drawn from
# the game's sprites and the AppStream metadata.
include(GNUInstallDirs)

file(STRINGS ${CMAKE_SOURCE_DIR}/src/shell/version.h version_line REGEX "kVersion = ")
string(REGEX MATCH "[0-9]+\\.[0-9]+\\.[0-9]+" BUGSTAGE_VERSION "${version_line}")
set(BUGSTAGE_APP_ID com.padosom.bugstage)

# The icons, drawn at build time from the sprite sources.
add_executable(bugstage-make-icons tools/make_icons.cpp)
target_link_libraries(bugstage-make-icons PRIVATE bs_art bs_sdl)
set(BUGSTAGE_ICON_SIZES 16 32 48 64 128 256)
set(BUGSTAGE_ICON_OUT ${CMAKE_BINARY_DIR}/icons)
set(icon_files)
foreach(size ${BUGSTAGE_ICON_SIZES})
    list(APPEND icon_files ${BUGSTAGE_ICON_OUT}/${size}x${size}/bugstage.png)
endforeach()
file(GLOB sprite_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/sprites/*)
add_custom_command(OUTPUT ${icon_files}
    COMMAND bugstage-make-icons ${CMAKE_SOURCE_DIR}/content/sprites ${BUGSTAGE_ICON_OUT}
        ${BUGSTAGE_ICON_SIZES}
    DEPENDS bugstage-make-icons ${sprite_sources}
    COMMENT "Drawing the icons")
add_custom_target(icons ALL DEPENDS ${icon_files})

configure_file(${CMAKE_SOURCE_DIR}/packaging/${BUGSTAGE_APP_ID}.metainfo.xml
    ${CMAKE_BINARY_DIR}/${BUGSTAGE_APP_ID}.metainfo.xml @ONLY)

install(TARGETS bugstage bugstage-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set(share ${CMAKE_INSTALL_DATADIR})
# The fonts are not copied: they stay Debian's (fonts-nanum), linked below.
install(DIRECTORY ${BUGSTAGE_CONTENT_OUT}/ DESTINATION ${share}/bugstage
    PATTERN fonts EXCLUDE)
foreach(f ${BUGSTAGE_FONTS})
    install(CODE "
        set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${share}/bugstage/fonts/${f}\")
        get_filename_component(dir \"\${link}\" DIRECTORY)
        file(MAKE_DIRECTORY \"\${dir}\")
        file(REMOVE \"\${link}\")
        file(CREATE_LINK \"${BUGSTAGE_FONT_DIR}/${f}\" \"\${link}\" SYMBOLIC)
        message(STATUS \"Linking: \${link} -> ${BUGSTAGE_FONT_DIR}/${f}\")")
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${BUGSTAGE_APP_ID}.desktop
    DESTINATION ${share}/applications)
install(FILES ${CMAKE_BINARY_DIR}/${BUGSTAGE_APP_ID}.metainfo.xml DESTINATION ${share}/metainfo)
foreach(size ${BUGSTAGE_ICON_SIZES})
    install(FILES ${BUGSTAGE_ICON_OUT}/${size}x${size}/bugstage.png
        DESTINATION ${share}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/COPYING.md
    ${CMAKE_SOURCE_DIR}/LICENSES/CC-BY-SA-4.0.txt ${CMAKE_SOURCE_DIR}/README.md
    DESTINATION ${CMAKE_INSTALL_DOCDIR})
