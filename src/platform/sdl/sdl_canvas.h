#pragma once
// The canvas players see: draws through an SDL_Renderer into a 1280x720 target
// texture, which the window then shows letterboxed and screenshots read back.
// A scene seen through a camera smaller than the canvas is drawn at the camera's
// own resolution, one scene pixel to one pixel, and scaled onto the canvas once:
// the renderer fills a seventh of the pixels for a 480x270 camera.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine/canvas.h"
#include "platform/engine/sprite_catalogue.h"
#include "platform/sdl/draw_list.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/nearest_magnifier.h"
#include "platform/sdl/prescaled_copies.h"

namespace bs {

class SdlCanvas : public Canvas {
public:
    // Makes the 1280x720 target on `renderer`; ok() tells whether that worked. The
    // targets drawn on are in `format`, one with four bytes a pixel (the window's
    // own, where it has no alpha: the software renderer then copies a target onto
    // the window without taking each pixel apart).
    SdlCanvas(SDL_Renderer* renderer, const SpriteCatalogue& sprites, FontSet& fonts,
              Uint32 format = SDL_PIXELFORMAT_ARGB8888);
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    bool ok() const { return target_ != nullptr; }
    SDL_Texture* target() const { return target_; }
    // Where frames are drawn: the target (the default), or nullptr for the renderer's
    // own output, the window, when it shows the canvas pixel for pixel, which spares
    // copying every frame from the target to the window. Read-backs read it too.
    void drawOnto(SDL_Texture* screen);
    bool drawsOntoTheWindow() const { return target_ && !screen_; }

    // Points the renderer at the target; call before a frame's drawing.
    void begin();
    // Sends out drawing held back (batches, the scene at the camera's resolution):
    // the canvas then holds everything drawn so far.
    void flush();
    // Also runs everything SDL has queued: the target is complete after it.
    void finish();
    // Ends the frame begun by begin(): when it asks for exactly what the last frame
    // so ended asked for, nothing is drawn and it returns false (the target still
    // holds that frame); otherwise as flush(), returning true.
    bool flushUnlessUnchanged();
    // The target's pixels as 0xRRGGBBAA, rows top to bottom.
    bool readPixels(std::vector<uint32_t>& pixels);
    // Writes the target as a PNG; false (and a reason in `error`) when it cannot.
    bool screenshot(const std::string& path, std::string* error = nullptr);

    // Runs of sprites sharing one texture and tint go out as one draw call; off
    // draws each sprite on its own (kept for measuring the difference).
    void setBatching(bool on) { flushBatch(), batching_ = on; }
    // Off draws every scene straight at the canvas's resolution (for measuring).
    void setCameraResolution(bool on) { flush(), cameraResolution_ = on; }
    // Whether drawing goes to the camera-sized target at the moment.
    bool atCameraResolution() const { return atCamera_; }
    // Off scales the camera's picture (and layers gathered at their own resolution)
    // onto the window's surface with SDL's copy rather than the canvas's own (for
    // measuring and comparing).
    void setOwnMagnifying(bool on) { flush(), ownMagnifying_ = on; }
    // Off draws scaled see-through copies scaled each time rather than from copies
    // kept at their size (for measuring and comparing).
    void setPrescaling(bool on) { flush(), prescaling_ = on; }
    // The copies kept scaled, and what their textures take, in bytes.
    std::size_t prescaledCount() const { return prescaled_.count(); }
    std::size_t prescaledBytes() const { return prescaled_.bytes(); }
    // Off draws background layers straight onto the canvas even where they could
    // be drawn at their own resolution (for measuring and comparing).
    void setLayerResolution(bool on) { flush(), layerResolution_ = on; }
    // What the textures made of sprite frames take now, in bytes.
    std::size_t frameTextureBytes() const { return frameBytes_; }
    // The rendered texts kept, and what their textures take, in bytes.
    std::size_t textTextureCount() const { return texts_.size(); }
    std::size_t textTextureBytes() const { return textBytes_; }
    // The largest text the canvas has rendered, in pixels.
    std::size_t largestTextPixels() const { return largestText_; }
    // The largest scratch surface SDL's software renderer is asked to make for one
    // call the canvas sent since the last reset, in pixels: a mirrored or turned
    // copy is made in one as large as the copy, and so is a scaled one reaching past
    // the surface's edge (the canvas cuts those, scaled_copy.h).
    std::size_t largestScratchPixels() const { return largestScratch_; }
    void resetLargestScratch() { largestScratch_ = 0; }
    // Whether layers are being gathered at their own resolution at the moment.
    bool atLayerResolution() const { return layerStep_ != 0; }

