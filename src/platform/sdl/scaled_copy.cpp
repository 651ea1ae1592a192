#include "platform/sdl/scaled_copy.h"

#include <algorithm>
#include <cstdint>

namespace bs {

namespace {

// A run of texels along one axis, in the order they appear on the surface, and the
// surface pixels [from, to) they cover there.
struct Span {
    int first, count;
    int from, to;
};

// Texel edges along one axis: texel p of `texels` covers surface pixels
// [edge(p), edge(p + 1)), rounded as SDL's nearest sampling places them.
class Axis {
public:
    Axis(int texels, int start, int length) : texels_(texels), start_(start), length_(length) {}
    int edge(int p) const {
        return start_ +
               static_cast<int>((static_cast<int64_t>(p) * length_ + texels_ / 2) / texels_);
    }
    // The first texel whose edge is at `pixel` or past it (texels_ when none is).
    int firstEdgeFrom(int pixel) const {
        int64_t guess = (static_cast<int64_t>(pixel) - start_) * texels_ / length_;
        int p = static_cast<int>(std::clamp<int64_t>(guess - 1, 0, texels_));
        while (p > 0 && edge(p - 1) >= pixel) --p;
        while (p < texels_ && edge(p) < pixel) ++p;
        return p;
    }
    // The texels that show on [0, limit): the one cut by each edge on its own,
    // those between in one run.
    int spans(int limit, Span out[3]) const {
        const int p0 = std::max(0, firstEdgeFrom(1) - 1);        // first whose right edge > 0
        const int p1 = std::min(texels_, firstEdgeFrom(limit));  // past the last whose left < limit
        int n = 0, p = p0;
        auto clipped = [&](int q) {
            const int from = std::max(edge(q), 0), to = std::min(edge(q + 1), limit);
            if (to > from) out[n++] = {q, 1, from, to};
        };
        if (p < p1 && (edge(p) < 0 || edge(p + 1) > limit)) clipped(p++);
        int inside = p;
        while (inside < p1 && edge(inside + 1) <= limit) ++inside;
        if (inside > p && edge(inside) > edge(p)) out[n++] = {p, inside - p, edge(p), edge(inside)};
        p = inside;
        if (p < p1) clipped(p++);
        return n;
    }

private:
    int texels_, start_, length_;
};

}  // namespace

bool scalesPastTheEdge(const SDL_Rect& src, const SDL_Rect& dst, int width, int height) {
    const bool scaled = src.w != dst.w || src.h != dst.h;
    const bool inside =
        dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= width && dst.y + dst.h <= height;
    return scaled && !inside;
}

CopyPieces visiblePieces(const SDL_Rect& src, const SDL_Rect& dst, int flip, int width,
                         int height) {
    CopyPieces out;
    if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return out;
    Span columns[3], rows[3];
    const int nc = Axis(src.w, dst.x, dst.w).spans(width, columns);
    const int nr = Axis(src.h, dst.y, dst.h).spans(height, rows);
    // Texels counted in the order they show; a mirrored axis takes them from the far end.
    const bool mirrorX = (flip & SDL_FLIP_HORIZONTAL) != 0;
    const bool mirrorY = (flip & SDL_FLIP_VERTICAL) != 0;
    for (int r = 0; r < nr; ++r) {
        const Span& row = rows[r];
        const int sy = mirrorY ? src.y + src.h - row.first - row.count : src.y + row.first;
        for (int c = 0; c < nc; ++c) {
            const Span& col = columns[c];
            const int sx = mirrorX ? src.x + src.w - col.first - col.count : src.x + col.first;
            out.piece[out.count++] = {{sx, sy, col.count, row.count},
                                      {col.from, row.from, col.to - col.from, row.to - row.from}};
        }
    }
    return out;
}

CopyPieces copiesOnSurface(const SDL_Rect& src, const SDL_Rect& dst, int flip, int width,
                           int height) {
    if (scalesPastTheEdge(src, dst, width, height))
        return visiblePieces(src, dst, flip, width, height);
    CopyPieces whole;
    whole.piece[0] = {src, dst};
    whole.count = 1;
    return whole;
}

}  // namespace bs
