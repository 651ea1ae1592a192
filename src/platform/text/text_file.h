#pragma once
// Reading the game's text files: one whole-file read, one line reader and one
// error type, so that every parser reads and reports the same way.
#include <string>
#include <string_view>

namespace bs::text {

// Where a file went wrong. Printed as "file:line: what", or "file: what" when the
// fault belongs to no single line.
struct ParseError {
    std::string file;
    int line = 0;  // from 1; 0 for the file as a whole
    std::string what;

    std::string str() const;
};

// Puts the fault into `error` (when given) as one line and returns false, so that a
// parser can end with `return fail(error, file, line, "what")`.
bool fail(std::string* error, const std::string& file, int line, const std::string& what);

// The whole file as bytes. False with one line in `error` when the path cannot be
// read or is not a regular file (a folder is not an empty file).
bool readWholeFile(const std::string& path, std::string* out, std::string* error);

// The lines of a text, numbered from 1. A byte-order mark at the start and the
// carriage return of a CRLF line end are not part of any line.
class LineReader {
public:
    explicit LineReader(std::string_view text);
    // The next line, without its line end; false after the last one.
    bool next(std::string_view* line);
    // The number of the line `next` gave last.
    int number() const { return number_; }

private:
    std::string_view rest_;
    int number_ = 0;
    bool done_ = false;
};

// The text with a `#` comment cut off and spaces and tabs trimmed on both sides.
std::string_view stripComment(std::string_view line, char mark = '#');
std::string_view trim(std::string_view s);

}  // namespace bs::text
