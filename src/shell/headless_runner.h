#pragma once
// bugstage-sim: the game without a window, tick by tick, from an input script.
// Its command line is a stable interface (docs/runner.md).
#include <string>
#include <vector>

namespace bs {

// Runs the runner with its arguments (without the program name); returns the exit
// code. Output goes to stdout, the one line of a bad argument to stderr.
int runHeadless(const std::vector<std::string>& args);

}  // namespace bs
