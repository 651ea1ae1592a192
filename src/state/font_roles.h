#pragma once
// The game's fonts by role: which TTF file and pixel size each kind of text uses.
#include <vector>

#include "platform/engine/canvas.h"

namespace bs {

struct Font {
    // List comes first: it is what a text style draws with unless told otherwise.
    enum Role : FontRole {
        List,
        Display,
        Dialog,
        Banner,
        Checkpoint,
        Settings,
        Heading,
        Caption,
        Label,
        Count
    };
};

// The face of every role, indexed by role.
std::vector<FontFace> gameFontFaces();

}  // namespace bs