    void setView(double left, double top, double width, double height) override;
    void clear(Color color) override;
    void sprite(int number, int frame, double x, double y, double xscale, double yscale,
                double rotation, Color tint, double alpha) override;
    void spritePart(int number, int frame, int sx, int sy, int sw, int sh, double x, double y,
                    double xscale, double yscale, Color tint, double alpha) override;
    void fillRect(const Box& box, Color color, double alpha) override;
    void outlineRect(const Box& box, Color color, double alpha, double thickness) override;
    void text(std::string_view utf8, double x, double y, const TextStyle& style) override;
    double textWidth(std::string_view utf8, FontRole font) override {
        return fonts_.width(utf8, font);
    }
    void layer(int number, double scale, double x, double y) override;
    void setSmoothFiltering(bool smooth) override { smooth_ = smooth; }

private:
    struct TextTexture {
        std::string key;
        SDL_Texture* texture;
        int width, height;
    };
    struct Batch {
        SDL_Texture* texture = nullptr;
        SDL_Color mod{};
        bool smooth = false;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };

    // "Screen" below is the surface drawn on: the canvas, or the camera-sized target.
    double screenX(double x) const { return (x - viewLeft_) * zoomX_; }
    double screenY(double y) const { return (y - viewTop_) * zoomY_; }
    // A scene rectangle on whole screen pixels; neighbours share their edges exactly.
    SDL_Rect screenRect(double left, double top, double right, double bottom) const;

    bool onSurface(const SDL_Rect& r) const;
    // Maps the view onto the canvas, or onto the camera-sized target while in it.
    void applyView();
    // Scales the camera-sized target onto the canvas; later drawing goes there.
    void leaveCameraResolution();
    bool makeCameraTarget(int width, int height);
    void flushBatch();
    // The layers at the back of a frame drawn on the canvas at a whole magnification
    // `step` go into a target `step` times smaller, one texel to one pixel, which is
    // then scaled onto the canvas once, without blending: the renderer mixes a ninth
    // of the pixels for the menus' layers at 3.
    bool openLayerPass(int step);
    void closeLayerPass();
    // Called by everything that draws but a layer: the layers gathered so far go first.
    void beforeDrawing();

    SDL_Texture* frameTexture(int number, int frame);
    // The blending, filtering, tint and opacity `texture` is drawn with.
    DrawList::Look lookOf(SDL_Texture* texture, Color tint, uint8_t alpha) const;
    // Ends what is open (layers gathered, a batch, the camera's target) into the list.
    void closeFrame();
    void runPending();
    // Destroys `texture` once no held call can name it.
    void retire(SDL_Texture* texture);
    void destroyRetired();
    // Keeps the frames' textures within their bound, at the start of a frame.
    void letGoOfUndrawnFrames();
    // Holds the copy of `texture`'s `src` onto `dst` of a `width` x `height` surface,
    // cut into pieces inside it when it is scaled past its edge.
    void put(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst,
             const DrawList::Look& look, int flip, int width, int height);
    void noteScratch(double pixels);
    // Holds the unblended copy of a target drawn at a coarser resolution onto the
    // screen: on the window's own surface by the canvas's magnifier, else as put().
    void magnifyOntoScreen(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst);
    // Draws the source part of `texture` onto `dst`, batched when it may be.
    void copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, Color tint,
              uint8_t alpha);
    // As copy(), mirrored by `flip` (SDL_RendererFlip bits); unmirrored ones still batch.
    void copyFlipped(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, Color tint,
                     uint8_t alpha, int flip);
    const TextTexture* textTexture(std::string_view utf8, FontRole font, int pixels);
    // The size a text drawn `pixels` high is rendered at (it is magnified from there).
    static int renderedSize(int pixels);
    // The largest size `utf8` is rendered at; larger is that size magnified.
    int largestTextSize(std::string_view utf8, FontRole font);

