/*
 * Folds each drawing call into a running hash, then hands the same arguments to the canvas
 * underneath. A call enters the hash as its own word first, then its values in a fixed order;
 * addSprite and addColor do the parts that several calls share. The order of these lines and lists
 * is part of the result, so moving one changes the hash of an unchanged picture.
 */
#include "platform/engine/hashing_canvas.h"

namespace bs {

namespace {

// Each call begins with its own word, so that the same numbers given to two
// different calls never hash alike.
enum Call : uint64_t { kView = 1, kClear, kSprite, kPart, kFill, kOutline, kText, kLayer, kSmooth };

}  // namespace

// Hashes a sprite by its name in the catalogue; a number outside the catalogue has no name to look
// up, so the number itself goes in.
void HashingCanvas::addSprite(int number) {
    if (number >= 0 && number < sprites_.size())
        hash_.add(std::string_view(sprites_.at(number).name));
    else
        hash_.add(number);
}

// Packs the three channels into one number, red highest: red 1, green 2, blue 3 gives 65536 + 512
// + 3 = 66051.
void HashingCanvas::addColor(Color c) {
    hash_.add(uint64_t{c.r} << 16 | uint64_t{c.g} << 8 | c.b);
}

void HashingCanvas::setView(double left, double top, double width, double height) {
    hash_.add(uint64_t{kView});
    for (double v : {left, top, width, height}) hash_.add(v);
    under_.setView(left, top, width, height);
}

void HashingCanvas::clear(Color color) {
    hash_.add(uint64_t{kClear});
    addColor(color);
    under_.clear(color);
}

void HashingCanvas::sprite(int number, int frame, double x, double y, double xscale, double yscale,
                           double rotation, Color tint, double alpha) {
    hash_.add(uint64_t{kSprite});
    addSprite(number);
    hash_.add(frame);
    for (double v : {x, y, xscale, yscale, rotation, alpha}) hash_.add(v);
    addColor(tint);
    under_.sprite(number, frame, x, y, xscale, yscale, rotation, tint, alpha);
}

void HashingCanvas::spritePart(int number, int frame, int sx, int sy, int sw, int sh, double x,
                               double y, double xscale, double yscale, Color tint, double alpha) {
    hash_.add(uint64_t{kPart});
    addSprite(number);
    // The whole numbers and the doubles go in as two runs, since the list of each loop holds a
    // single type.
    for (int v : {frame, sx, sy, sw, sh}) hash_.add(v);
    for (double v : {x, y, xscale, yscale, alpha}) hash_.add(v);
    addColor(tint);
    under_.spritePart(number, frame, sx, sy, sw, sh, x, y, xscale, yscale, tint, alpha);
}

void HashingCanvas::fillRect(const Box& box, Color color, double alpha) {
    hash_.add(uint64_t{kFill});
    for (double v : {box.left, box.top, box.right, box.bottom, alpha}) hash_.add(v);
    addColor(color);
    under_.fillRect(box, color, alpha);
}

void HashingCanvas::outlineRect(const Box& box, Color color, double alpha, double thickness) {
    hash_.add(uint64_t{kOutline});
    for (double v : {box.left, box.top, box.right, box.bottom, alpha, thickness}) hash_.add(v);
    addColor(color);
    under_.outlineRect(box, color, alpha, thickness);
}

void HashingCanvas::text(std::string_view utf8, double x, double y, const TextStyle& style) {
    hash_.add(uint64_t{kText});
    hash_.add(utf8);
    for (double v : {x, y, style.scale, style.alpha}) hash_.add(v);
    // The alignments are enumerations, cast so that they can share a list of int with the font.
    for (int v : {style.font, static_cast<int>(style.halign), static_cast<int>(style.valign)})
        hash_.add(v);
    addColor(style.color);
    under_.text(utf8, x, y, style);
}

// Widths come from the fonts underneath and are not hashed: where they matter,
// they move the texts and sprites placed by them.
double HashingCanvas::textWidth(std::string_view utf8, FontRole font) {
    return under_.textWidth(utf8, font);
}

void HashingCanvas::layer(int number, double scale, double x, double y) {
    hash_.add(uint64_t{kLayer});
    addSprite(number);
    for (double v : {scale, x, y}) hash_.add(v);
    under_.layer(number, scale, x, y);
}

void HashingCanvas::setSmoothFiltering(bool smooth) {
    hash_.add(uint64_t{kSmooth});
    // Hashed on each call, even one that sets what was already set.
    hash_.add(smooth);
    under_.setSmoothFiltering(smooth);
}

}  // namespace bs
