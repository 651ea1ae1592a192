#pragma once
// A canvas that draws nothing and measures text with the real fonts: headless
// ticks that are not photographed still run every drawing handler, cheaply, and
// texts fitted by their widths break exactly as on a player's screen.
#include "platform/engine/canvas.h"
#include "platform/sdl/font_set.h"

namespace bs {

class MeasureCanvas : public BlankCanvas {
public:
    explicit MeasureCanvas(FontSet& fonts) : fonts_(fonts) {}

    double textWidth(std::string_view utf8, FontRole font) override;
    bool drawsPixels() const override { return false; }

private:
    FontSet& fonts_;
};

}  // namespace bs
