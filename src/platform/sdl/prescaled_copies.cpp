#include "platform/sdl/prescaled_copies.h"

namespace bs {

namespace {

// A copy larger than this is scaled as it is drawn, and so is any once the kept
// ones take the whole bound: a stage's hills, touch controls and hearts keep 0.4 MB.
constexpr std::size_t kMaxCopyPixels = 64 * 1024;
constexpr std::size_t kMaxBytes = 512u << 10;

}  // namespace

PrescaledCopies::~PrescaledCopies() {
    for (auto& [source, list] : copies_)
        for (const Copy& c : list)
            if (c.scaled) SDL_DestroyTexture(c.scaled);
}

bool PrescaledCopies::suits(const SDL_Rect& src, const SDL_Rect& dst, const DrawList::Look& look,
                            int flip, bool twoLevel, int width, int height) {
    if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return false;
    if (src.w == dst.w && src.h == dst.h) return false;  // not scaled
    if (flip != 0 || look.smooth || look.blend != SDL_BLENDMODE_BLEND) return false;
    if (static_cast<std::size_t>(dst.w) * dst.h > kMaxCopyPixels) return false;
    // Unscaled, a see-through copy with neither tint nor opacity is mixed by another
    // of SDL's loops, which rounds half-clear pixels otherwise.
    const bool plain =
        look.tint.r == 255 && look.tint.g == 255 && look.tint.b == 255 && look.tint.a == 255;
    if (plain && !twoLevel) return false;
    // Wholly on the surface it is one copy; past its edge it is cut on whole texels
    // (scaled_copy.h), which samples as the whole does only where every texel is a
    // whole number of pixels.
    const bool inside =
        dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= width && dst.y + dst.h <= height;
    return inside || (dst.w % src.w == 0 && dst.h % src.h == 0);
}

SDL_Texture* PrescaledCopies::find(SDL_Texture* texture, const SDL_Rect& src, int width, int height,
                                   DrawList& list, SDL_Texture* target) {
    asked_ = true;
    const uint64_t frame = frame_;
    std::vector<Copy>& copies = copies_[texture];
    Copy* copy = nullptr;
    for (Copy& c : copies)
        if (c.width == width && c.height == height && c.src.x == src.x && c.src.y == src.y &&
            c.src.w == src.w && c.src.h == src.h) {
            copy = &c;
            break;
        }
    if (!copy) {
        copies.push_back({src, width, height, frame, nullptr});
        return nullptr;
    }
    const bool again = copy->lastAsked + 1 == frame;
    copy->lastAsked = frame;
    if (copy->scaled || !again) return copy->scaled;
    const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
    if (bytes_ + bytes > kMaxBytes) return nullptr;
    SDL_Texture* scaled = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_TARGET, width, height);
    if (!scaled) return nullptr;
    // Scaled by SDL itself, nothing mixed: each pixel the texel SDL would sample.
    list.target(scaled);
    list.copy(texture, src, {0, 0, width, height}, {.blend = SDL_BLENDMODE_NONE});
    list.target(target);
    copy->scaled = scaled;
    bytes_ += bytes;
    ++made_;
    return scaled;
}

}  // namespace bs
