#pragma once
// A canvas that hashes every drawing call it is given, in order, before passing it
// on to the canvas under it: two frames hash alike only when they ask for the
// same sprites, frames, places, scales, colours, texts and views. Sprites count by
// name, so that a sprite added to the catalogue moves no hash.
#include "platform/engine/canvas.h"
#include "platform/engine/run_hash.h"
#include "platform/engine/sprite_catalogue.h"

namespace bs {

class HashingCanvas : public Canvas {
public:
    HashingCanvas(Canvas& under, const SpriteCatalogue& sprites)
        : under_(under), sprites_(sprites) {}

    // The hash of every call since it was made (or since the last restart).
    const RunHash& hash() const { return hash_; }
    void restart() { hash_ = RunHash(); }

    void setView(double left, double top, double width, double height) override;
    void clear(Color color) override;
    void sprite(int number, int frame, double x, double y, double xscale, double yscale,
                double rotation, Color tint, double alpha) override;
    void spritePart(int number, int frame, int sx, int sy, int sw, int sh, double x, double y,
                    double xscale, double yscale, Color tint, double alpha) override;
    void fillRect(const Box& box, Color color, double alpha) override;
    void outlineRect(const Box& box, Color color, double alpha, double thickness) override;
    void text(std::string_view utf8, double x, double y, const TextStyle& style) override;
    double textWidth(std::string_view utf8, FontRole font) override;
    void layer(int number, double scale, double x, double y) override;
    void setSmoothFiltering(bool smooth) override;
    // The order of the calls is part of the picture, so the scene works it out
    // as it does for a screen, whatever the canvas underneath.
    bool drawsPixels() const override { return true; }

private:
    void addSprite(int number);
    void addColor(Color c);

    Canvas& under_;
    const SpriteCatalogue& sprites_;
    RunHash hash_;
};

}  // namespace bs
