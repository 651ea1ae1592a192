#pragma once
// A folder of its own in the system's temporary directory, removed with everything
// in it when the object goes. Its name is made unique by mkdtemp, so two test runs
// on the same machine (or two tests in one run) never share a file.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace bs::testing {

class TempDir {
public:
    // `label` only helps a person tell the folders apart while a run is going.
    explicit TempDir(const std::string& label = "test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("bugstage-" + label + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // A test may have taken the write permission away to see a save fail.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // The path of `name` inside the folder.
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace bs::testing
