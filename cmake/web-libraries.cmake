# The libraries of the browser build, as the targets the desktop build gets from
# pkg-config: built from Debian's sources into BUGSTAGE_WEB_PREFIX by
# tools/web/companions.sh. No threads in the page: Threads::Threads links nothing.
if(NOT BUGSTAGE_WEB_PREFIX)
    message(FATAL_ERROR "set BUGSTAGE_WEB_PREFIX to what tools/web/companions.sh prints (make web)")
endif()
function(bugstage_web_library name)
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    set(files)
    foreach(lib ${ARGN})
        list(APPEND files ${BUGSTAGE_WEB_PREFIX}/lib/lib${lib}.a)
    endforeach()
    set_target_properties(${name} PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${BUGSTAGE_WEB_PREFIX}/include;${BUGSTAGE_WEB_PREFIX}/include/SDL2"
        INTERFACE_LINK_LIBRARIES "${files}")
endfunction()
bugstage_web_library(PkgConfig::SDL2 SDL2)
bugstage_web_library(PkgConfig::ZLIB z)
bugstage_web_library(PkgConfig::SDL2_TTF SDL2_ttf freetype SDL2)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# Exceptions are caught in the page as on the desktop (without it, a throw ends it).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
