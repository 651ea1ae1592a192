#pragma once
// A scaled copy that reaches past the edge of what it is drawn on, cut into at most
// nine copies that each lie inside it. SDL's software renderer scales such a copy
// into a scratch surface as large as the whole copy before clipping it: a checkpoint's
// "세이브!" swelling past the screen, or a sprite grown twenty times under a
// magnified camera, asked for hundreds of megabytes for a moment. Cut on whole
// texels, the copies show the same picture and need no scratch surface.
#include <SDL.h>

namespace bs {

struct CopyPiece {
    SDL_Rect src, dst;
};

struct CopyPieces {
    CopyPiece piece[9];
    int count = 0;
};

// Whether SDL's software renderer would scale `dst` into a scratch surface of its
// own size: a scaled copy not wholly inside the `width` x `height` surface.
bool scalesPastTheEdge(const SDL_Rect& src, const SDL_Rect& dst, int width, int height);

// The part of the copy of `src` onto `dst` (mirrored by `flip`, SDL_RendererFlip
// bits, each piece to be drawn with the same flip) that shows on a `width` x
// `height` surface: the texels wholly inside it in one piece, those cut by its
// edges in pieces of their own clipped to it. A texel cut by an edge is one colour,
// so clipping its copy changes nothing.
CopyPieces visiblePieces(const SDL_Rect& src, const SDL_Rect& dst, int flip, int width, int height);

// The copies the canvas makes of `src` onto `dst` on a `width` x `height` surface:
// visiblePieces() when it scales past the edge, else the copy whole.
CopyPieces copiesOnSurface(const SDL_Rect& src, const SDL_Rect& dst, int flip, int width,
                           int height);

}  // namespace bs
