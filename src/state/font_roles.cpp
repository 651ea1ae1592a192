#include "state/font_roles.h"

namespace bs {

std::vector<FontFace> gameFontFaces() {
    std::vector<FontFace> faces(Font::Count);
    faces[Font::List] = {"NanumGothicBold.ttf", 28};           // stage list rows
    faces[Font::Display] = {"NanumSquareRoundB.ttf", 96};      // "Stage 3" titles
    faces[Font::Dialog] = {"NanumSquareRoundB.ttf", 40};       // yes/no dialogs
    faces[Font::Banner] = {"NanumSquareRoundB.ttf", 32};       // the bug banner
    faces[Font::Checkpoint] = {"NanumSquareRoundB.ttf", 128};  // drawn at 1/8 scale
    faces[Font::Settings] = {"NanumSquareRoundB.ttf", 40};     // slider labels
    faces[Font::Heading] = {"NanumSquareRoundB.ttf", 48};      // screen headings
    faces[Font::Caption] = {"NanumGothic.ttf", 24};            // small captions
    return faces;
}

}  // namespace bs
