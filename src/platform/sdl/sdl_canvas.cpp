#include "platform/sdl/sdl_canvas.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/sdl/png_writer.h"
#include "platform/sdl/scaled_copy.h"

namespace bs {

namespace {

// Rendered texts are kept for reuse (outlined text draws one text 17 times a
// frame, lists redraw the same rows every frame), within these bounds.
constexpr std::size_t kMaxTextTextures = 512;
// The busiest screens (the stage lists, the intro's "Stage 1") keep about 0.5 MB.
constexpr std::size_t kMaxTextBytes = 1u << 20;
// A text is rendered with at most this many pixels and magnified beyond: the
// checkpoint's "세이브!" swells to thousands of pixels high as it fades, and a
// magnified camera makes any text larger still. An eighth of the canvas is more
// than the largest text meant to be read (the bug banner, about 70,000 pixels);
// every larger size of a text is then the same rendering, kept once.
constexpr double kMaxTextPixels = kScreenWidth * kScreenHeight / 8.0;
// Sprite frames made into textures are kept within this many bytes: past it, those
// not drawn for the longest go (a stage need not keep the menus' large pictures).
constexpr std::size_t kFrameTextureBytes = 6u << 20;
// A run of identical tiles is sent in one call, up to this many sprites.
constexpr std::size_t kMaxBatchQuads = 4096;
// Far-off coordinates are held here so that they stay whole numbers SDL accepts.
constexpr double kFarScreen = 1 << 20;

uint8_t alphaByte(double alpha) {
    return static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255.0));
}

int screenPixel(double v) {
    return static_cast<int>(std::floor(std::clamp(v, -kFarScreen, kFarScreen) + 0.5));
}

int wrapIndex(int i, int n) {
    return ((i % n) + n) % n;
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, const SpriteCatalogue& sprites, FontSet& fonts,
                     Uint32 format)
    : renderer_(renderer), sprites_(sprites), fonts_(fonts), format_(format), prescaled_(renderer) {
    if (!renderer_ || !SDL_RenderTargetSupported(renderer_)) return;
    target_ = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, kScreenWidth,
                                kScreenHeight);
    if (!target_) return;
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    screen_ = target_;
    // The software renderer takes a batch apart into single copies again, so there
    // batching only costs; graphics cards gain from fewer calls.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    batching_ = !software_;
    setView(0, 0, kScreenWidth, kScreenHeight);
}

SdlCanvas::~SdlCanvas() {
    for (auto& frames : frames_)
        for (FrameSlot& slot : frames)
            if (slot.texture) SDL_DestroyTexture(slot.texture);
    for (TextTexture& t : texts_) SDL_DestroyTexture(t.texture);
    for (SDL_Texture* t : retired_) SDL_DestroyTexture(t);
    if (cameraTarget_) SDL_DestroyTexture(cameraTarget_);
    if (layerTarget_) SDL_DestroyTexture(layerTarget_);
    if (target_) SDL_DestroyTexture(target_);
}

void SdlCanvas::begin() {
    ++frameNumber_;
    closeFrame();
    // Only the target chosen by a begin() before: nothing to run.
    if (pending_.drawsNothing())
        pending_.drop();
    else
        flush();
    frameCleared_ = false;
    letGoOfUndrawnFrames();
    prescaled_.nextFrame([this](SDL_Texture* t) { retire(t); });
    if (target_) pending_.target(screen_);
}

void SdlCanvas::drawOnto(SDL_Texture* screen) {
    if (!target_ || screen == screen_) return;
    flush();
    // The calls name their target, so the first frame for the new screen never
    // passes for the last one and is drawn whole.
    screen_ = screen;
    pending_.target(screen_);
}

void SdlCanvas::retire(SDL_Texture* texture) {
    // What it was scaled into goes with it: another texture may come at its address.
    prescaled_.forget(texture, [this](SDL_Texture* t) { retire(t); });
    // Calls held may still name it, and a new texture could come at its address:
    // it goes once they have run, and the last frame is no longer one to compare with.
    retired_.push_back(texture);
    lastValid_ = false;
}

void SdlCanvas::destroyRetired() {
    for (SDL_Texture* t : retired_) SDL_DestroyTexture(t);
    retired_.clear();
}

bool SdlCanvas::onSurface(const SDL_Rect& r) const {
    return r.w > 0 && r.h > 0 && r.x < surfaceWidth_ && r.y < surfaceHeight_ && r.x + r.w > 0 &&
           r.y + r.h > 0;
}

