#pragma once
// Scaled see-through copies drawn frame after frame at the same size, kept scaled.
// SDL's software renderer mixes a scaled see-through copy pixel by pixel in its
// slowest, general loop: a stage's hills, the touch controls at two and a half
// times their size and the hearts took a fifth of the window's processor time. A
// copy asked for two frames in a row is scaled once into a texture of its own
// (nearest texel, nothing mixed), and from then on drawn from there unscaled, with
// the same blending, tint and opacity. The picture is the same: SDL picks the same
// texel for each pixel either way, and mixes it in the same way.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/sdl/draw_list.h"

namespace bs {

class PrescaledCopies {
public:
    explicit PrescaledCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~PrescaledCopies();
    PrescaledCopies(const PrescaledCopies&) = delete;
    PrescaledCopies& operator=(const PrescaledCopies&) = delete;

    // Whether a copy of `src` onto `dst` drawn with `look` and `flip` on a `width` x
    // `height` surface may come from a scaled texture with the same picture.
    // `twoLevel`: the texture's pixels are all clear or opaque (SDL mixes the other
    // kind with another rounding when unscaled).
    static bool suits(const SDL_Rect& src, const SDL_Rect& dst, const DrawList::Look& look,
                      int flip, bool twoLevel, int width, int height);

    // The texture holding `texture`'s `src` scaled to `width` x `height`: made on the
    // second frame in a row that asks for it (its drawing held in `list`, which is
    // then pointed back at `target`), nullptr until then or when the bound is full.
    SDL_Texture* find(SDL_Texture* texture, const SDL_Rect& src, int width, int height,
                      DrawList& list, SDL_Texture* target);

    // Gives up what `texture` was scaled into (it is going): each to `retire`, which
    // destroys a texture once no held call names it.
    template <typename Retire>
    void forget(SDL_Texture* texture, Retire retire) {
        const auto found = copies_.find(texture);
        if (found == copies_.end()) return;
        for (const Copy& c : found->second) drop(c, retire);
        copies_.erase(found);
    }
    // A new frame begins: the copies the last frame that asked for any did not ask
    // for are given up, as forget() does. A frame is counted only when it asks: the
    // window begins a frame before each tick it shows and again once it is shown.
    template <typename Retire>
    void nextFrame(Retire retire) {
        if (!asked_) return;
        asked_ = false;
        const uint64_t frame = ++frame_;
        for (auto it = copies_.begin(); it != copies_.end();) {
            std::vector<Copy>& list = it->second;
            for (std::size_t i = 0; i < list.size();) {
                if (list[i].lastAsked + 1 >= frame) {
                    ++i;
                    continue;
                }
                drop(list[i], retire);
                list[i] = list.back();
                list.pop_back();
            }
            it = list.empty() ? copies_.erase(it) : std::next(it);
        }
    }

    std::size_t bytes() const { return bytes_; }
    std::size_t count() const { return made_; }

private:
    struct Copy {
        SDL_Rect src;
        int width, height;
        uint64_t lastAsked;
        SDL_Texture* scaled;  // nullptr until asked for twice
    };
    template <typename Retire>
    void drop(const Copy& c, Retire retire) {
        if (!c.scaled) return;
        retire(c.scaled);
        bytes_ -= static_cast<std::size_t>(c.width) * c.height * 4;
        --made_;
    }

    SDL_Renderer* renderer_;
    std::unordered_map<SDL_Texture*, std::vector<Copy>> copies_;
    std::size_t bytes_ = 0;  // of the scaled textures
    std::size_t made_ = 0;   // scaled textures held
    uint64_t frame_ = 0;     // frames that asked for a copy
    bool asked_ = false;     // since the frame began
};

}  // namespace bs
