/*
 * Turns a folder of text sources into a sprite catalogue. The palette, the optional glyphs and the
 * order list are read first, then the `.spr` files, and names are checked for duplicates and
 * against the list before a pixel is painted. A painter then draws each listed sprite on demand
 * and remembers the result, so a sprite borrowed by several stamps is painted once. The finished
 * frames gather in a local catalogue, which replaces the caller's in the last step.
 */
#include "platform/art/catalogue_loader.h"

#include <algorithm>
#include <filesystem>

#include "platform/art/sprite_painter.h"
#include "platform/art/sprite_source.h"
#include "platform/text/text_file.h"

namespace bs {

namespace {

namespace fs = std::filesystem;

bool readText(const fs::path& path, std::string* out, std::string* error) {
    return bs::text::readWholeFile(path.string(), out, error);
}

// Draws every sprite once, drawing first the sprites that a `stamp` borrows from.
class CataloguePainter : public art::Library {
public:
    // Keeps references, so the sources, palette and glyphs must outlive the painter, and the
    // sources must not grow meanwhile. `state_`, `frames_` and `index_` share one numbering, the
    // position in `sources`.
    CataloguePainter(const std::vector<art::SpriteSource>& sources, const art::Palette& palette,
                     const art::GlyphSet& glyphs)
        : sources_(sources),
          palette_(palette),
          glyphs_(glyphs),
          state_(sources.size(), 0),
          frames_(sources.size()) {
        for (size_t i = 0; i < sources.size(); ++i) index_.emplace(sources[i].name, i);
    }

    const art::SpriteSource* source(std::string_view name) const override {
        auto it = index_.find(std::string(name));
        return it == index_.end() ? nullptr : &sources_[it->second];
    }

    // Paints on the first request and hands out the stored frames afterwards. Painting may
    // re-enter here through a stamp: if a stamps b, a goes to 1, b goes through 1 to 2, then a
    // reaches 2. If b stamps a back, a is found at 1 and the call fails instead of recursing for
    // ever.
    const std::vector<art::IndexedImage>* frames(std::string_view name,
                                                 std::string* error) override {
        auto it = index_.find(std::string(name));
        if (it == index_.end()) {
            if (error) *error = "no sprite " + std::string(name);
            return nullptr;
        }
        const size_t i = it->second;
        if (state_[i] == 2) return &frames_[i];
        if (state_[i] == 1) {
            if (error) *error = "stamps go round in a circle";
            return nullptr;
        }
        // Must be set before painting, because `paintSprite` gets this library and can ask for the
        // same sprite again.
        state_[i] = 1;
        if (!art::paintSprite(sources_[i], palette_, glyphs_, *this, &frames_[i], &failure_)) {
            // The innermost failure is the one worth reporting.
            if (error) *error = failure_;
            return nullptr;
        }
        state_[i] = 2;
        return &frames_[i];
    }
    const std::string& failure() const { return failure_; }

private:
    const std::vector<art::SpriteSource>& sources_;
    const art::Palette& palette_;
    const art::GlyphSet& glyphs_;
    std::unordered_map<std::string, size_t> index_;
    std::vector<int> state_;  // 0 not drawn, 1 being drawn, 2 drawn
    // Sized once in the constructor: pointers into it are handed out while other sprites are still
    // being painted.
    std::vector<std::vector<art::IndexedImage>> frames_;
    std::string failure_;
};

// Parts (names starting with '_') are drawn only to be stamped into sprites; they
// are not in the catalogue.
bool isPart(const std::string& name) {
    return !name.empty() && name[0] == '_';
}

// The sprite keeps its frames as drawn, palette indices at the coarse grid's size:
// the catalogue makes the pixels when a frame is first drawn (menu art drawn on a
// grid of 3 or 4 is a ninth or a sixteenth of its pixels, 8 MB in all).
Sprite finish(const art::SpriteSource& src, const std::vector<art::IndexedImage>& frames) {
    Sprite s;
    s.name = src.name;
    s.width = src.width * src.scale;
    s.height = src.height * src.scale;
    // Source sizes are in coarse cells, but a given origin or box is taken as it stands, without
    // the scale. With neither, a 40 x 30 grid at scale 3 becomes 120 x 90 with origin 60, 45 and a
    // box from -60, -45 to 60, 45.
    s.originX = src.hasOrigin ? src.origin.x : s.width / 2.0;
    s.originY = src.hasOrigin ? src.origin.y : s.height / 2.0;
    s.box = src.hasBox ? src.box
                       : Box{-s.originX, -s.originY, s.width - s.originX, s.height - s.originY};
    for (const art::IndexedImage& f : frames) {
        s.frames.push_back(Image{.width = s.width, .height = s.height, .pixels = {}});
        s.drawn.push_back({.width = f.width, .height = f.height, .scale = src.scale, .keys = f.px});
    }
    return s;
}

}  // namespace

bool loadSpriteCatalogue(const std::string& dir, SpriteCatalogue* out, std::string* error) {
    const fs::path root(dir);
    std::string text;
    art::Palette palette;
    art::GlyphSet glyphs;
    std::vector<std::string> order, orderFrom;
    std::vector<art::SpriteSource> sources;

    const fs::path palettePath = root / "palette.txt", orderPath = root / "order.txt";
    if (!readText(palettePath, &text, error) ||
        !art::parsePalette(text, palettePath.string(), &palette, error))
        return false;
    const fs::path glyphPath = root / "glyphs.txt";
    std::error_code ec;
    // Glyphs are optional: with no file the set stays empty, and a `text` command that needs a
    // glyph fails when painted.
    if (fs::exists(glyphPath, ec) && (!readText(glyphPath, &text, error) ||
                                      !art::parseGlyphs(text, glyphPath.string(), &glyphs, error)))
        return false;
    if (!readText(orderPath, &text, error) ||
        !art::parseOrder(text, orderPath.string(), &order, error, &orderFrom))
        return false;

    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".spr") files.push_back(it->path());
    if (ec) {
        if (error) *error = dir + ": " + ec.message();
        return false;
    }
    // Directory order is unspecified; sorting makes the order of the sources, and so which error
    // is reported first, the same everywhere.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files)
        if (!readText(f, &text, error) || !art::parseSpriteFile(text, f.string(), &sources, error))
            return false;

