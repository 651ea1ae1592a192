#pragma once
// Texts fitted into a box the way the dialogs fit theirs: broken at any character
// into lines no wider than 450 font units at scale 1, each extra line shrinking the
// text by 1.2. The dialogs and the notices over the scene share it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bs {

struct FittedText {
    std::vector<std::string> lines;
    double size = 1;
};
// `width` measures a text at scale 1 in the font it will be drawn with.
FittedText fitDialogText(std::string_view text,
                         const std::function<double(std::string_view)>& width);

}  // namespace bs
