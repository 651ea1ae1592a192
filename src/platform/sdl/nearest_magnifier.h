#pragma once
// The camera's picture scaled onto the window by the game's own loop. SDL's software
// renderer steps through every pixel of the window for it, and between two pixel
// formats takes each apart and puts it together again (nearly half of the window's
// processor time in a stage, before the canvas drew in the window's format; in one
// format still a twelfth more than this). Here each axis has a table of which
// texel every surface pixel shows, worked out with SDL's own arithmetic for each
// piece the copy is cut into (scaled_copy.h), and a row that shows the same texels
// as the row above is that row copied: the picture is the one SDL draws, pixel for
// pixel, at a third of the cost.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace bs {

class NearestMagnifier {
public:
    // Whether the magnifier draws onto `surface`: four bytes a pixel, unpadded formats.
    static bool canDrawOnto(const SDL_Surface* surface);

    // Copies `texture`'s `src` onto `dst` of what `renderer` draws onto without a
    // target (the window's surface), sampling the nearest texel and blending nothing,
    // as SDL_RenderCopy would. Calls SDL_RenderCopy itself when the renderer has no
    // window surface it can write (another renderer, a window of another format).
    // Leaves the renderer drawing onto no target.
    void copy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src,
              const SDL_Rect& dst);

    // As copy(), onto `surface` itself, which must be what `renderer` draws onto
    // without a target; false when the magnifier cannot draw onto it.
    bool copyOnto(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src,
                  const SDL_Rect& dst, SDL_Surface* surface);

private:
    // The texel each pixel of the surface shows along one axis, -1 where none.
    void plan(const SDL_Rect& src, const SDL_Rect& dst, int width, int height);

    std::vector<int> columns_, rows_;
    int firstColumn_ = 0, lastColumn_ = -1;  // the surface columns the copy covers
    std::vector<uint32_t> band_;             // source rows read back, a band at a time
};

}  // namespace bs
