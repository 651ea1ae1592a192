/*
 * Runs the map editor: it loads a slot as placed pieces, then turns touches, the wheel and
 * right-button drags into camera moves or painting. `block` in the game state decides what the
 * first touch does: at 0 the early update scrolls, above 0 the main update paints. The main update
 * also zooms and then clamps the camera, and the late update fits the sky to the result. During a
 * fling the camera follows this actor's own position, so `speed` must be zeroed by whatever else
 * takes over the view.
 */
#include "editor/editor_controller.h"

#include <algorithm>
#include <cmath>

#include "editor/map_reader.h"
#include "editor/palette.h"
#include "editor/placed_pieces.h"

namespace bs {

namespace {

constexpr double kFrameW = 640, kFrameH = 360;
constexpr double kGrid = 32;

// Nearest multiple of 32: 47 gives 32, and 48, exactly halfway, rounds up to 64.
double snap(double v) {
    return std::round(v / kGrid) * kGrid;
}

}  // namespace

void EditorController::onCreate() {
    BugstageGame& g = bugstage();
    GameState& s = state();
    Scene& sc = scene();
    g.stopAllSound();
    g.music("title2");

    // Each zoom is worked out from these sizes, not from the last camera size, so errors do not
    // add up.
    initial_w = sc.camera.width;
    initial_h = sc.camera.height;
    depth = -10000;
    // The stages' far sky behind the map.
    sky_ = sc.addLayer({.sprite = g.sprites().numberOf("layer_back"), .scale = 2, .depth = 10002});
    const Vec t = touchPoint(0);
    grab = last = t;

    sc.create("map_save", 0, 0);
    sc.create("map_export", 0, 0);
    sc.create("map_code", 0, 0);
    for (const EditorPiece& p : editorPieces()) sc.create(p.button, 0, 0);
    s.block = 0;
    s.blocking = 0;
    loadSlot();
    s.revroom = sc.name();
}

void EditorController::loadSlot() {
    GameState& s = state();
    Scene& sc = scene();
    const CustomMap map = readCustomMap(game().storageFolder, s.load);
    // The chooser offers 1 to 10; anything else in a damaged file reads as the first.
    const int type = bugTypeOf(map.bugtypesave);
    s.bugtypesave = type == 0 ? 1 : type;
    // Pulled inside the map by the first main update, not here.
    sc.camera.left = map.viewx;
    sc.camera.top = map.viewy;
    // `p.kind` is an index into the table, so reordering its entries would change which pieces the
    // stored numbers make.
    for (const MapPiece& p : map.pieces) sc.create(kMapPieceKinds[p.kind].editorPiece, p.x, p.y);
}

Box EditorController::minimap() const {
    const Camera& c = scene().camera;
    // Scene units per frame unit. With a camera 360 high it is 1 and the minimap starts about
    // 396.7 right of the camera's left edge; at 720 all its measures double, so it keeps its size
    // on the screen.
    const double k = c.height / kFrameH;
    const double left = c.left + (kFrameW - minimap_width - gap) * k, top = c.top + gap * k;
    return {left, top, left + minimap_width * k, top + minimap_height * k};
}

void EditorController::onEarlyUpdate() {
    const GameState& s = state();
    const TouchPoint& t = game().input().touch(0);
    const Vec m = touchPoint(0);
    // Decided once a touch: a finger that began on the minimap goes on steering after sliding off
    // it. Any new touch also stops a fling.
    if (t.down && minimap_click == 0) {
        const double k = scene().camera.height / kFrameH;
        const Box mm = minimap();
        const bool inside = m.x > mm.left - gap * k && m.x < mm.right + gap * k &&
                            m.y > mm.top - gap * k && m.y < mm.bottom + gap * k;
        minimap_click = inside ? 1 : 2;
        speed = 0;
    }
    // `released` stays 0 while a finger is down with a tool selected, so a touch during which the
    // tool is dropped cannot go on to drag the map.
    if (released == 1 && s.block == 0) {
        scrollAndFling(m);
    } else {
        speed = 0;
        released = 0;
    }
    if (!t.down) {
        released = 1;
        minimap_click = 0;
    }
}

void EditorController::scrollAndFling(Vec m) {
    Scene& sc = scene();
    Camera& c = sc.camera;
    const TouchPoint& t = game().input().touch(0);
    if (minimap_click == 1 && t.down) {
        const Box mm = minimap();
        // The touched spot becomes the camera's top left corner, not its centre: a touch halfway
        // across puts the left edge at half the scene's width.
        c.left = std::floor((m.x - mm.left) * sc.width() / mm.width());
        c.top = std::floor((m.y - mm.top) * sc.height() / mm.height());
        clampCamera();
    } else if (minimap_click == 2) {
        if (t.pressed) {
            press = 1;
            speed = 0;
            grab = m;
        }
        if (t.down) {
            // Taken before the camera moves. Away from the map's edges the grabbed point is back
            // under the finger after each move, so `last` differs from `grab` by one tick's
            // movement, which sets the fling's speed.
            last = m;
            // Grabbed at 100 with the finger now over 90, the camera moves 10 right and brings 100
            // back under the finger.
            c.left += grab.x - m.x;
            c.top += grab.y - m.y;
            clampCamera();
        }
    }
    if (t.released && press == 1) {
        press = 0;
        // Turned by half a circle, because the camera moves against the finger.
        direction = wrapDegrees(directionTo(grab.x, grab.y, last.x, last.y) - 180);
        speed = 2 * distance(grab.x, grab.y, last.x, last.y);
        // The fling starts from the camera's centre; without this the view would jump to wherever
        // the actor was left.
        setPosition(c.centerX(), c.centerY());
    }
    if (speed > 0) {
        c.left = x() - c.width / 2;
        c.top = y() - c.height / 2;
        clampCamera();
        // A last movement of 6 units gives speed 12, then 10, then about 8.3.
        speed /= 1.2;
    }
}

void EditorController::onUpdate() {
    GameState& s = state();
    zoomAndPan();
    mouseZoomAndPan();
    // After both zooms, since they leave the camera unclamped, and before painting, so that the
    // piece lands by the final view.
    clampCamera();
    const TouchPoint& t = game().input().touch(0);
    // `blocking` starts at 0 and turns 1 on a release, so a finger already down when the editor
    // opens paints nothing. After that a held finger paints on each tick, leaving a trail.
    if (t.down && s.blocking == 1 && s.block > 0) paint();
    if (t.released) s.blocking = 1;
}

void EditorController::zoomAndPan() {
    const InputState& in = game().input();
    const TouchPoint &a = in.touch(0), &b = in.touch(1);
    if (!b.down) return;
    const double dist = distance(a.sx, a.sy, b.sx, b.sy);
    const Vec mid{(a.sx + b.sx) / 2, (a.sy + b.sy) / 2};
    if (b.pressed) {
        // Makes `v_dist / dist` equal the current scale at the start, so the zoom does not jump.
        // Fingers 100 apart at scale 1 store 100; spread to 200 they give 0.5, a closer view.
        v_dist = dist * v_scale;
        panOrigin = mid;
    }
    const Camera& c = scene().camera;
    const Vec centre{c.centerX(), c.centerY()};
    setZoom(v_dist / std::max(1.0, dist), centre);
    Camera& cam = scene().camera;
    // `panOrigin` stays where the pinch began, so this works like a joystick: a midpoint held 50
    // to the right moves the camera 5 on every tick.
    cam.left += (mid.x - panOrigin.x) / joysensitivity;
    cam.top += (mid.y - panOrigin.y) / joysensitivity;
}

void EditorController::mouseZoomAndPan() {
    // On a desktop the wheel zooms about the camera's centre, a notch at a time, and
    // a drag with the right button pans, the map point under the pointer following it.
    const InputState& in = game().input();
    Camera& c = scene().camera;
    if (in.wheel() != 0) {
        // A notch away from the player zooms in by a tenth, one towards zooms out.
        double factor = 1;
        const int notches = static_cast<int>(std::round(std::fabs(in.wheel())));
        for (int i = 0; i < notches; ++i) factor *= 1.1;
        setZoom(in.wheel() > 0 ? v_scale / factor : v_scale * factor, {c.centerX(), c.centerY()});
    }
    const Vec p{in.pointerX(), in.pointerY()};
    // The button must have been down on the last tick too, or pointer movement from before the
    // press would shift the map.
    if (in.rightHeld() && rightWasDown_) {
        c.left -= (p.x - rightLast_.x) * c.width / kScreenWidth;
        c.top -= (p.y - rightLast_.y) * c.height / kScreenHeight;
        // A fling still running would pull the camera back to the actor's position on the next
        // early update.
        speed = 0;
    }
    rightWasDown_ = in.rightHeld();
    rightLast_ = p;
}

void EditorController::setZoom(double scale, Vec centre) {
    // A larger scale shows more of the map: from a 640 x 360 start, 0.5 shows 320 x 180 and 2
    // shows 1280 x 720.
    v_scale = std::clamp(scale, zoom_in, zoom_out);
    Camera& c = scene().camera;
    c.width = initial_w * v_scale;
    c.height = initial_h * v_scale;
    c.left = centre.x - c.width / 2;
    c.top = centre.y - c.height / 2;
}

void EditorController::clampCamera() {
    Scene& sc = scene();
    Camera& c = sc.camera;
    // The inner `max` holds the camera at 0 when the view is wider than the scene; `std::clamp`
    // needs its upper bound no lower than its lower one.
    c.left = std::clamp(c.left, 0.0, std::max(0.0, sc.width() - c.width));
    c.top = std::clamp(c.top, 0.0, std::max(0.0, sc.height() - c.height));
}

void EditorController::paint() {
    const Vec t = touchPoint(0);
    applyTool(state().block, snap(t.x), snap(t.y));
}

Entity* EditorController::placedAt(double cx, double cy) {
    return scene().firstAtPoint(cx, cy, kPlacedGroup);
}

// Water is outside the placed group, so `placedAt()` never finds it and it needs its own search.
Entity* EditorController::waterAt(double cx, double cy) {
    for (const EditorPiece& p : kMapPieceKinds)
        if (p.water) return scene().firstAtPoint(cx, cy, p.editorPiece);
    return nullptr;
}

// Clears first and creates last, since a held finger applies the tool to the same cell tick after
// tick and copies would pile up. A tool without an entry changes nothing.
void EditorController::applyTool(int tool, double cx, double cy) {
    const EditorPiece* piece = pieceOfTool(tool);
    if (!piece) return;
    Scene& sc = scene();
    auto removeIf = [](Entity* e) {
        if (e) e->remove();
    };
    const std::string_view kind = piece->editorPiece;
    switch (piece->clears) {
        case Clears::WaterAndWhatWaterCovers:
            // Water replaces only water, walls and bricks: everything else can
            // stand in it.
            removeIf(waterAt(cx, cy));
            for (Entity* e : sc.atPoint(cx, cy, sc.kindId(kPlacedGroup))) {
                const EditorPiece* under = pieceOfPlaced(e->kindName());
                if (under && under->waterCovers) e->remove();
            }
            break;
        case Clears::AllOfItsKindThenCell:  // one a map: it moves rather than doubles
            sc.removeAll(kind);
            removeIf(placedAt(cx, cy));
            break;
        case Clears::CellThenAllOfItsKind:
            removeIf(placedAt(cx, cy));
            sc.removeAll(kind);
            break;
        case Clears::PieceAtCell:
            removeIf(placedAt(cx, cy));
            break;
    }
    if (piece->clearsWater) removeIf(waterAt(cx, cy));
    // A tool with an empty kind only clears.
    if (!kind.empty()) sc.create(kind, cx, cy);
}

void EditorController::onLateUpdate() {
    // The sky stays on the screen as it is at the start, whatever the zoom and
    // however far down the map is scrolled: never a black band under it.
    if (sky_ < 0) return;
    const Camera& c = scene().camera;
    BackgroundLayer& sky = scene().layer(sky_);
    sky.scale = 2 * c.height / initial_h;
    sky.offsetY = c.top;
}

void EditorController::onDraw(Canvas& canvas) {
    const Scene& sc = scene();
    const Camera& c = sc.camera;
    const Box mm = minimap();
    canvas.fillRect(mm, kBlack, 0.5);
    const double line = c.height / kFrameH;
    canvas.outlineRect(mm, {128, 128, 128}, 0.5, line);
    // The reverse of the mapping in `scrollAndFling()`; the two must agree for the outline to
    // start where the finger points.
    const double fx = mm.width() / sc.width(), fy = mm.height() / sc.height();
    const Box view{mm.left + c.left * fx, mm.top + c.top * fy, mm.left + (c.left + c.width) * fx,
                   mm.top + (c.top + c.height) * fy};
    canvas.outlineRect(view, kWhite, 0.5, line);
}

void EditorController::onBack() {
    BugstageGame& g = bugstage();
    if (g.dialogOpen()) return;
    clearPaletteSelection(scene(), state(), true);
    g.openDialog({.code = 7, .destination = "list_custom"});
}

}  // namespace bs
