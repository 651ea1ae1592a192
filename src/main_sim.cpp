// bugstage-sim: the game headless, deterministic, from an input script.
#include <string>
#include <vector>

#include "shell/headless_runner.h"

int main(int argc, char** argv) {
    return bs::runHeadless(std::vector<std::string>(argv + 1, argv + argc));
}
