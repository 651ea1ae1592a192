#pragma once
// Input scripts for bugstage-sim written as a player's touches: taps, held
// fingers, the Back key, and the trace lines' checks that go with them.
#include <initializer_list>
#include <map>
#include <string>

namespace bs::testing {

// A point on the 1280x720 screen.
struct Tap {
    double x, y;
};

class Script {
public:
    // Fingers 0, 1, ... held at these points from `tick` on.
    Script& hold(long tick, std::initializer_list<Tap> fingers) {
        std::string line;
        int i = 0;
        for (Tap t : fingers) {
            if (!line.empty()) line += " ";
            line += "touch:" + std::to_string(i++) + ":" + std::to_string(t.x) + ":" +
                    std::to_string(t.y);
        }
        lines_[tick] = line;
        return *this;
    }
    // Every finger lifted from `tick` on.
    Script& lift(long tick) {
        lines_[tick] = "";
        return *this;
    }
    // One finger down for a tick, then up.
    Script& tap(long tick, Tap at) { return hold(tick, {at}).lift(tick + 1); }
    Script& back(long tick) {
        lines_[tick] = "back";
        return *this;
    }
    std::string text() const {
        std::string out;
        for (auto& [tick, what] : lines_) out += std::to_string(tick) + " " + what + "\n";
        return out;
    }

private:
    std::map<long, std::string> lines_;
};

inline bool has(const std::string& line, const std::string& text) {
    return line.find(text) != std::string::npos;
}
inline std::string sceneIs(const std::string& name) {
    return "\"scene\":\"" + name + "\"";
}

}  // namespace bs::testing
