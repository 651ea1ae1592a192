#pragma once
// The runner's output lines read as JSON, by a library of the tests' own: a check
// asks for a field's value, never for a piece of the line's text (`"goal":1`
// would also be found in `"goal":10`).
#include <nlohmann/json.hpp>
#include <string>

#include "support/sim_run.h"

namespace bs::testing {

using Json = nlohmann::json;

// The line as JSON; a line that is not JSON fails the test that reads it.
inline Json parsed(const std::string& line) {
    Json j = Json::parse(line, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << "not JSON: " << line;
    return j;
}

// The trace line of tick `tick`, or null past the end.
inline Json traceAt(const SimRun& run, long tick) {
    const std::string line = run.tick(tick);
    return line.empty() ? Json() : parsed(line);
}

// Whether a dump's or list's entities hold one of kind `kind`.
inline bool holdsKind(const Json& entities, const std::string& kind) {
    for (const Json& e : entities)
        if (e.value("kind", "") == kind) return true;
    return false;
}

// Whether a traced run reached the flag, and whether the hero died on the way.
struct RunEnd {
    bool cleared = false;
    bool died = false;
};
inline RunEnd endOf(const SimRun& run) {
    RunEnd end;
    for (const std::string& line : run.lines) {
        const Json gs = parsed(line)["gs"];
        end.cleared |= gs["goal"] == 1;
        end.died |= gs["dead"] == 1;
    }
    return end;
}

}  // namespace bs::testing
