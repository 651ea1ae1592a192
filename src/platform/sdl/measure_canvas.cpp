/*
 * Passes text measuring to the shared FontSet, whose cache of widths then serves repeated texts.
 */
#include "platform/sdl/measure_canvas.h"

namespace bs {

double MeasureCanvas::textWidth(std::string_view utf8, FontRole font) {
    return fonts_.width(utf8, font);
}

}  // namespace bs