    SDL_Renderer* renderer_;
    const SpriteCatalogue& sprites_;
    FontSet& fonts_;
    Uint32 format_;  // of the targets drawn on
    // The calls of the frame being drawn, and those of the last frame drawn whole.
    DrawList pending_, last_;
    bool lastValid_ = false;
    bool frameCleared_ = false;  // the frame held began with a clear
    std::vector<SDL_Texture*> retired_;
    SDL_Texture* target_ = nullptr;
    SDL_Texture* screen_ = nullptr;        // target_, or nullptr for the renderer's output
    SDL_Texture* cameraTarget_ = nullptr;  // camera-sized drawing, made when first needed
    int cameraTargetWidth_ = 0, cameraTargetHeight_ = 0;
    SDL_Texture* layerTarget_ = nullptr;  // layers at their own resolution, made when first needed
    int layerTargetWidth_ = 0, layerTargetHeight_ = 0;
    bool layerResolution_ = true;
    int layerStep_ = 0;   // the magnification of the layers being gathered, 0 when none are
    bool fresh_ = false;  // nothing but layers gathered drawn since the last clear
    Color clearColor_{0, 0, 0};
    bool cameraResolution_ = true;
    bool atCamera_ = false;  // drawing into cameraTarget_ now
    double askedLeft_ = 0, askedTop_ = 0, askedWidth_ = kScreenWidth, askedHeight_ = kScreenHeight;
    double viewLeft_ = 0, viewTop_ = 0;
    double viewWidth_ = kScreenWidth;
    double zoomX_ = 1, zoomY_ = 1;
    int surfaceWidth_ = kScreenWidth, surfaceHeight_ = kScreenHeight;
    bool smooth_ = false;
    bool batching_ = true;
    bool software_ = false;  // the renderer draws on the processor, into surfaces
    bool ownMagnifying_ = true;
    NearestMagnifier magnifier_;
    bool prescaling_ = true;
    PrescaledCopies prescaled_;
    Batch batch_;
    struct FrameSlot {
        SDL_Texture* texture = nullptr;
        std::size_t bytes = 0;
        uint64_t lastDrawn = 0;  // the frame number of begin() it was last drawn in
    };
    std::vector<std::vector<FrameSlot>> frames_;  // by sprite number, then frame
    std::size_t frameBytes_ = 0;                  // of all frames_' textures
    std::vector<FrameSlot*> oldFrames_;           // letGoOfUndrawnFrames's candidates
    uint64_t frameNumber_ = 0;                    // begin() calls so far
    std::unordered_set<SDL_Texture*> opaque_;     // frames without a see-through pixel
    std::unordered_set<SDL_Texture*> twoLevel_;   // frames whose pixels are clear or opaque
    // Of each frame, the first row with a visible pixel and the first of the rows at
    // its bottom that are all opaque: a layer skips the clear rows above its hills
    // and copies the solid ground below them without blending.
    struct Rows {
        int visibleFrom, opaqueFrom;
    };
    std::unordered_map<SDL_Texture*, Rows> rows_;
    std::list<TextTexture> texts_;  // most recently used first
    std::unordered_map<std::string, std::list<TextTexture>::iterator> textIndex_;
    std::size_t textBytes_ = 0;
    std::size_t largestText_ = 0;
    std::size_t largestScratch_ = 0;
};

}  // namespace bs
