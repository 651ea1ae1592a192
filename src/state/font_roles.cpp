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
    // The bug type labels of the editor, in the banner's face: at the third of the
    // palette's scale they are 14 screen pixels high, so that "캐릭터랜덤" fits the
    // 80 pixels between two choices.
    faces[Font::Label] = {"NanumSquareRoundB.ttf", 21};
    return faces;
}

}  // namespace bs
