# Copies the game's content and the Korean fonts into the build's content folder,
# so that the game finds everything beside itself and never at a system path.
set(BUGSTAGE_FONT_DIR /usr/share/fonts/truetype/nanum CACHE PATH "Where fonts-nanum put its fonts")
set(BUGSTAGE_FONTS NanumGothic.ttf NanumGothicBold.ttf NanumSquareRoundB.ttf NanumSquareRoundR.ttf
    NanumBarunGothicBold.ttf NanumMyeongjoBold.ttf)
foreach(f ${BUGSTAGE_FONTS})
    if(NOT EXISTS ${BUGSTAGE_FONT_DIR}/${f})
        message(FATAL_ERROR "Font ${f} not found in ${BUGSTAGE_FONT_DIR}: install fonts-nanum (make deps)")
    endif()
endforeach()

file(GLOB_RECURSE BUGSTAGE_CONTENT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set(content_stamp ${CMAKE_BINARY_DIR}/content.stamp)
set(font_copies)
foreach(f ${BUGSTAGE_FONTS})
    list(APPEND font_copies COMMAND ${CMAKE_COMMAND} -E copy_if_different
        ${BUGSTAGE_FONT_DIR}/${f} ${BUGSTAGE_CONTENT_OUT}/fonts/${f})
endforeach()
add_custom_command(OUTPUT ${content_stamp}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/content ${BUGSTAGE_CONTENT_OUT}
    ${font_copies}
    COMMAND ${CMAKE_COMMAND} -E touch ${content_stamp}
    DEPENDS ${BUGSTAGE_CONTENT_SOURCES}
    COMMENT "Copying content and fonts")
add_custom_target(content DEPENDS ${content_stamp})
add_dependencies(content sound_wavs)  # the rendered sounds (CMakeLists.txt)
