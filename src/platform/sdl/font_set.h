#pragma once
// The game's fonts: one TTF file and one pixel size per role, read from the
// content folder (never from the system), measured and opened through SDL_ttf.
#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/canvas.h"

typedef struct _TTF_Font TTF_Font;

namespace bs {

class FontSet {
public:
    // The roles' font files in `fontsFolder` (<content>/fonts), each mapped into
    // memory when a text first needs it (only the pages the font reads, its tables
    // and the glyphs drawn, come in); `faces[role]` is the face each role is drawn
    // with.
    FontSet(const std::string& fontsFolder, std::vector<FontFace> faces);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // False when a role's font file is missing or empty; `error` then names it.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    int size(FontRole role) const { return faceOf(role).size; }

    // Width of one line of text at the role's own size, as the font lays it out.
    // Lines of a text with line breaks are measured each and the widest counts.
    double width(std::string_view utf8, FontRole role);
    // Height of one line at the role's own size (ascent plus descent).
    double lineHeight(FontRole role);

    // The role's file opened at `pixels` (kept open for later calls, the least
    // recently used ones closed when many sizes are in use); nullptr when the file
    // could not be read.
    TTF_Font* face(FontRole role, int pixels);

    // Bytes of font files mapped so far: only the files of roles already used.
    std::size_t bytesMapped() const;

private:
    struct OpenFace {
        int file;
        int pixels;
        TTF_Font* font;
    };
    // A font file mapped read-only; empty until first used.
    struct MappedFile {
        const unsigned char* data = nullptr;
        std::size_t size = 0;
    };

    int fileIndexOf(FontRole role) const;
    FontFace faceOf(FontRole role) const;

    std::vector<FontFace> roles_;
    std::vector<int> roleFile_;           // by role, into the files
    std::vector<std::string> filePaths_;  // one per file
    std::vector<MappedFile> files_;       // one per file
    std::list<OpenFace> faces_;           // most recently used first
    std::unordered_map<std::string, double> widths_;
    std::string error_;
    bool ttfStarted_ = false;
};

}  // namespace bs
