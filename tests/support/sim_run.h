#pragma once
// Runs bugstage-sim as a player's checks would: its exit code, its output lines
// and its error text.
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace bs::testing {

struct SimRun {
    int code = -1;
    std::vector<std::string> lines;  // stdout
    std::string err;

    // The trace line of tick `tick` (ticks from 1), or "" past the end.
    std::string tick(long tick) const {
        for (const std::string& l : lines)
            if (l.rfind("{\"tick\":" + std::to_string(tick) + ",\"scene\"", 0) == 0) return l;
        return "";
    }
};

// Runs `command` through the shell (the tests' own fixed commands only).
inline SimRun runCommand(const std::string& command) {
    TempDir out;
    const std::string errFile = out.path() + "/err";
    const std::string cmd = command + " 2>" + errFile;
    SimRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::string all;
    std::array<char, 65536> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) all.append(buf.data(), n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream in(all);
    for (std::string l; std::getline(in, l);) r.lines.push_back(l);
    std::ifstream e(errFile);
    std::getline(e, r.err, '\0');
    return r;
}

inline SimRun runSim(const std::string& args) {
    return runCommand(std::string(BUGSTAGE_SIM) + " " + args);
}

// A file `name` in `dir` holding `text`; its path.
inline std::string writeFile(const TempDir& dir, const std::string& name, const std::string& text) {
    const std::string path = dir.path() + "/" + name;
    std::ofstream(path) << text;
    return path;
}

}  // namespace bs::testing
