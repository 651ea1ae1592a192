#pragma once
// A custom map's small picture, for its row in the map list: the stretch of the map
// round its hero, each piece a patch of its own colour.
// Made once from the map read from its slot file, then drawn as it is.
#include <vector>

#include "editor/map_reader.h"
#include "platform/engine/canvas.h"
#include "platform/engine/sprite_catalogue.h"

namespace bs {

struct MapPicture {
    struct Patch {
        double x0, y0, x1, y1;  // from the picture's top-left corner
        Color color;
    };
    std::vector<Patch> patches;  // in drawing order, runs of one colour in a row merged
};

// The picture of `map` shrunk into `width` x `height` scene pixels: the rows its
// pieces stand in (nine at the least, the map's whole height at the most) fill its
// height, and it shows the stretch that begins a third of its width left of the hero
// (the map's left end when there is none). A piece's colour is the mean of its
// look's visible pixels.
MapPicture pictureOf(const CustomMap& map, const SpriteCatalogue& sprites, double width,
                     double height);

// The sky, then the pieces, with the picture's top-left corner at (left, top).
void drawMapPicture(Canvas& canvas, const MapPicture& picture, double left, double top,
                    double width, double height);

}  // namespace bs