    // Checked before the painter is built, whose own index would keep just the first of two equal
    // names.
    std::unordered_map<std::string, size_t> defined;
    for (size_t i = 0; i < sources.size(); ++i)
        if (!defined.emplace(sources[i].name, i).second) {
            if (error)
                *error = bs::text::ParseError{sources[i].file, sources[i].line,
                                              "sprite " + sources[i].name + " is defined twice"}
                             .str();
            return false;
        }
    std::unordered_map<std::string, int> listed;
    for (size_t i = 0; i < order.size(); ++i) {
        listed.emplace(order[i], static_cast<int>(i));
        if (isPart(order[i])) {
            return bs::text::fail(error, orderPath.string(), 0,
                                  order[i] + " is a part, not a sprite");
        }
        if (!defined.count(order[i])) {
            // A sprite file gone from the installation is named, not the first of
            // its sprites.
            const fs::path source = root / orderFrom[i];
            if (!orderFrom[i].empty() && !fs::is_regular_file(source, ec))
                return bs::text::fail(
                    error, source.string(), 0,
                    "no such sprite file (order.txt lists " + order[i] + " from it)");
            return bs::text::fail(error, orderPath.string(), 0,
                                  order[i] + " is listed but not drawn");
        }
    }
    // The reverse check: together with the loop above, the list and the drawn sprites that are not
    // parts hold the same names.
    for (const art::SpriteSource& s : sources)
        if (!isPart(s.name) && !listed.count(s.name)) {
            return bs::text::fail(error, s.file, s.line,
                                  "sprite " + s.name + " is missing from order.txt");
        }

    CataloguePainter painter(sources, palette, glyphs);
    SpriteCatalogue loaded;
    for (const std::string& name : order) {
        // No error string is passed, as the painter keeps its own message for `failure()`.
        const auto* frames = painter.frames(name, nullptr);
        if (!frames) {
            if (error) *error = painter.failure();
            return false;
        }
        loaded.add(finish(sources[defined[name]], *frames));
    }
    loaded.setPalette(palette.rgba);
    *out = std::move(loaded);
    return true;
}

}  // namespace bs
