/*
 * Loads a file's bytes unchanged, then walks them as lines; byte-order marks and line ends are
 * LineReader's business alone. The reader, trim and stripComment copy nothing: their views point
 * into the caller's text, which must outlive them. Failures return false with a one-line message,
 * which a null `error` simply drops.
 */
#include "platform/text/text_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace bs::text {

std::string ParseError::str() const {
    if (line <= 0) return file + ": " + what;
    return file + ":" + std::to_string(line) + ": " + what;
}

bool fail(std::string* error, const std::string& file, int line, const std::string& what) {
    if (error) *error = ParseError{file, line, what}.str();
    return false;
}

// `*out` is assigned only as the last step, so a failed read leaves the caller's string as it was.
bool readWholeFile(const std::string& path, std::string* out, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (ec || !fs::exists(st)) {
        if (error) *error = path + ": no such file";
        return false;
    }
    if (!fs::is_regular_file(st)) {
        if (error) *error = path + ": not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": cannot be read";
        return false;
    }
    std::string bytes;
    const auto size = fs::file_size(path, ec);
    if (!ec) bytes.resize(static_cast<size_t>(size));
    // If the file shrank meanwhile, gcount() cuts the string and the short read fails the stream,
    // which skips the tail read below. If the size could not be had, this reads nothing and the
    // tail read takes the whole file.
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    // The file may have grown since it was measured; read whatever follows.
    if (in) bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        if (error) *error = path + ": cannot be read";
        return false;
    }
    *out = std::move(bytes);
    return true;
}

LineReader::LineReader(std::string_view text) : rest_(text) {
    if (rest_.substr(0, 3) == "\xEF\xBB\xBF") rest_.remove_prefix(3);
    done_ = rest_.empty();
}

// "a\n\nb" gives "a", "" and "b"; "a\n" gives "a" alone.
bool LineReader::next(std::string_view* line) {
    if (done_) return false;
    const size_t end = rest_.find('\n');
    std::string_view l = rest_.substr(0, end);
    if (end == std::string_view::npos) {
        done_ = true;
        rest_ = {};
    } else {
        rest_.remove_prefix(end + 1);
        // A last line end closes the last line; it does not open an empty one.
        done_ = rest_.empty();
    }
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    ++number_;
    *line = l;
    return true;
}

std::string_view trim(std::string_view s) {
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    const size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// Cuts at the first mark wherever it stands, so "a 1 # b" gives "a 1".
std::string_view stripComment(std::string_view line, char mark) {
    const size_t at = line.find(mark);
    return trim(at == std::string_view::npos ? line : line.substr(0, at));
}

}  // namespace bs::text
