#pragma once
// The game's content with one stage file taken away or spoiled, for the paths a
// player takes when a file of the installation is missing or damaged. Everything
// else is linked, not copied; the runner is copied in beside it, since it finds
// its content beside its own executable.
#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace bs::testing {

class ContentCopy {
public:
    // `stageFile` is a file of the stages folder ("r_n1.stage", "default.legend");
    // it is left out, or holds `spoilt` when that is not empty.
    explicit ContentCopy(const std::string& stageFile, const std::string& spoilt = "") {
        namespace fs = std::filesystem;
        const fs::path from = BUGSTAGE_CONTENT_DIR, to = root_.file("content");
        fs::create_directories(fs::path(to) / "stages");
        for (const auto& e : fs::directory_iterator(from))
            if (e.path().filename() != "stages")
                fs::create_symlink(e.path(), fs::path(to) / e.path().filename());
        for (const auto& e : fs::directory_iterator(from / "stages")) {
            const fs::path here = fs::path(to) / "stages" / e.path().filename();
            if (e.path().filename() != stageFile)
                fs::create_symlink(e.path(), here);
            else if (!spoilt.empty())
                std::ofstream(here) << spoilt;
        }
        fs::copy_file(BUGSTAGE_SIM, root_.file("bugstage-sim"));
    }

    // The content folder, for a game opened in the test's own process.
    std::string content() const { return root_.file("content"); }
    // The runner beside that content folder.
    std::string sim() const { return root_.file("bugstage-sim"); }
    // Where the stage file would lie.
    std::string stagePath(const std::string& file) const { return content() + "/stages/" + file; }

private:
    TempDir root_{"content"};
};

}  // namespace bs::testing
