#pragma once
// Reads the sprite sources of a folder (see docs/sprites.md), paints every sprite
// and fills a catalogue with them in the order that order.txt gives.
#include <string>

#include "platform/engine/sprite_catalogue.h"

namespace bs {

// Returns false and fills `error` with one line naming the file when a source
// cannot be read; `out` is then left as it was.
bool loadSpriteCatalogue(const std::string& dir, SpriteCatalogue* out, std::string* error);

}  // namespace bs
