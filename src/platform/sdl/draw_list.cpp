/*
 * Records a frame's drawing as plain values and replays it on a renderer later. Each recording
 * method appends one Call; fills and geometry also append their elements to shared pools, and the
 * Call keeps an offset and a count into them, so a pool may grow and move without harm. run()
 * walks the calls in order, setting the state each one needs just before drawing. Textures and
 * magnifiers are held as bare pointers, so they must still exist when run() is called.
 */
#include "platform/sdl/draw_list.h"

#include <cstring>
#include <utility>

namespace bs {

namespace {

std::array<uint8_t, 4> bytesOf(SDL_Color c) {
    return {c.r, c.g, c.b, c.a};
}

// Calls store std::array rather than SDL's structs because Call's defaulted operator== needs
// members that can be compared, and the C structs have no such operator.
std::array<int, 4> cornersOf(const SDL_Rect& r) {
    return {r.x, r.y, r.w, r.h};
}

SDL_Rect rectOf(const std::array<int, 4>& a) {
    return {a[0], a[1], a[2], a[3]};
}

template <typename T>
bool sameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    // Sizes are compared first so that memcmp stays inside both buffers; two empty lists are equal
    // without handing memcmp a data() that may be null.
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

void DrawList::target(SDL_Texture* texture) {
    Call call;
    call.kind = Kind::Target;
    call.texture = texture;
    calls_.push_back(call);
    // Kept apart from the pointer because a null texture is itself a choice: SDL takes it as the
    // renderer's default target.
    hasTarget_ = true;
    currentTarget_ = texture;
}

void DrawList::clear(SDL_Color colour) {
    Call call;
    call.kind = Kind::Clear;
    call.colour = bytesOf(colour);
    calls_.push_back(call);
}

void DrawList::fill(const SDL_Rect* rects, int count, SDL_Color colour, SDL_BlendMode blend) {
    Call call;
    call.kind = Kind::Fill;
    call.colour = bytesOf(colour);
    call.blend = blend;
    // Taken before the insert, so it is the index of this call's first rectangle: with 5 held and
    // 3 added, first is 5 and the call covers 5 to 7. The rectangles are copied, so the caller's
    // array may go away afterwards.
    call.first = static_cast<int>(rects_.size());
    call.count = count;
    rects_.insert(rects_.end(), rects, rects + count);
    calls_.push_back(call);
}

DrawList::Call DrawList::textured(Kind kind, SDL_Texture* texture, const Look& look, int flip) {
    Call call;
    call.kind = kind;
    call.texture = texture;
    call.blend = look.blend;
    call.smooth = look.smooth;
    call.colour = bytesOf(look.tint);
    call.flip = static_cast<uint8_t>(flip);
    return call;
}

void DrawList::copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst,
                    const Look& look, int flip) {
    Call call = textured(Kind::Copy, texture, look, flip);
    call.src = cornersOf(src);
    call.dst = cornersOf(dst);
    calls_.push_back(call);
}

void DrawList::magnify(NearestMagnifier& magnifier, SDL_Texture* texture, const SDL_Rect& src,
                       const SDL_Rect& dst) {
    // Only the blend is named, so the Look's defaults give nearest sampling, and a white, opaque
    // tint that leaves the texture's colours as they are.
    Call call = textured(Kind::Magnify, texture, {.blend = SDL_BLENDMODE_NONE});
    call.magnifier = &magnifier;
    call.src = cornersOf(src);
    call.dst = cornersOf(dst);
    calls_.push_back(call);
}

void DrawList::copyTurned(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst,
                          const Look& look, double degrees, SDL_FPoint centre, int flip) {
    Call call = textured(Kind::CopyTurned, texture, look, flip);
    call.src = cornersOf(src);
    call.place = {dst.x, dst.y, dst.w, dst.h};
    call.centre = {centre.x, centre.y};
    call.degrees = degrees;
    calls_.push_back(call);
}

void DrawList::geometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                        const std::vector<int>& indices, const Look& look) {
    Call call = textured(Kind::Geometry, texture, look);
    call.first = static_cast<int>(vertices_.size());
    call.count = static_cast<int>(vertices.size());
    // The indices are stored as given, counted from this geometry's own first vertex. run() passes
    // the address of that vertex as the base, so index 0 of a call whose first is 8 means
    // vertices_[8], and nothing has to be renumbered.
    call.firstIndex = static_cast<int>(indices_.size());
    call.indexCount = static_cast<int>(indices.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    calls_.push_back(call);
}

void DrawList::prepare(SDL_Texture* texture, const Call& call) {
    // SDL keeps these settings on the texture until they are changed, so they are set before every
    // draw; otherwise a texture used twice with different looks would be drawn with the earlier
    // one's state.
    SDL_SetTextureBlendMode(texture, call.blend);
    SDL_SetTextureScaleMode(texture, call.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_SetTextureColorMod(texture, call.colour[0], call.colour[1], call.colour[2]);
    SDL_SetTextureAlphaMod(texture, call.colour[3]);
}

void DrawList::run(SDL_Renderer* renderer) const {
    for (const Call& call : calls_) {
        switch (call.kind) {
            case Kind::Target:
                SDL_SetRenderTarget(renderer, call.texture);
                break;
            case Kind::Clear:
                SDL_SetRenderDrawColor(renderer, call.colour[0], call.colour[1], call.colour[2],
                                       call.colour[3]);
                SDL_RenderClear(renderer);
                break;
            case Kind::Fill:
                // Blend mode and draw colour belong to the renderer and outlast the call, so each
                // fill sets both instead of relying on what an earlier call left.
                SDL_SetRenderDrawBlendMode(renderer, call.blend);
                SDL_SetRenderDrawColor(renderer, call.colour[0], call.colour[1], call.colour[2],
                                       call.colour[3]);
                if (call.count == 1)
                    SDL_RenderFillRect(renderer, &rects_[call.first]);
                else
                    SDL_RenderFillRects(renderer, &rects_[call.first], call.count);
                break;
            case Kind::Copy: {
                prepare(call.texture, call);
                const SDL_Rect src = rectOf(call.src), dst = rectOf(call.dst);
                // An unmirrored copy takes the plain call. A mirrored one needs the Ex form, with
                // an angle of 0 so that nothing is turned; the null centre then has no effect.
                if (call.flip == 0)
                    SDL_RenderCopy(renderer, call.texture, &src, &dst);
                else
                    SDL_RenderCopyEx(renderer, call.texture, &src, &dst, 0, nullptr,
                                     static_cast<SDL_RendererFlip>(call.flip));
                break;
            }
            case Kind::Magnify: {
                // Its own way onto the window's surface, or SDL's copy when it has none.
                prepare(call.texture, call);
                call.magnifier->copy(renderer, call.texture, rectOf(call.src), rectOf(call.dst));
                break;
            }
            case Kind::CopyTurned: {
                prepare(call.texture, call);
                const SDL_Rect src = rectOf(call.src);
                const SDL_FRect dst{call.place[0], call.place[1], call.place[2], call.place[3]};
                const SDL_FPoint centre{call.centre[0], call.centre[1]};
                SDL_RenderCopyExF(renderer, call.texture, &src, &dst, call.degrees, &centre,
                                  static_cast<SDL_RendererFlip>(call.flip));
                break;
            }
            case Kind::Geometry:
                prepare(call.texture, call);
                SDL_RenderGeometry(renderer, call.texture, &vertices_[call.first], call.count,
                                   &indices_[call.firstIndex], call.indexCount);
                break;
        }
    }
}

// An empty list counts as drawing nothing too. A clear counts as drawing.
bool DrawList::drawsNothing() const {
    for (const Call& call : calls_)
        if (call.kind != Kind::Target) return false;
    return true;
}

void DrawList::drop() {
    // Clearing a vector keeps its capacity, so a list filled again after a drop can reuse the same
    // memory. All four must be emptied together, since the calls' offsets point into the other
    // three.
    calls_.clear();
    rects_.clear();
    vertices_.clear();
    indices_.clear();
    hasTarget_ = false;
    currentTarget_ = nullptr;
}

// Textures and magnifiers are compared by address, so a texture whose pixels have changed still
// compares equal. The two target fields are left out because they follow from the Target calls in
// calls_.
bool DrawList::operator==(const DrawList& other) const {
    // Rectangles and vertices are plain numbers without padding, compared as bytes.
    return calls_ == other.calls_ && sameBytes(rects_, other.rects_) &&
           sameBytes(vertices_, other.vertices_) && indices_ == other.indices_;
}

// Exchanges the buffers without copying elements. Calls and pools must move together, or the
// offsets would point into the other list's elements.
void DrawList::swap(DrawList& other) noexcept {
    calls_.swap(other.calls_);
    rects_.swap(other.rects_);
    vertices_.swap(other.vertices_);
    indices_.swap(other.indices_);
    std::swap(hasTarget_, other.hasTarget_);
    std::swap(currentTarget_, other.currentTarget_);
}

}  // namespace bs
