/*
 * Reads each font file into memory once, then opens faces from those bytes on demand, one for each
 * pair of file and pixel size. Open faces form a list with the most recently used in front, and
 * the one at the back is closed when the list grows too long. Measured text widths are cached
 * separately, so a repeated text needs no face at all.
 */
#include "platform/font_set.h"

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

// An empty file counts as a failure, so empty bytes always mean an unusable font to face().
bool readFile(const std::string& path, std::vector<unsigned char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !bytes.empty();
}

}  // namespace

FontFace fontFaceOf(Font role) {
    switch (role) {
        case Font::Display:
            return {"NanumSquareRoundB.ttf", 96};  // "Stage 3" titles
        case Font::List:
            return {"NanumGothicBold.ttf", 28};  // stage list rows
        case Font::Dialog:
            return {"NanumSquareRoundB.ttf", 40};  // yes/no dialogs
        case Font::Banner:
            return {"NanumSquareRoundB.ttf", 32};  // the bug banner
        case Font::Checkpoint:
            return {"NanumSquareRoundB.ttf", 128};  // drawn at 1/8 scale
        case Font::Settings:
            return {"NanumBarunGothicBold.ttf", 40};  // slider labels
        case Font::Heading:
            return {"NanumMyeongjoBold.ttf", 48};  // screen headings
        case Font::Caption:
            return {"NanumGothic.ttf", 24};  // small captions
        case Font::Count:
            break;
    }
    return {"NanumGothic.ttf", 24};
}

FontSet::FontSet(const std::string& fontsFolder) {
    for (int r = 0; r < static_cast<int>(Font::Count); ++r) {
        const std::string name = fontFaceOf(static_cast<Font>(r)).file;
        // Roles that share a file share its bytes and its open faces.
        if (std::find(fileNames_.begin(), fileNames_.end(), name) == fileNames_.end())
            fileNames_.push_back(name);
    }
    fileBytes_.resize(fileNames_.size());
    for (std::size_t i = 0; i < fileNames_.size(); ++i) {
        const std::string path = fontsFolder + "/" + fileNames_[i];
        // Only the first failure is kept as the error; the other files are still read, so their
        // roles go on working.
        if (!readFile(path, fileBytes_[i]) && error_.empty()) error_ = "cannot read font " + path;
    }
    if (TTF_Init() != 0) {
        if (error_.empty()) error_ = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return;
    }
    ttfStarted_ = true;
}

FontSet::~FontSet() {
    // Faces have to be closed before TTF_Quit(), and while fileBytes_, which they read from, still
    // exists.
    for (OpenFace& f : faces_) TTF_CloseFont(f.font);
    faces_.clear();
    if (ttfStarted_) TTF_Quit();
}

int FontSet::fileIndexOf(Font role) const {
    const std::string_view name = fontFaceOf(role).file;
    for (std::size_t i = 0; i < fileNames_.size(); ++i)
        if (fileNames_[i] == name) return static_cast<int>(i);
    return -1;
}

// Returns null when the font can't be used. The set owns the face and may close it once enough
// other faces have been opened, so callers should ask again instead of keeping the pointer.
TTF_Font* FontSet::face(Font role, int pixels) {
    const int file = fileIndexOf(role);
    if (!ttfStarted_ || file < 0 || fileBytes_[file].empty()) return nullptr;
    pixels = std::clamp(pixels, 1, 2048);
    for (auto it = faces_.begin(); it != faces_.end(); ++it) {
        if (it->file == file && it->pixels == pixels) {
            // Moves the entry to the front without copying it, and `it` stays valid.
            faces_.splice(faces_.begin(), faces_, it);
            return it->font;
        }
    }
    const std::vector<unsigned char>& bytes = fileBytes_[file];
    // The bytes are not copied: SDL_ttf reads glyphs from them as long as the face is open, so
    // fileBytes_ must not change after the constructor. The 1 passed below hands `rw` to SDL_ttf,
    // which frees it even when opening fails.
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

double FontSet::width(std::string_view utf8, Font role) {
    // One letter for the role goes before the text, so the same text in two roles gets two
    // entries.
    std::string key(1, static_cast<char>('A' + static_cast<int>(role)));
    key.append(utf8);
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;

    TTF_Font* font = face(role, size(role));
    // The 0 is not cached, so a later call tries the face again.
    if (!font) return 0;
    int widest = 0;
    std::size_t start = 0;
    // The width is that of the widest line. For "ab\ncd" the lines start at 0 and 3, and start = 6
    // ends the loop.
    while (start <= utf8.size()) {
        std::size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos) end = utf8.size();
        const std::string line(utf8.substr(start, end - start));
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0)
            widest = std::max(widest, w);
        start = end + 1;
    }
    // A full cache is emptied whole, which needs no record of use; widths still wanted are
    // measured again.
    if (widths_.size() >= kMaxCachedWidths) widths_.clear();
    widths_.emplace(std::move(key), widest);
    return widest;
}

double FontSet::lineHeight(Font role) {
    TTF_Font* font = face(role, size(role));
    // Without a face the role's nominal size stands in, so lines still get a height.
    return font ? TTF_FontHeight(font) : size(role);
}

}  // namespace bs
