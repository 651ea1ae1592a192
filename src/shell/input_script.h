#pragma once
// The runner's input script: from tick T on, until the next line, exactly the
// listed inputs are held; `back` is one press of the Back key on tick T.
#include <string>
#include <vector>

#include "platform/engine/input.h"

namespace bs {

class InputScript {
public:
    // Parses `text`; false with one line (naming the line number) in `error`.
    bool parse(const std::string& text, std::string* error);
    // What tick `tick` (from 1) reads.
    RawInput at(long tick) const;

private:
    struct Line {
        long tick;
        RawInput held;
    };
    std::vector<Line> lines_;
};

}  // namespace bs