void SdlCanvas::setView(double left, double top, double width, double height) {
    width = width > 0 ? width : kScreenWidth;
    height = height > 0 ? height : kScreenHeight;
    const bool same =
        left == askedLeft_ && top == askedTop_ && width == askedWidth_ && height == askedHeight_;
    // Another view within one frame: what the camera saw goes onto the canvas first.
    if (!same) beforeDrawing();
    if (atCamera_ && !same) leaveCameraResolution();
    askedLeft_ = left;
    askedTop_ = top;
    askedWidth_ = width;
    askedHeight_ = height;
    applyView();
}

void SdlCanvas::applyView() {
    if (atCamera_) {
        // One scene pixel to one target pixel, from the scene pixel the view starts in;
        // the view's fraction of a pixel is taken off when the target is scaled.
        viewLeft_ = std::floor(askedLeft_);
        viewTop_ = std::floor(askedTop_);
        zoomX_ = zoomY_ = 1;
        surfaceWidth_ = static_cast<int>(std::ceil(askedLeft_ + askedWidth_) - viewLeft_);
        surfaceHeight_ = static_cast<int>(std::ceil(askedTop_ + askedHeight_) - viewTop_);
        viewWidth_ = surfaceWidth_;
        return;
    }
    viewLeft_ = askedLeft_;
    viewTop_ = askedTop_;
    viewWidth_ = askedWidth_;
    zoomX_ = kScreenWidth / askedWidth_;
    zoomY_ = kScreenHeight / askedHeight_;
    surfaceWidth_ = kScreenWidth;
    surfaceHeight_ = kScreenHeight;
}

bool SdlCanvas::makeCameraTarget(int width, int height) {
    // Large enough for the camera with a pixel to spare (a camera that starts between
    // two scene pixels covers one more); it only grows, so a camera that changes size
    // every tick does not make a target every tick.
    if (cameraTarget_ && width <= cameraTargetWidth_ && height <= cameraTargetHeight_) return true;
    width = std::max(width, cameraTargetWidth_);
    height = std::max(height, cameraTargetHeight_);
    if (cameraTarget_) retire(cameraTarget_);
    cameraTarget_ = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, width, height);
    cameraTargetWidth_ = cameraTarget_ ? width : 0;
    cameraTargetHeight_ = cameraTarget_ ? height : 0;
    if (cameraTarget_) SDL_SetTextureBlendMode(cameraTarget_, SDL_BLENDMODE_NONE);
    return cameraTarget_ != nullptr;
}

void SdlCanvas::leaveCameraResolution() {
    flushBatch();
    atCamera_ = false;
    pending_.target(screen_);
    // The part of the target that holds the view, scaled onto the whole canvas once;
    // whole screen pixels, rounded as every other edge is.
    const double zx = kScreenWidth / askedWidth_, zy = kScreenHeight / askedHeight_;
    const double x0 = (viewLeft_ - askedLeft_) * zx, y0 = (viewTop_ - askedTop_) * zy;
    const int l = screenPixel(x0), t = screenPixel(y0);
    const SDL_Rect src{0, 0, surfaceWidth_, surfaceHeight_};
    const SDL_Rect dst{l, t, screenPixel(x0 + surfaceWidth_ * zx) - l,
                       screenPixel(y0 + surfaceHeight_ * zy) - t};
    if (smooth_)
        put(cameraTarget_, src, dst, {.blend = SDL_BLENDMODE_NONE, .smooth = true}, 0, kScreenWidth,
            kScreenHeight);
    else
        magnifyOntoScreen(cameraTarget_, src, dst);
    applyView();
}

SDL_Rect SdlCanvas::screenRect(double left, double top, double right, double bottom) const {
    int l = screenPixel(screenX(left)), r = screenPixel(screenX(right));
    int t = screenPixel(screenY(top)), b = screenPixel(screenY(bottom));
    if (r < l) std::swap(l, r);
    if (b < t) std::swap(t, b);
    return {l, t, r - l, b - t};
}

