#pragma once
// `custom_make`, the editor's controller: it loads the slot being edited, scrolls
// and flings the camera, steers it from the minimap, zooms with two fingers (or
// the mouse wheel), paints the selected piece onto the 32-pixel grid, and offers
// the way back to the map list.
#include "state/actor.h"

namespace bs {

class EditorController : public Actor {
public:
    // The minimap, in the 640 x 360 frame; its touch area reaches `gap` further.
    double minimap_width = 700.0 / 3, minimap_height = 24, gap = 10;
    int minimap_click = 0;  // what the touch began on: 0 none yet, 1 the minimap, 2 the map
    int released = 0;       // the first touch has been up since a tool was last chosen
    int press = 0;          // a scrolling drag is under way
    Vec grab, last;         // the map point grabbed, and under the finger last tick

    double zoom_in = 0.5, zoom_out = 2;
    double v_scale = 1, v_dist = 0;
    double initial_w = 640, initial_h = 360;
    double joysensitivity = 10;
    Vec panOrigin;

    void onCreate() override;
    void onEarlyUpdate() override;
    void onUpdate() override;
    void onLateUpdate() override;
    void onDraw(Canvas& canvas) override;
    void onBack() override;

    // The minimap in scene coordinates, with the camera as it stands.
    Box minimap() const;

private:
    LayerId sky_ = -1;
    void loadSlot();
    void scrollAndFling(Vec touch);
    void zoomAndPan();
    void mouseZoomAndPan();
    void setZoom(double scale, Vec centre);
    void clampCamera();
    void paint();
    void applyTool(int tool, double cx, double cy);
    Entity* placedAt(double cx, double cy);
    Entity* waterAt(double cx, double cy);
    bool rightWasDown_ = false;
    Vec rightLast_;
};

}  // namespace bs
