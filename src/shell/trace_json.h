#pragma once
// The runner's JSON lines: the state after a tick, and the entities of a kind.
#include <string>
#include <vector>

#include "state/bugstage_game.h"

namespace bs {

// One line of `--trace` for tick `tick`, with the sounds started in it.
std::string traceLine(BugstageGame& g, long long tick, const std::vector<std::string>& sounds);
// The line after a tick's trace line for an address the game opened in that tick.
std::string openedLine(long long tick, const std::string& url);
// A notice that came up over the scene in that tick.
std::string noticeLine(long long tick, const std::string& text);
// One line of `--dump`: every active entity of the kind or group `kind`.
std::string dumpLine(BugstageGame& g, long long tick, const std::string& kind);

}  // namespace bs