void SdlCanvas::clear(Color color) {
    flushBatch();
    // Layers gathered for the frame before are covered by this one.
    layerStep_ = 0;
    fresh_ = true;
    clearColor_ = color;
    // Cleared before anything is drawn, the frame's picture is its calls' alone.
    if (pending_.drawsNothing()) frameCleared_ = true;
    // A frame through a camera smaller than the canvas is drawn at the camera's
    // resolution; a wider one (or the canvas's own size) straight onto the canvas.
    const bool smaller = askedWidth_ <= kScreenWidth && askedHeight_ <= kScreenHeight &&
                         (askedWidth_ < kScreenWidth || askedHeight_ < kScreenHeight);
    atCamera_ = cameraResolution_ && smaller && target_ &&
                makeCameraTarget(static_cast<int>(std::ceil(askedWidth_)) + 1,
                                 static_cast<int>(std::ceil(askedHeight_)) + 1);
    pending_.target(atCamera_ ? cameraTarget_ : screen_);
    applyView();
    const SDL_Color opaque{color.r, color.g, color.b, 255};
    if (!atCamera_) {
        pending_.clear(opaque);
        return;
    }
    // Only the part in use: the target is larger than most cameras.
    const SDL_Rect used{0, 0, surfaceWidth_, surfaceHeight_};
    pending_.fill(&used, 1, opaque, SDL_BLENDMODE_NONE);
}

SDL_Texture* SdlCanvas::frameTexture(int number, int frame) {
    if (number < 0 || number >= sprites_.size()) return nullptr;
    const Sprite& s = sprites_.at(number);
    if (s.frames.empty()) return nullptr;
    if (static_cast<int>(frames_.size()) < sprites_.size()) frames_.resize(sprites_.size());
    std::vector<FrameSlot>& slots = frames_[number];
    slots.resize(s.frames.size());
    const int f = wrapIndex(frame, static_cast<int>(s.frames.size()));
    FrameSlot& slot = slots[f];
    slot.lastDrawn = frameNumber_;
    if (slot.texture) return slot.texture;

    Image image = sprites_.image(number, f);
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < static_cast<std::size_t>(image.width) * image.height)
        return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!t) return nullptr;
    if (std::all_of(image.pixels.begin(), image.pixels.end(),
                    [](uint32_t p) { return (p & 0xFF) == 0xFF; }))
        opaque_.insert(t);
    if (std::all_of(image.pixels.begin(), image.pixels.end(),
                    [](uint32_t p) { return (p & 0xFF) == 0xFF || (p & 0xFF) == 0; }))
        twoLevel_.insert(t);
    const auto rowIs = [&](int y, auto test) {
        const uint32_t* row = image.pixels.data() + static_cast<std::size_t>(y) * image.width;
        return std::all_of(row, row + image.width, test);
    };
    Rows rows{0, image.height};
    while (rows.visibleFrom < image.height &&
           rowIs(rows.visibleFrom, [](uint32_t p) { return (p & 0xFF) == 0; }))
        ++rows.visibleFrom;
    while (rows.opaqueFrom > rows.visibleFrom &&
           rowIs(rows.opaqueFrom - 1, [](uint32_t p) { return (p & 0xFF) == 0xFF; }))
        --rows.opaqueFrom;
    rows_[t] = rows;
    // The frame's own pixels turned round to the texture's order in place: a large
    // picture (a menu's, a layer's) stands in memory twice while it is made, not three times.
    for (uint32_t& p : image.pixels) p = (p >> 8) | (p << 24);
    SDL_UpdateTexture(t, nullptr, image.pixels.data(), image.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    slot.texture = t;
    slot.bytes = image.pixels.size() * 4;
    frameBytes_ += slot.bytes;
    return t;
}

void SdlCanvas::letGoOfUndrawnFrames() {
    if (frameBytes_ <= kFrameTextureBytes) return;
    // The frames drawn longest ago go first; none drawn in the frame just ended.
    std::vector<FrameSlot*>& old = oldFrames_;  // kept: a frame asks the heap nothing
    old.clear();
    for (auto& frames : frames_)
        for (FrameSlot& slot : frames)
            if (slot.texture && slot.lastDrawn + 1 < frameNumber_) old.push_back(&slot);
    std::sort(old.begin(), old.end(),
              [](const FrameSlot* a, const FrameSlot* b) { return a->lastDrawn < b->lastDrawn; });
    for (FrameSlot* slot : old) {
        if (frameBytes_ <= kFrameTextureBytes) break;
        opaque_.erase(slot->texture);
        twoLevel_.erase(slot->texture);
        rows_.erase(slot->texture);
        retire(slot->texture);
        frameBytes_ -= slot->bytes;
        *slot = FrameSlot{};
    }
}

