#include "platform/sdl/font_set.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace bs {

namespace {

// Open faces are cheap to keep but each size holds its own glyph cache; texts
// that grow tick by tick pass through many sizes, so old ones are closed.
constexpr std::size_t kMaxOpenFaces = 6;
constexpr std::size_t kMaxCachedWidths = 4096;

// The whole file mapped read-only rather than read: the fonts are megabytes each
// (thousands of Korean glyphs), and a screen draws a few dozen of them, so only
// the pages the font's tables and those glyphs lie on ever come into memory.
const unsigned char* mapFile(const std::string& path, std::size_t* size) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    void* base = MAP_FAILED;
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        base = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (base == MAP_FAILED) return nullptr;
    *size = static_cast<std::size_t>(st.st_size);
    return static_cast<const unsigned char*>(base);
}

}  // namespace

FontFace FontSet::faceOf(FontRole role) const {
    // An unknown role draws with the first face rather than reading out of bounds.
    if (role < 0 || role >= static_cast<int>(roles_.size())) return roles_.at(0);
    return roles_[role];
}

FontSet::FontSet(const std::string& fontsFolder, std::vector<FontFace> faces)
    : roles_(std::move(faces)) {
    std::vector<std::string> names;
    for (const FontFace& role : roles_) {
        auto it = std::find(names.begin(), names.end(), role.file);
        roleFile_.push_back(static_cast<int>(it - names.begin()));
        if (it == names.end()) names.push_back(role.file);
    }
    // A file is mapped when a text first needs it, so faces that no screen shows cost
    // neither launch time nor memory; a missing one is still reported at once.
    files_.resize(names.size());
    for (const std::string& name : names) {
        const std::string path = fontsFolder + "/" + name;
        std::error_code error;
        if ((!std::filesystem::is_regular_file(path, error) ||
             std::filesystem::file_size(path, error) == 0) &&
            error_.empty())
            error_ = "cannot read font " + path;
        filePaths_.push_back(path);
    }
    if (TTF_Init() != 0) {
        if (error_.empty()) error_ = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return;
    }
    ttfStarted_ = true;
}

FontSet::~FontSet() {
    for (OpenFace& f : faces_) TTF_CloseFont(f.font);
    faces_.clear();
    for (MappedFile& f : files_)
        if (f.data) ::munmap(const_cast<unsigned char*>(f.data), f.size);
    if (ttfStarted_) TTF_Quit();
}

int FontSet::fileIndexOf(FontRole role) const {
    if (roleFile_.empty()) return -1;
    // An unknown role draws with the first face, as faceOf() does.
    if (role < 0 || role >= static_cast<int>(roleFile_.size())) role = 0;
    return roleFile_[role];
}

std::size_t FontSet::bytesMapped() const {
    std::size_t n = 0;
    for (const MappedFile& f : files_) n += f.size;
    return n;
}

TTF_Font* FontSet::face(FontRole role, int pixels) {
    const int file = fileIndexOf(role);
    if (!ttfStarted_ || file < 0) return nullptr;
    MappedFile& mapped = files_[file];
    if (!mapped.data && !(mapped.data = mapFile(filePaths_[file], &mapped.size))) return nullptr;
    pixels = std::clamp(pixels, 1, 2048);
    for (auto it = faces_.begin(); it != faces_.end(); ++it) {
        if (it->file == file && it->pixels == pixels) {
            faces_.splice(faces_.begin(), faces_, it);
            return it->font;
        }
    }
    SDL_RWops* rw = SDL_RWFromConstMem(mapped.data, static_cast<int>(mapped.size));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixels) : nullptr;
    if (!font) return nullptr;
    faces_.push_front({file, pixels, font});
    if (faces_.size() > kMaxOpenFaces) {
        TTF_CloseFont(faces_.back().font);
        faces_.pop_back();
    }
    return font;
}

double FontSet::width(std::string_view utf8, FontRole role) {
    std::string key(1, static_cast<char>('A' + static_cast<int>(role)));
    key.append(utf8);
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;

    TTF_Font* font = face(role, size(role));
    if (!font) return 0;
    int widest = 0;
    std::size_t start = 0;
    while (start <= utf8.size()) {
        std::size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos) end = utf8.size();
        const std::string line(utf8.substr(start, end - start));
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0)
            widest = std::max(widest, w);
        start = end + 1;
    }
    if (widths_.size() >= kMaxCachedWidths) widths_.clear();
    widths_.emplace(std::move(key), widest);
    return widest;
}

double FontSet::lineHeight(FontRole role) {
    TTF_Font* font = face(role, size(role));
    return font ? TTF_FontHeight(font) : size(role);
}

}  // namespace bs
