#pragma once
// A canvas that draws nothing and measures text with the real fonts: headless
// ticks that are not photographed still run every drawing handler, cheaply, and
// texts fitted by their widths break exactly as on a player's screen.
#include "platform/engine/canvas.h"
#include "platform/sdl/font_set.h"

namespace bs {

class MeasureCanvas : public Canvas {
public:
    explicit MeasureCanvas(FontSet& fonts) : fonts_(fonts) {}

    void setView(double, double, double, double) override {}
    void clear(Color) override {}
    void sprite(int, int, double, double, double, double, double, Color, double) override {}
    void spritePart(int, int, int, int, int, int, double, double, double, double, Color,
                    double) override {}
    void fillRect(const Box&, Color, double) override {}
    void outlineRect(const Box&, Color, double, double) override {}
    void text(std::string_view, double, double, const TextStyle&) override {}
    double textWidth(std::string_view utf8, FontRole font) override;
    void layer(int, double, double, double) override {}
    void setSmoothFiltering(bool) override {}
    bool drawsPixels() const override { return false; }

private:
    FontSet& fonts_;
};

}  // namespace bs