DrawList::Look SdlCanvas::lookOf(SDL_Texture* texture, Color tint, uint8_t alpha) const {
    // An opaque image drawn fully opaque needs no blending: the software renderer
    // then copies rows instead of mixing every pixel, several times faster.
    const bool copyOnly = alpha == 255 && opaque_.count(texture) != 0;
    return {.blend = copyOnly ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND,
            .smooth = smooth_,
            .tint = {tint.r, tint.g, tint.b, alpha}};
}

void SdlCanvas::noteScratch(double pixels) {
    if (pixels > static_cast<double>(largestScratch_))
        largestScratch_ = static_cast<std::size_t>(std::min(pixels, 1e18));
}

void SdlCanvas::put(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst,
                    const DrawList::Look& look, int flip, int width, int height) {
    const auto hold = [&](const SDL_Rect& from, const SDL_Rect& to) {
        // SDL's software renderer makes a mirrored copy in a scratch surface of its
        // own size, and a scaled one reaching past the edge too.
        if (flip != 0 || scalesPastTheEdge(from, to, width, height))
            noteScratch(static_cast<double>(to.w) * to.h);
        pending_.copy(texture, from, to, look, flip);
    };
    // Drawn again and again at this size, it is drawn from a copy kept at it.
    if (software_ && prescaling_ && pending_.hasTarget() &&
        PrescaledCopies::suits(src, dst, look, flip, twoLevel_.count(texture) != 0, width,
                               height)) {
        if (SDL_Texture* scaled =
                prescaled_.find(texture, src, dst.w, dst.h, pending_, pending_.currentTarget()))
            return pending_.copy(scaled, {0, 0, dst.w, dst.h}, dst, look, 0);
    }
    const CopyPieces cut = copiesOnSurface(src, dst, flip, width, height);
    for (int i = 0; i < cut.count; ++i) hold(cut.piece[i].src, cut.piece[i].dst);
}

void SdlCanvas::magnifyOntoScreen(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst) {
    // Only the software renderer's own output, the window's surface, is one the
    // canvas can write to; every other screen is a texture.
    if (screen_ == nullptr && software_ && ownMagnifying_) {
        pending_.magnify(magnifier_, texture, src, dst);
        return;
    }
    put(texture, src, dst, {.blend = SDL_BLENDMODE_NONE}, 0, kScreenWidth, kScreenHeight);
}

