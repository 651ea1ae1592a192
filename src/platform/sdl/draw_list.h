#pragma once
// The renderer calls of a frame, held until the frame is complete. Held, a frame
// can be told apart from the one drawn before it: a menu that stands still gives
// the same calls tick after tick, and the window then neither draws nor shows it
// again. Each call keeps the texture state it needs (blending, filter, tint), so
// running the list makes exactly the calls the canvas asked for, in its order.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/sdl/nearest_magnifier.h"

namespace bs {

class DrawList {
public:
    // Every later call draws into `texture`.
    void target(SDL_Texture* texture);
    // The whole target in one opaque colour.
    void clear(SDL_Color colour);
    // Rectangles in `colour` (its alpha too), blended by `blend`.
    void fill(const SDL_Rect* rects, int count, SDL_Color colour, SDL_BlendMode blend);
    // `texture`'s `src` onto `dst`, mirrored by `flip` (SDL_RendererFlip bits).
    struct Look {
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        bool smooth = false;
        SDL_Color tint{255, 255, 255, 255};  // colour and opacity laid over the texture
    };
    void copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, const Look& look,
              int flip = 0);
    // As copy(), at fractional places, turned by `degrees` clockwise about `centre`.
    void copyTurned(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst,
                    const Look& look, double degrees, SDL_FPoint centre, int flip);
    // `texture`'s `src` onto `dst` of the window's own surface by `magnifier`,
    // unblended and sampling the nearest texel: what copy() with such a look draws
    // there. The last target chosen must be none.
    void magnify(NearestMagnifier& magnifier, SDL_Texture* texture, const SDL_Rect& src,
                 const SDL_Rect& dst);
    // Triangles of `texture` (the tint travels in the vertices).
    void geometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                  const std::vector<int>& indices, const Look& look);

    bool empty() const { return calls_.empty(); }
    // Whether a target was chosen since the list was last dropped, and which.
    bool hasTarget() const { return hasTarget_; }
    SDL_Texture* currentTarget() const { return currentTarget_; }
    // Whether the calls held only choose targets.
    bool drawsNothing() const;
    // Makes every call held, in order; they stay held.
    void run(SDL_Renderer* renderer) const;
    // Holds none, making none.
    void drop();
    // Whether the two lists make the same calls with the same values.
    bool operator==(const DrawList& other) const;
    void swap(DrawList& other) noexcept;

private:
    enum class Kind : uint8_t { Target, Clear, Fill, Copy, CopyTurned, Geometry, Magnify };
    struct Call {
        Kind kind{};
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        bool smooth = false;
        uint8_t flip = 0;
        std::array<uint8_t, 4> colour{};  // a fill's colour, or a texture's tint
        SDL_Texture* texture = nullptr;
        NearestMagnifier* magnifier = nullptr;
        std::array<int, 4> src{}, dst{};
        std::array<float, 4> place{};  // a turned copy's fractional rectangle
        std::array<float, 2> centre{};
        double degrees = 0;
        // A fill's rectangles or a geometry's vertices and indices in the lists below.
        int first = 0, count = 0, firstIndex = 0, indexCount = 0;
        bool operator==(const Call&) const = default;
    };
    static Call textured(Kind kind, SDL_Texture* texture, const Look& look, int flip = 0);
    static void prepare(SDL_Texture* texture, const Call& call);

    std::vector<Call> calls_;
    std::vector<SDL_Rect> rects_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    bool hasTarget_ = false;
    SDL_Texture* currentTarget_ = nullptr;
};

}  // namespace bs
