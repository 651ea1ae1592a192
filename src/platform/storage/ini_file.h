#pragma once
// Numbers kept by section and key in small INI files in the storage folder.
// A file is read whole when opened and written whole by commit(), through a
// temporary file renamed over the old one, so a crash or a full disk never leaves
// a half-written file and no key of another writer is lost.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace bs {

class IniFile {
public:
    // Called after every commit that wrote a file: the browser build copies the
    // storage folder into the browser's persistent storage then. None by default.
    static void setAfterCommit(void (*hook)());

    // Reads `folder`/`name`; a missing or unreadable file opens empty.
    static IniFile open(const std::string& folder, const std::string& name);
    // The same reading of text already in memory (a file handed to us whole). It
    // belongs to no folder: commit() refuses to write it.
    static IniFile fromText(std::string data);
    // A new empty file at `folder`/`name`, not read from disk: commit() writes it
    // over whatever the path holds, through the same temporary.
    static IniFile fresh(const std::string& folder, const std::string& name);

    // The value of `key` in `section`, or `fallback` when absent or not a number.
    double number(const std::string& section, const std::string& key, double fallback) const;
    // True when `key` in `section` holds a number, so that number() would not fall back.
    bool has(const std::string& section, const std::string& key) const;
    // Sets a value in memory, keeping every other key, section and line as it was.
    void setNumber(const std::string& section, const std::string& key, double value);
    // Writes the file if anything changed. Returns false when the write failed, in
    // which case the file on disk is exactly what it was before.
    bool commit();

    // Whether commit() may write the file: false for a file that is there but
    // could not be read (what it holds is unknown, so it is never written over)
    // and for text handed in whole.
    bool writable() const { return writable_; }

    const std::string& path() const { return path_; }
    // The whole file as commit() would write it.
    std::string text() const;

private:
    // A line of the file: which file line it follows (its group) and its place in
    // that group, 0 being the file's own line and 1 on the lines added after it.
    // Added lines never shift the places of the others.
    struct LineRef {
        size_t group = 0;
        size_t offset = 0;
    };
    struct Section {
        size_t anchor = 0;  // group whose end receives the section's new keys
        std::unordered_map<std::string, LineRef> keys;
    };

    void split(const std::string& data);
    void index();
    std::string& lineAt(LineRef ref) { return groups_[ref.group][ref.offset]; }
    const std::string& lineAt(LineRef ref) const { return groups_[ref.group][ref.offset]; }
    const LineRef* find(const std::string& section, const std::string& key) const;
    void addLine(size_t group, std::string text);

    std::string folder_;
    std::string path_;
    // Each line of the file, without its line end, followed by the lines added after it.
    std::vector<std::vector<std::string>> groups_;
    std::unordered_map<std::string, Section> sections_;
    bool finalNewline_ = false;  // the last line ends with a line end
    bool crlf_ = false;          // lines end with CR LF, so added lines do too
    bool writable_ = true;       // false when the file is there but could not be read
    bool dirty_ = false;
};

// Whether a file can be made in `folder` now: a probe file is made and removed.
// False for a folder that is missing, read-only or full.
bool folderTakesFiles(const std::string& folder);

// Shortest text that reads back to the same double; whole numbers as plain integers.
std::string formatNumber(double value);
// Reads a number as the storage files hold it; false when the text is not a number.
bool parseNumber(const std::string& text, double* value);

}  // namespace bs