void SdlCanvas::copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, Color tint,
                     uint8_t alpha) {
    if (!onSurface(dst)) return;
    if (!batching_) {
        put(texture, src, dst, lookOf(texture, tint, alpha), 0, surfaceWidth_, surfaceHeight_);
        return;
    }
    const SDL_Color mod{tint.r, tint.g, tint.b, alpha};
    const bool sameRun = batch_.texture == texture && batch_.smooth == smooth_ &&
                         batch_.mod.r == mod.r && batch_.mod.g == mod.g && batch_.mod.b == mod.b &&
                         batch_.mod.a == mod.a;
    if (!sameRun || batch_.vertices.size() >= kMaxBatchQuads * 4) {
        flushBatch();
        batch_.texture = texture;
        batch_.mod = mod;
        batch_.smooth = smooth_;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const float u0 = static_cast<float>(src.x) / tw, u1 = static_cast<float>(src.x + src.w) / tw;
    const float v0 = static_cast<float>(src.y) / th, v1 = static_cast<float>(src.y + src.h) / th;
    const float l = dst.x, t = dst.y, r = dst.x + dst.w, b = dst.y + dst.h;
    const int first = static_cast<int>(batch_.vertices.size());
    batch_.vertices.push_back({{l, t}, mod, {u0, v0}});
    batch_.vertices.push_back({{r, t}, mod, {u1, v0}});
    batch_.vertices.push_back({{r, b}, mod, {u1, v1}});
    batch_.vertices.push_back({{l, b}, mod, {u0, v1}});
    for (int i : {0, 1, 2, 0, 2, 3}) batch_.indices.push_back(first + i);
}

void SdlCanvas::flush() {
    closeFrame();
    if (pending_.empty()) return;
    runPending();
    // What the target holds now is no longer what one held list made.
    frameCleared_ = false;
    lastValid_ = false;
}

void SdlCanvas::beforeDrawing() {
    if (layerStep_ != 0) closeLayerPass();
    fresh_ = false;
}

bool SdlCanvas::openLayerPass(int step) {
    const int width = (surfaceWidth_ + step - 1) / step;
    const int height = (surfaceHeight_ + step - 1) / step;
    if (!layerTarget_ || width > layerTargetWidth_ || height > layerTargetHeight_) {
        if (layerTarget_) retire(layerTarget_);
        layerTargetWidth_ = std::max(width, layerTargetWidth_);
        layerTargetHeight_ = std::max(height, layerTargetHeight_);
        layerTarget_ = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET,
                                         layerTargetWidth_, layerTargetHeight_);
        if (!layerTarget_) {
            layerTargetWidth_ = layerTargetHeight_ = 0;
            return false;
        }
        SDL_SetTextureBlendMode(layerTarget_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(layerTarget_, SDL_ScaleModeNearest);
    }
    flushBatch();
    pending_.target(layerTarget_);
    // The small target's pixel (i, j) is the canvas's step x step square at
    // (i·step, j·step): the view starts at the same scene point, step times coarser.
    zoomX_ /= step;
    zoomY_ /= step;
    surfaceWidth_ = width;
    surfaceHeight_ = height;
    viewWidth_ = width / zoomX_;
    const SDL_Rect used{0, 0, width, height};
    pending_.fill(&used, 1, {clearColor_.r, clearColor_.g, clearColor_.b, 255}, SDL_BLENDMODE_NONE);
    layerStep_ = step;
    return true;
}

void SdlCanvas::closeLayerPass() {
    flushBatch();
    const int step = layerStep_;
    layerStep_ = 0;
    pending_.target(screen_);
    // Opaque: it began as the cleared colour and covers the whole canvas.
    const SDL_Rect src{0, 0, surfaceWidth_, surfaceHeight_};
    const SDL_Rect dst{0, 0, surfaceWidth_ * step, surfaceHeight_ * step};
    magnifyOntoScreen(layerTarget_, src, dst);
    applyView();
}

void SdlCanvas::flushBatch() {
    if (batch_.texture && !batch_.vertices.empty()) {
        // The tint travels in the vertices; the texture's own must not apply twice.
        DrawList::Look look = lookOf(batch_.texture, kWhite, 255);
        look.smooth = batch_.smooth;
        if (batch_.mod.a != 255) look.blend = SDL_BLENDMODE_BLEND;
        pending_.geometry(batch_.texture, batch_.vertices, batch_.indices, look);
    }
    batch_.texture = nullptr;
    batch_.vertices.clear();
    batch_.indices.clear();
}

void SdlCanvas::finish() {
    flush();
    // SDL queues drawing itself; this makes it run now.
    SDL_RenderFlush(renderer_);
}

void SdlCanvas::closeFrame() {
    beforeDrawing();
    flushBatch();
    if (atCamera_) leaveCameraResolution();
}

void SdlCanvas::runPending() {
    pending_.run(renderer_);
    pending_.drop();
    destroyRetired();
}

bool SdlCanvas::flushUnlessUnchanged() {
    closeFrame();
    // Only a frame that covers the canvas first gives the same picture whatever the
    // canvas held before, so only such frames are compared.
    const bool whole = frameCleared_;
    frameCleared_ = false;
    if (lastValid_ && pending_ == last_) {
        pending_.drop();
        destroyRetired();
        return false;
    }
    pending_.run(renderer_);
    last_.swap(pending_);
    lastValid_ = whole;
    pending_.drop();
    destroyRetired();
    return true;
}

void SdlCanvas::sprite(int number, int frame, double x, double y, double xscale, double yscale,
                       double rotation, Color tint, double alpha) {
    beforeDrawing();
    const uint8_t a = alphaByte(alpha);
    if (xscale == 0 || yscale == 0 || a == 0) return;
    SDL_Texture* texture = frameTexture(number, frame);
    if (!texture) return;
    const Sprite& s = sprites_.at(number);
    // The image scaled about its origin; a negative scale mirrors it about the origin.
    double left = x - s.originX * xscale, right = x + (s.width - s.originX) * xscale;
    double top = y - s.originY * yscale, bottom = y + (s.height - s.originY) * yscale;
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    const int flip = (xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (yscale < 0 ? SDL_FLIP_VERTICAL : 0);
    const SDL_Rect src{0, 0, s.width, s.height};
    const double turn = std::fmod(rotation, 360.0);

    if (turn == 0) {
        return copyFlipped(texture, src, screenRect(left, top, right, bottom), tint, a, flip);
    }
    const SDL_FRect dst{static_cast<float>(screenX(left)), static_cast<float>(screenY(top)),
                        static_cast<float>((right - left) * zoomX_),
                        static_cast<float>((bottom - top) * zoomY_)};
    const SDL_FPoint centre{static_cast<float>(screenX(x)) - dst.x,
                            static_cast<float>(screenY(y)) - dst.y};
    flushBatch();
    noteScratch(static_cast<double>(dst.w) * dst.h);
    // SDL turns clockwise on the screen; the game's angles turn the other way.
    pending_.copyTurned(texture, src, dst, lookOf(texture, tint, a), -rotation, centre, flip);
}

void SdlCanvas::spritePart(int number, int frame, int sx, int sy, int sw, int sh, double x,
                           double y, double xscale, double yscale, Color tint, double alpha) {
    beforeDrawing();
    const uint8_t a = alphaByte(alpha);
    if (xscale == 0 || yscale == 0 || a == 0) return;
    SDL_Texture* texture = frameTexture(number, frame);
    if (!texture) return;
    const Sprite& s = sprites_.at(number);
    // Only the part that lies inside the frame is drawn, where it would have been.
    const int x0 = std::max(sx, 0), y0 = std::max(sy, 0);
    const int x1 = std::min(sx + sw, s.width), y1 = std::min(sy + sh, s.height);
    if (x1 <= x0 || y1 <= y0) return;
    const SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
    const SDL_Rect dst = screenRect(x + (x0 - sx) * xscale, y + (y0 - sy) * yscale,
                                    x + (x1 - sx) * xscale, y + (y1 - sy) * yscale);
    const int flip = (xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (yscale < 0 ? SDL_FLIP_VERTICAL : 0);
    copyFlipped(texture, src, dst, tint, a, flip);
}

void SdlCanvas::copyFlipped(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst,
                            Color tint, uint8_t alpha, int flip) {
    if (flip == 0) return copy(texture, src, dst, tint, alpha);
    if (!onSurface(dst)) return;
    flushBatch();
    put(texture, src, dst, lookOf(texture, tint, alpha), flip, surfaceWidth_, surfaceHeight_);
}

void SdlCanvas::fillRect(const Box& box, Color color, double alpha) {
    beforeDrawing();
    const uint8_t a = alphaByte(alpha);
    if (box.empty() || a == 0) return;
    const SDL_Rect r = screenRect(box.left, box.top, box.right, box.bottom);
    if (!onSurface(r)) return;
    flushBatch();
    pending_.fill(&r, 1, {color.r, color.g, color.b, a}, SDL_BLENDMODE_BLEND);
}

void SdlCanvas::outlineRect(const Box& box, Color color, double alpha, double thickness) {
    beforeDrawing();
    const uint8_t a = alphaByte(alpha);
    if (box.empty() || a == 0) return;
    // A border thinner than a scene pixel needs the canvas's resolution.
    if (atCamera_ && thickness < 1) leaveCameraResolution();
    const SDL_Rect r = screenRect(box.left, box.top, box.right, box.bottom);
    if (!onSurface(r)) return;
    // The border lies inside the box, at least one screen pixel thick; its four
    // strips do not overlap, so a translucent border has even corners.
    const int tx = std::max(1, screenPixel(thickness * zoomX_));
    const int ty = std::max(1, screenPixel(thickness * zoomY_));
    flushBatch();
    const SDL_Color colour{color.r, color.g, color.b, a};
    if (2 * tx >= r.w || 2 * ty >= r.h) {
        pending_.fill(&r, 1, colour, SDL_BLENDMODE_BLEND);
        return;
    }
    const SDL_Rect strips[4] = {{r.x, r.y, r.w, ty},
                                {r.x, r.y + r.h - ty, r.w, ty},
                                {r.x, r.y + ty, tx, r.h - 2 * ty},
                                {r.x + r.w - tx, r.y + ty, tx, r.h - 2 * ty}};
    pending_.fill(strips, 4, colour, SDL_BLENDMODE_BLEND);
}

const SdlCanvas::TextTexture* SdlCanvas::textTexture(std::string_view utf8, FontRole font,
                                                     int pixels) {
    std::string key = std::to_string(static_cast<int>(font)) + ":" + std::to_string(pixels) + ":";
    key.append(utf8);
    if (auto it = textIndex_.find(key); it != textIndex_.end()) {
        texts_.splice(texts_.begin(), texts_, it->second);
        return &*it->second;
    }
    TTF_Font* face = fonts_.face(font, pixels);
    if (!face) return nullptr;
    const std::string text(utf8);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = text.find('\n') == std::string::npos
                               ? TTF_RenderUTF8_Blended(face, text.c_str(), white)
                               : TTF_RenderUTF8_Blended_Wrapped(face, text.c_str(), white, 0);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    const int w = surface->w, h = surface->h;
    if (texture) largestText_ = std::max(largestText_, static_cast<std::size_t>(w) * h);
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);

    const std::size_t bytes = static_cast<std::size_t>(w) * h * 4;
    while (!texts_.empty() &&
           (texts_.size() >= kMaxTextTextures || textBytes_ + bytes > kMaxTextBytes)) {
        TextTexture& old = texts_.back();
        if (batch_.texture == old.texture) flushBatch();
        textBytes_ -= static_cast<std::size_t>(old.width) * old.height * 4;
        retire(old.texture);
        textIndex_.erase(old.key);
        texts_.pop_back();
    }
    texts_.push_front({key, texture, w, h});
    textIndex_[key] = texts_.begin();
    textBytes_ += bytes;
    return &texts_.front();
}

int SdlCanvas::renderedSize(int pixels) {
    // Texts up to this size are rendered at the size they are drawn at; the game's
    // largest, the intro's "Stage 1", is 96 pixels high.
    constexpr int kExactUpTo = 100;
    if (pixels <= kExactUpTo) return pixels;
    // Larger ones at a size of a ladder, four steps to each doubling, magnified to
    // theirs by at most a fifth: a text that swells tick by tick (the checkpoint's
    // "세이브!") is rendered, and a face opened, once a step, not once a tick.
    const int step = static_cast<int>(std::floor(4 * std::log2(pixels / double(kExactUpTo))));
    return std::max(kExactUpTo, static_cast<int>(std::lround(kExactUpTo * std::exp2(step / 4.0))));
}

int SdlCanvas::largestTextSize(std::string_view utf8, FontRole font) {
    // Texts grow with their size in both directions: measured at the role's own
    // size, the pixels of the whole text at `size` are about that area times
    // (size / role size) squared.
    const double roleSize = fonts_.size(font);
    const auto lines = 1 + std::count(utf8.begin(), utf8.end(), '\n');
    const double area = fonts_.width(utf8, font) * fonts_.lineHeight(font) * lines;
    if (!(area > 0)) return INT_MAX;
    return std::max(1, static_cast<int>(roleSize * std::sqrt(kMaxTextPixels / area)));
}

void SdlCanvas::text(std::string_view utf8, double x, double y, const TextStyle& style) {
    beforeDrawing();
    const uint8_t a = alphaByte(style.alpha);
    if (utf8.empty() || style.scale <= 0 || a == 0) return;
    // Letters are finer than a camera pixel: they, and all after them, are drawn at
    // the canvas's resolution.
    if (atCamera_) leaveCameraResolution();
    // Opened at the size it takes on the screen, so magnified text stays sharp.
    const int pixels = screenPixel(fonts_.size(style.font) * style.scale * zoomY_);
    if (pixels < 1) return;
    // Too large a text is rendered at the largest size it may have and magnified.
    const int rendered = std::min(renderedSize(pixels), largestTextSize(utf8, style.font));
    const TextTexture* t = textTexture(utf8, style.font, rendered);
    if (!t) return;
    const double magnified = static_cast<double>(pixels) / rendered;
    const double w = t->width * magnified * zoomX_ / zoomY_, h = t->height * magnified;
    double left = screenX(x), top = screenY(y);
    if (style.halign == HAlign::Center) left -= w / 2;
    if (style.halign == HAlign::Right) left -= w;
    if (style.valign == VAlign::Middle) top -= h / 2;
    if (style.valign == VAlign::Bottom) top -= h;
    const SDL_Rect src{0, 0, t->width, t->height};
    const int l = screenPixel(left), tp = screenPixel(top);
    const SDL_Rect dst{l, tp, screenPixel(left + w) - l, screenPixel(top + h) - tp};
    copy(t->texture, src, dst, style.color, a);
}

void SdlCanvas::layer(int number, double scale, double x, double y) {
    if (scale <= 0) return;
    SDL_Texture* texture = frameTexture(number, 0);
    if (!texture) return;
    const Sprite& s = sprites_.at(number);
    // At the back of a frame on the canvas, a layer at a whole magnification joins
    // the others at that magnification at their own resolution. Their edges then
    // fall on the layer's own pixel grid, as the art's pixels do.
    const double magnified = scale * zoomX_ * (layerStep_ != 0 ? layerStep_ : 1);
    const int step = static_cast<int>(std::lround(magnified));
    const bool gathered =
        layerResolution_ && !atCamera_ && !smooth_ && zoomX_ == zoomY_ && step >= 2 &&
        std::abs(magnified - step) < 1e-9 &&
        (layerStep_ == step || (layerStep_ == 0 && fresh_ && openLayerPass(step)));
    if (!gathered) beforeDrawing();
    const double tileWidth = s.width * scale, tileHeight = s.height * scale;
    // Tiles narrower than a screen pixel would take thousands of copies to show nothing.
    if (tileWidth * zoomX_ < 1) return;
    const auto found = rows_.find(texture);
    const Rows rows = found != rows_.end() ? found->second : Rows{0, s.height};
    // Clear rows are not drawn at all; solid rows at the bottom are copied without
    // blending (the software renderer then copies instead of mixing); both bands
    // share their edge, rounded once.
    const SDL_Rect blended{0, rows.visibleFrom, s.width, rows.opaqueFrom - rows.visibleFrom};
    const SDL_Rect solid{0, rows.opaqueFrom, s.width, s.height - rows.opaqueFrom};
    const double split = y + rows.opaqueFrom * scale;
    const double viewRight = viewLeft_ + viewWidth_;
    for (double k = std::floor((viewLeft_ - x) / tileWidth); x + k * tileWidth < viewRight; ++k) {
        const double left = x + k * tileWidth;
        if (blended.h > 0)
            copy(texture, blended,
                 screenRect(left, y + rows.visibleFrom * scale, left + tileWidth, split), kWhite,
                 255);
        if (solid.h <= 0) continue;
        const SDL_Rect dst = screenRect(left, split, left + tileWidth, y + tileHeight);
        if (batching_ || !onSurface(dst)) {
            copy(texture, solid, dst, kWhite, 255);
            continue;
        }
        put(texture, solid, dst,
            {.blend = SDL_BLENDMODE_NONE, .smooth = smooth_, .tint = {255, 255, 255, 255}}, 0,
            surfaceWidth_, surfaceHeight_);
    }
}

bool SdlCanvas::readPixels(std::vector<uint32_t>& pixels) {
    if (!target_) return false;
    flush();
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (previous != screen_) SDL_SetRenderTarget(renderer_, screen_);
    pixels.assign(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0);
    const bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA8888,
                                         pixels.data(), kScreenWidth * 4) == 0;
    if (previous != screen_) SDL_SetRenderTarget(renderer_, previous);
    return ok;
}

bool SdlCanvas::screenshot(const std::string& path, std::string* error) {
    if (!target_) {
        if (error) *error = "cannot read the screen back: no canvas";
        return false;
    }
    flush();
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (previous != screen_) SDL_SetRenderTarget(renderer_, screen_);
    // A band of rows at a time: read back, then written, never the whole canvas.
    constexpr int kBand = 40;
    std::vector<uint32_t> band(static_cast<std::size_t>(kScreenWidth) * kBand);
    PngWriter png(path, kScreenWidth, kScreenHeight);
    bool read = true;
    for (int y = 0; y < kScreenHeight && read && png.ok(); y += kBand) {
        const SDL_Rect rows{0, y, kScreenWidth, std::min(kBand, kScreenHeight - y)};
        read = SDL_RenderReadPixels(renderer_, &rows, SDL_PIXELFORMAT_RGBA8888, band.data(),
                                    kScreenWidth * 4) == 0;
        if (read) png.rows(band.data(), rows.h);
    }
    if (previous != screen_) SDL_SetRenderTarget(renderer_, previous);
    if (!read) {
        if (error) *error = std::string("cannot read the screen back: ") + SDL_GetError();
        return false;
    }
    if (!png.finish()) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace bs
