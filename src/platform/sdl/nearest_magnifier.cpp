#include "platform/sdl/nearest_magnifier.h"

#include <algorithm>
#include <cstring>

#include "platform/sdl/scaled_copy.h"

namespace bs {

namespace {

// Source rows read back at a time: a band of the camera is a few dozen kilobytes,
// where the whole of it would be half a megabyte kept for the copy.
constexpr int kBandRows = 32;

// SDL's nearest sampling along one axis of one copy: pixel `from + i` shows texel
// `first + (pos >> 16)`, pos starting at half a step and growing by a step, where
// a step is the texels over the pixels in 16.16 fixed point.
void sampleAxis(std::vector<int>& texelOf, int first, int texels, int from, int pixels) {
    const int step = static_cast<int>((static_cast<int64_t>(texels) << 16) / pixels);
    uint32_t pos = static_cast<uint32_t>(step / 2);
    for (int i = 0; i < pixels; ++i, pos += static_cast<uint32_t>(step)) {
        const int at = from + i;
        if (at >= 0 && at < static_cast<int>(texelOf.size()))
            texelOf[at] = first + static_cast<int>(pos >> 16);
    }
}

}  // namespace

bool NearestMagnifier::canDrawOnto(const SDL_Surface* surface) {
    return surface && surface->format && surface->format->BytesPerPixel == 4 &&
           surface->pitch % 4 == 0 && !SDL_ISPIXELFORMAT_INDEXED(surface->format->format);
}

void NearestMagnifier::plan(const SDL_Rect& src, const SDL_Rect& dst, int width, int height) {
    columns_.assign(static_cast<std::size_t>(std::max(width, 0)), -1);
    rows_.assign(static_cast<std::size_t>(std::max(height, 0)), -1);
    // Cut as the canvas cuts a copy it hands to SDL.
    const CopyPieces cut = copiesOnSurface(src, dst, 0, width, height);
    for (int i = 0; i < cut.count; ++i) {
        const CopyPiece& p = cut.piece[i];
        if (p.src.w <= 0 || p.src.h <= 0 || p.dst.w <= 0 || p.dst.h <= 0) continue;
        sampleAxis(columns_, p.src.x, p.src.w, p.dst.x, p.dst.w);
        sampleAxis(rows_, p.src.y, p.src.h, p.dst.y, p.dst.h);
    }
    firstColumn_ = 0;
    lastColumn_ = -1;
    for (int x = 0; x < width; ++x) {
        if (columns_[x] < 0) continue;
        if (lastColumn_ < 0) firstColumn_ = x;
        lastColumn_ = x;
    }
}

bool NearestMagnifier::copyOnto(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src,
                                const SDL_Rect& dst, SDL_Surface* surface) {
    if (!canDrawOnto(surface)) return false;
    plan(src, dst, surface->w, surface->h);
    if (lastColumn_ < firstColumn_) return true;  // nothing of it lies on the surface
    // The pieces cover the columns between the first and the last without a gap;
    // a gap would leave texels unread, and SDL then draws it.
    int lowTexel = columns_[firstColumn_], highTexel = lowTexel;
    for (int x = firstColumn_; x <= lastColumn_; ++x) {
        if (columns_[x] < 0) return false;
        lowTexel = std::min(lowTexel, columns_[x]);
        highTexel = std::max(highTexel, columns_[x]);
    }
    const int readWidth = highTexel - lowTexel + 1;
    band_.resize(static_cast<std::size_t>(readWidth) * kBandRows);

    // The camera's pixels come back in the surface's own format (the canvas draws in
    // the window's, so as a rule they come back as they are), and each is copied as
    // it stands. What was queued before draws first.
    const Uint32 format = surface->format->format;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, texture) != 0) return false;
    const bool locked = SDL_MUSTLOCK(surface) != 0;
    if (locked && SDL_LockSurface(surface) != 0) {
        SDL_SetRenderTarget(renderer, previous);
        return false;
    }
    int bandTop = 0, bandRows = 0;  // the source rows held in band_
    int lastShown = -1;             // the source row the surface row above shows
    bool ok = true;
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    const std::size_t rowBytes = static_cast<std::size_t>(lastColumn_ - firstColumn_ + 1) * 4;
    for (int y = 0; y < surface->h && ok; ++y) {
        const int texelRow = rows_[y];
        auto* out =
            reinterpret_cast<uint32_t*>(pixels + static_cast<std::size_t>(y) * surface->pitch);
        if (texelRow < 0) {
            lastShown = -1;
            continue;
        }
        if (texelRow == lastShown) {
            std::memcpy(out + firstColumn_,
                        reinterpret_cast<uint8_t*>(out) - surface->pitch + firstColumn_ * 4,
                        rowBytes);
            continue;
        }
        if (texelRow < bandTop || texelRow >= bandTop + bandRows) {
            bandTop = texelRow;
            bandRows = std::min(kBandRows, src.y + src.h - texelRow);
            const SDL_Rect rows{lowTexel, bandTop, readWidth, std::max(bandRows, 1)};
            ok = bandRows > 0 &&
                 SDL_RenderReadPixels(renderer, &rows, format, band_.data(), readWidth * 4) == 0;
            if (!ok) break;
        }
        const uint32_t* in =
            band_.data() + static_cast<std::size_t>(texelRow - bandTop) * readWidth;
        const int* texel = columns_.data();
        for (int x = firstColumn_; x <= lastColumn_; ++x) out[x] = in[texel[x] - lowTexel];
        lastShown = texelRow;
    }
    if (locked) SDL_UnlockSurface(surface);
    SDL_SetRenderTarget(renderer, previous);
    return ok;
}

void NearestMagnifier::copy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src,
                            const SDL_Rect& dst) {
    SDL_RendererInfo info;
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    // Only a software renderer draws onto the window's surface; asking another for
    // it would take the window away from the graphics card.
    const bool software =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_SetRenderTarget(renderer, nullptr);
    if (software && window && copyOnto(renderer, texture, src, dst, SDL_GetWindowSurface(window)))
        return;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    const CopyPieces cut = copiesOnSurface(src, dst, 0, width, height);
    for (int i = 0; i < cut.count; ++i)
        SDL_RenderCopy(renderer, texture, &cut.piece[i].src, &cut.piece[i].dst);
}

}  // namespace bs
