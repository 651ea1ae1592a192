#include "platform/storage/ini_file.h"
#include "platform/text/number_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace bs {

namespace {
void (*afterCommit)() = nullptr;
}  // namespace

void IniFile::setAfterCommit(void (*hook)()) {
    afterCommit = hook;
}

namespace {

// Our own files stay far below this; anything larger is not one of them.
constexpr size_t kMaxFileBytes = 64u << 20;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The line as the parser sees it: no CR of a CR LF end, no byte-order mark.
std::string_view content(std::string_view line, bool first) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (first && line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
    return line;
}

// Where the value of a key line lies within the line: after '=' and its spaces, up
// to the trailing spaces. False when the line holds no '='.
bool valueSpan(std::string_view line, size_t* begin, size_t* end) {
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    size_t b = eq + 1, e = line.size();
    if (e > b && line[e - 1] == '\r') --e;
    while (b < e && isBlank(line[b])) ++b;
    while (e > b && isBlank(line[e - 1])) --e;
    *begin = b;
    *end = e;
    return true;
}

// Names this file can hold and give back: no line ends, nothing a reader would take
// for a comment, a section bracket or the '=', no spaces at either end.
bool isPlainName(std::string_view name, bool section) {
    if (name.empty() || name != trim(name)) return false;
    if (name.front() == ';' || name.front() == '#' || name.front() == '[') return false;
    for (char c : name) {
        if (c == '\n' || c == '\r' || c == '\0') return false;
        if (section ? c == ']' : c == '=') return false;
    }
    return true;
}

// Reads a whole regular file. Sets *missing when there is no file at all; returns
// false when there is one that could not be read.
bool readWhole(const std::string& path, std::string* out, bool* missing) {
    *missing = false;
    // O_NONBLOCK: a pipe or device put in the file's place must not stall the game.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        *missing = errno == ENOENT;
        return false;
    }
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    char buffer[1 << 16];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        if (out->size() + static_cast<size_t>(n) > kMaxFileBytes) {
            // Not ours: read it as empty, and let the next write replace it.
            out->clear();
            break;
        }
        out->append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    if (!ok) out->clear();
    return ok;
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Makes the rename itself last through a power cut. Some file systems cannot sync a
// folder; the new file is in place by then either way.
void syncFolder(const std::string& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace

bool folderTakesFiles(const std::string& folder) {
    std::string pattern = joinPath(folder, ".probe-XXXXXX");
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return false;
    // A byte written tells a full disk from one that only has room for names.
    const bool wrote = ::write(fd, "\n", 1) == 1;
    ::close(fd);
    ::unlink(pattern.c_str());
    return wrote;
}

IniFile IniFile::open(const std::string& folder, const std::string& name) {
    IniFile file;
    file.folder_ = folder;
    file.path_ = joinPath(folder, name);

    std::string data;
    bool missing = false;
    if (!readWhole(file.path_, &data, &missing)) file.writable_ = missing;

    file.split(data);
    file.index();
    return file;
}

IniFile IniFile::fresh(const std::string& folder, const std::string& name) {
    IniFile file;
    file.folder_ = folder;
    file.path_ = joinPath(folder, name);
    // Written even when nothing is set, so that the path then holds an empty file.
    file.dirty_ = true;
    return file;
}

IniFile IniFile::fromText(std::string data) {
    IniFile file;
    file.writable_ = false;
    if (data.size() > kMaxFileBytes) data.clear();
    file.split(data);
    file.index();
    return file;
}

void IniFile::split(const std::string& data) {
    size_t start = 0;
    while (start < data.size()) {
        size_t end = data.find('\n', start);
        if (end == std::string::npos) {
            groups_.push_back({data.substr(start)});
            break;
        }
        if (groups_.empty()) crlf_ = end > start && data[end - 1] == '\r';
        groups_.push_back({data.substr(start, end - start)});
        start = end + 1;
        finalNewline_ = start == data.size();
    }
}

void IniFile::index() {
    Section* current = nullptr;  // null before the first header and under a broken one
    bool firstBlock = false;
    for (size_t g = 0; g < groups_.size(); ++g) {
        const std::string_view line = trim(content(groups_[g][0], g == 0));
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            const size_t close = line.find(']');
            current = nullptr;
            if (close == std::string_view::npos || !trim(line.substr(close + 1)).empty()) continue;
            const std::string name(trim(line.substr(1, close - 1)));
            if (name.empty()) continue;
            auto [it, fresh] = sections_.try_emplace(name);
            current = &it->second;
            firstBlock = fresh;
            if (fresh) current->anchor = g;
            continue;
        }
        if (!current) continue;
        if (firstBlock) current->anchor = g;
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string key(trim(line.substr(0, eq)));
        // The first of two equal keys is the one read and written.
        if (!key.empty()) current->keys.try_emplace(key, LineRef{g, 0});
    }
}

const IniFile::LineRef* IniFile::find(const std::string& section, const std::string& key) const {
    auto s = sections_.find(section);
    if (s == sections_.end()) return nullptr;
    auto k = s->second.keys.find(key);
    return k == s->second.keys.end() ? nullptr : &k->second;
}

double IniFile::number(const std::string& section, const std::string& key, double fallback) const {
    const LineRef* ref = find(section, key);
    if (!ref) return fallback;
    const std::string_view line = lineAt(*ref);
    size_t b = 0, e = 0;
    double value = 0;
    if (!valueSpan(line, &b, &e) || !parseNumber(std::string(line.substr(b, e - b)), &value))
        return fallback;
    return value;
}

bool IniFile::has(const std::string& section, const std::string& key) const {
    // NaN never comes out of parseNumber, so it can stand for "fell back".
    return !std::isnan(number(section, key, NAN));
}

void IniFile::addLine(size_t group, std::string text) {
    if (crlf_) text += '\r';
    groups_[group].push_back(std::move(text));
    if (group + 1 == groups_.size()) finalNewline_ = true;
}

void IniFile::setNumber(const std::string& section, const std::string& key, double value) {
    // A value that cannot be read back is not stored; names that would break the
    // file's shape are refused.
    if (!std::isfinite(value) || !isPlainName(section, true) || !isPlainName(key, false)) return;
    const std::string text = formatNumber(value);
    if (const LineRef* ref = find(section, key)) {
        std::string& line = lineAt(*ref);
        size_t b = 0, e = 0;
        valueSpan(line, &b, &e);
        double old = 0;
        if (parseNumber(line.substr(b, e - b), &old) && old == value) return;
        line.replace(b, e - b, text);
        dirty_ = true;
        return;
    }
    auto s = sections_.find(section);
    if (s == sections_.end()) {
        groups_.push_back({});
        addLine(groups_.size() - 1, "[" + section + "]");
        s = sections_.try_emplace(section).first;
        s->second.anchor = groups_.size() - 1;
    }
    Section& sec = s->second;
    addLine(sec.anchor, key + "=" + text);
    sec.keys.emplace(key, LineRef{sec.anchor, groups_[sec.anchor].size() - 1});
    dirty_ = true;
}

std::string IniFile::text() const {
    std::string out;
    bool firstLine = true;
    for (const auto& group : groups_)
        for (const auto& line : group) {
            if (!firstLine) out += '\n';
            out += line;
            firstLine = false;
        }
    if (finalNewline_) out += '\n';
    return out;
}

bool IniFile::commit() {
    if (!dirty_) return true;
    // Writing over a file we could not read would throw away what it holds.
    if (!writable_) return false;
    const std::string temp = path_ + ".tmp";
    // A temporary left by a write that crashed is stale: start afresh.
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = writeAll(fd, text());
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temp.c_str(), path_.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(folder_);
    dirty_ = false;
    if (afterCommit) afterCommit();
    return true;
}

std::string formatNumber(double value) {
    // The sign of a zero means nothing to the game; "-0" would only puzzle a reader.
    if (value == 0) return "0";
    // Fixed notation, never an exponent, so that readers need to know only plain
    // decimals.
    return text::shortestFixedNumber(value);
}

bool parseNumber(const std::string& text, double* value) {
    std::string_view s = trim(text);
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = trim(s.substr(1, s.size() - 2));
    // Only [+-]digits[.digits], with digits on at least one side of the point.
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const size_t signEnd = i;
    size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    }
    if (digits == 0 || i != s.size()) return false;
    // The reader takes a minus but no plus.
    double v = 0;
    // Too large or too small for a double reads as no number, like any other junk.
    if (!text::readNumber(s.substr(s[0] == '+' ? signEnd : 0), &v, text::NumberStyle::Fixed) ||
        !std::isfinite(v))
        return false;
    *value = v == 0 ? 0.0 : v;
    return true;
}

}  // namespace bs
