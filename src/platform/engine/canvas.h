#pragma once
// What entities draw on. Every coordinate is a scene point; the canvas maps the
// view rectangle (the camera) onto the 1280x720 screen.
#include <string_view>

#include "platform/engine/color.h"
#include "platform/engine/geometry.h"

namespace bs {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// A font by the role the game gives it (its roles are the game's own names); a
// role is one TTF file at one pixel size, and role 0 is a text style's default.
using FontRole = int;
struct FontFace {
    const char* file;  // inside the fonts folder
    int size;          // pixels at text scale 1
};

struct TextStyle {
    FontRole font = 0;
    HAlign halign = HAlign::Left;
    VAlign valign = VAlign::Top;
    double scale = 1;  // 1 draws the font at its own pixel size in scene pixels
    Color color = kWhite;
    double alpha = 1;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    // The scene rectangle shown on the whole screen.
    virtual void setView(double left, double top, double width, double height) = 0;
    virtual void clear(Color color) = 0;

    // Sprite `number`, frame index taken modulo its frame count, with its origin at
    // (x, y); scales mirror about the origin when negative; rotation in degrees
    // counter-clockwise about the origin.
    virtual void sprite(int number, int frame, double x, double y, double xscale, double yscale,
                        double rotation, Color tint, double alpha) = 0;
    // The part (sx, sy, sw, sh) of a frame, its top-left corner at (x, y).
    virtual void spritePart(int number, int frame, int sx, int sy, int sw, int sh, double x,
                            double y, double xscale, double yscale, Color tint, double alpha) = 0;
    virtual void fillRect(const Box& box, Color color, double alpha) = 0;
    virtual void outlineRect(const Box& box, Color color, double alpha, double thickness) = 0;
    virtual void text(std::string_view utf8, double x, double y, const TextStyle& style) = 0;
    // Width in the font's own pixels at scale 1, as the font measures it.
    virtual double textWidth(std::string_view utf8, FontRole font) = 0;
    // A background layer: sprite `number` at `scale`, its top-left at (x, y) in scene
    // pixels and repeated left and right across the whole view.
    virtual void layer(int number, double scale, double x, double y) = 0;
    // Smooth (linear) or nearest-neighbour sampling for everything drawn from now on.
    virtual void setSmoothFiltering(bool smooth) = 0;
    // False for a canvas that only measures: the scene then runs the drawing
    // handlers without working out the drawing order.
    virtual bool drawsPixels() const { return true; }
};

// A canvas that takes every call and draws nothing; texts measure `textWidth`'s
// answer. Headless ticks, tools and tests build on it.
class BlankCanvas : public Canvas {
public:
    void setView(double, double, double, double) override {}
    void clear(Color) override {}
    void sprite(int, int, double, double, double, double, double, Color, double) override {}
    void spritePart(int, int, int, int, int, int, double, double, double, double, Color,
                    double) override {}
    void fillRect(const Box&, Color, double) override {}
    void outlineRect(const Box&, Color, double, double) override {}
    void text(std::string_view, double, double, const TextStyle&) override {}
    double textWidth(std::string_view, FontRole) override { return 0; }
    void layer(int, double, double, double) override {}
    void setSmoothFiltering(bool) override {}
};

}  // namespace bs
