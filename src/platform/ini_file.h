#pragma once
// Numbers kept by section and key in small INI files in the storage folder.
// A file is read whole when opened and written whole by commit(), through a
// temporary file renamed over the old one, so a crash or a full disk never leaves
// a half-written file and no key of another writer is lost.
#include <string>
#include <vector>

namespace bs {

class IniFile {
public:
    // Reads `folder`/`name`; a missing or unreadable file opens empty.
    static IniFile open(const std::string& folder, const std::string& name);

    // The value of `key` in `section`, or `fallback` when absent or not a number.
    double number(const std::string& section, const std::string& key, double fallback) const;
    bool has(const std::string& section, const std::string& key) const;
    // Sets a value in memory, keeping every other key, section and line as it was.
    void setNumber(const std::string& section, const std::string& key, double value);
    // Writes the file if anything changed. Returns false when the write failed, in
    // which case the file on disk is exactly what it was before.
    bool commit();

    const std::string& path() const { return path_; }

private:
    struct Line;
    std::string path_;
    std::vector<std::string> lines_;
    bool dirty_ = false;
};

// Shortest text that reads back to the same double; whole numbers as plain integers.
std::string formatNumber(double value);
// Reads a number as the storage files hold it; false when the text is not a number.
bool parseNumber(const std::string& text, double* value);

}  // namespace bs
