#include "platform/sdl/font_set.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace bs {

namespace {

// Open faces are cheap to keep but each size holds its own glyph cache; texts
// that grow tick by tick pass through many sizes, so old ones are closed.
constexpr std::size_t kMaxOpenFaces = 24;
constexpr std::size_t kMaxCachedWidths = 4096;

bool readFile(const std::string& path, std::vector<unsigned char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !bytes.empty();
}

}  // namespace

FontFace FontSet::faceOf(FontRole role) const {
    // An unknown role draws with the first face rather than reading out of bounds.
    if (role < 0 || role >= static_cast<int>(roles_.size())) return roles_.at(0);
    return roles_[role];
}

FontSet::FontSet(const std::string& fontsFolder, std::vector<FontFace> faces)
    : roles_(std::move(faces)) {
    for (const FontFace& role : roles_) {
        const std::string name = role.file;
        if (std::find(fileNames_.begin(), fileNames_.end(), name) == fileNames_.end())
            fileNames_.push_back(name);
    }
    fileBytes_.resize(fileNames_.size());
    for (std::size_t i = 0; i < fileNames_.size(); ++i) {
        const std::string path = fontsFolder + "/" + fileNames_[i];
        if (!readFile(path, fileBytes_[i]) && error_.empty()) error_ = "cannot read font " + path;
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
    if (ttfStarted_) TTF_Quit();
}

int FontSet::fileIndexOf(FontRole role) const {
    const std::string_view name = faceOf(role).file;
    for (std::size_t i = 0; i < fileNames_.size(); ++i)
        if (fileNames_[i] == name) return static_cast<int>(i);
    return -1;
}

TTF_Font* FontSet::face(FontRole role, int pixels) {
    const int file = fileIndexOf(role);
    if (!ttfStarted_ || file < 0 || fileBytes_[file].empty()) return nullptr;
    pixels = std::clamp(pixels, 1, 2048);
    for (auto it = faces_.begin(); it != faces_.end(); ++it) {
        if (it->file == file && it->pixels == pixels) {
            faces_.splice(faces_.begin(), faces_, it);
            return it->font;
        }
    }
    const std::vector<unsigned char>& bytes = fileBytes_[file];
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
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
