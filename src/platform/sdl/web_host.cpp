/*
 * Asks the script host for the program's folder through a small JavaScript function; without
 * Emscripten the answer is an empty string.
 */
#include "platform/sdl/web_host.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>

// clang-format off
EM_JS(char*, bs_program_folder, (), {
    var dir = (typeof __dirname !== 'undefined') ? __dirname + '/' : '/';
    var size = lengthBytesUTF8(dir) + 1;
    var text = _malloc(size);
    stringToUTF8(dir, text, size);
    return text;
});
// clang-format on
#endif

namespace bs::web {

std::string programFolder() {
#ifdef __EMSCRIPTEN__
    char* text = bs_program_folder();
    std::string dir = text;
    // The script allocated this text with _malloc, so it is freed here once copied.
    std::free(text);
    return dir;
#else
    return "";
#endif
}

}  // namespace bs::web
