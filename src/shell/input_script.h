#pragma once
// The runner's input script: from tick T on, until the next line, exactly the
// listed inputs are held; `back` is one press of the Back key on tick T.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/input.h"

namespace bs {

class InputScript {
public:
    // Parses `text`, named `file` in errors; false with one line "file:line: what"
    // in `error`. Without a name the text is called "input".
    bool parse(std::string_view text, const std::string& file, std::string* error);
    bool parse(std::string_view text, std::string* error);
    // What tick `tick` (from 1) reads.
    RawInput at(long long tick) const;

private:
    struct Line {
        long long tick;
        RawInput held;
    };
    std::vector<Line> lines_;
};

}  // namespace bs
