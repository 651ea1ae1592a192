// The runner's input script reader on any bytes: it accepts or refuses with one
// line naming the line, and what it accepts holds touch points on finite places.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "shell/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string data(reinterpret_cast<const char*>(bytes), size);
    bs::InputScript script;
    std::string error;
    if (!script.parse(data, "fuzz", &error)) {
        FUZZ_CHECK(!error.empty() && error.find('\n') == std::string::npos);
        return 0;
    }
    // Every tick a line could name, roughly: the first ones and the digits' values.
    for (long tick : {1L, 2L, 3L, 60L, 1000L, 1L << 40, 0x7ffffffffffffffeL}) {
        const bs::RawInput raw = script.at(tick);
        for (int i = 0; i < bs::kTouchPoints; ++i) {
            if (!raw.touchDown[i]) continue;
            FUZZ_CHECK(std::isfinite(raw.touchX[i]) && std::isfinite(raw.touchY[i]));
        }
    }
    return 0;
}
