#include "editor/sharing_actors.h"

#include <algorithm>

#include "editor/map_code.h"
#include "editor/map_sharing.h"
#include "editor/map_writer.h"
#include "state/font_roles.h"

namespace bs {

namespace {

// Above the map and the palette, under any dialog.
constexpr double kNoteDepth = -1e8;
constexpr int kNoteFadeTicks = 30;

// Notice codes of the import's refusals.
constexpr int kNotAMapNotice = 2, kNotStoredNotice = 3, kNotACodeNotice = 4, kDamagedCodeNotice = 5;

// The code buttons are drawn, not painted art: a panel in the colours of the list's
// "새 맵" button with a white label, one line or two, fitted inside it. `unit` is
// scene pixels per screen pixel.
constexpr Color kPanelEdge{20, 48, 52}, kPanelFace{38, 150, 140}, kPanelLight{88, 196, 180};

void drawCodeButton(Canvas& canvas, const Box& b, std::initializer_list<const char*> lines,
                    double unit, double alpha) {
    const double edge = 3 * unit;
    canvas.fillRect(b, kPanelEdge, alpha);
    const Box face{b.left + edge, b.top + edge, b.right - edge, b.bottom - edge};
    canvas.fillRect(face, kPanelFace, alpha);
    canvas.fillRect({face.left, face.top, face.right, face.top + (face.bottom - face.top) * 0.3},
                    kPanelLight, alpha * 0.6);
    const double lineHeight = (face.bottom - face.top) / static_cast<double>(lines.size());
    double y = face.top + lineHeight / 2;
    for (const char* line : lines) {
        const double width = canvas.textWidth(line, Font::Dialog);
        const double fit = width > 0 ? (face.right - face.left - 2 * edge) / width : 1;
        canvas.text(line, (b.left + b.right) / 2, y,
                    {.font = Font::Dialog,
                     .halign = HAlign::Center,
                     .valign = VAlign::Middle,
                     .scale = std::min(0.6 * unit, fit),
                     .color = kWhite,
                     .alpha = alpha});
        y += lineHeight;
    }
}

// The tap area of a drawn button: the plain square `box3`, stretched.
constexpr double kAreaSprite = 32;

}  // namespace

void MapExporter::onCreate() {
    depth = kNoteDepth;
}

void MapExporter::onUpdate() {
    if (noteLeft_ > 0 && --noteLeft_ == 0) note_.clear();
    if (game().input().copyPressed() && !bugstage().dialogOpen()) copyCode();
    if (!game().input().exportPressed() || bugstage().dialogOpen()) return;
    const std::string path =
        exportSharedMap(game().storageFolder, state().load, editorMap(bugstage(), scene()));
    note_ = path.empty() ? "맵을 내보내지 못했습니다" : "맵을 내보냈습니다";
    noteLeft_ = kNoteTicks;
}

void MapExporter::copyCode() {
    game().copyText(mapCode(editorMap(bugstage(), scene())));
    note_ = "맵 코드를 복사했습니다";
    noteLeft_ = kNoteTicks;
}

void MapExporter::onDraw(Canvas& canvas) {
    if (note_.empty()) return;
    // A strip across the top third of the screen, whatever the zoom, fading out at
    // the end; it takes no touches, so painting under it goes on.
    const Camera& c = scene().camera;
    const double unit = c.width / kScreenWidth;
    const double fade = std::min(1.0, static_cast<double>(noteLeft_) / kNoteFadeTicks);
    const double midY = c.top + 250 * unit;
    canvas.fillRect({c.left + 390 * unit, midY - 40 * unit, c.left + 890 * unit, midY + 40 * unit},
                    kBlack, 0.6 * fade);
    canvas.text(note_, c.left + 640 * unit, midY,
                {.font = Font::Dialog,
                 .halign = HAlign::Center,
                 .valign = VAlign::Middle,
                 .scale = 0.8 * unit,
                 .color = kWhite,
                 .alpha = fade});
}

void MapCodeButton::onCreate() {
    setSprite("box3");
    depth = -10000;
}

void MapCodeButton::onLateUpdate() {
    // Over the save button, in the editor's 640x360 frame.
    const Camera& c = scene().camera;
    const Vec at = framePoint(600, 280, 640, 360);
    setPosition(at.x, at.y);
    setScale(c.width / 640, c.height / 360);
}

void MapCodeButton::onDraw(Canvas& canvas) {
    drawCodeButton(canvas, box(), {"코드", "복사"}, scene().camera.width / kScreenWidth, 1);
}

void MapCodeButton::onPress(int /*touch*/) {
    for (Entity* e : scene().all("map_export"))
        if (auto* exporter = dynamic_cast<MapExporter*>(e)) exporter->copyCode();
}

void MapDropTarget::onUpdate() {
    if (bugstage().dialogOpen()) return;
    const std::string& path = game().input().dropped();
    if (!path.empty()) return imported(importSharedMap(game().storageFolder, path, state()));
    const std::string& pasted = game().input().pasted();
    if (pasted.empty()) return;
    CustomMap map;
    switch (readMapCode(pasted, &map)) {
        case MapCodeFault::None:
            imported(importCustomMap(game().storageFolder, map, state()));
            break;
        case MapCodeFault::NotACode:
            bugstage().openDialog({.code = kNotACodeNotice, .notice = true});
            break;
        case MapCodeFault::Damaged:
        case MapCodeFault::NoMap:
            bugstage().openDialog({.code = kDamagedCodeNotice, .notice = true});
            break;
    }
}

void MapDropTarget::imported(const ImportResult& result) {
    switch (result.fault) {
        case ImportFault::None:
            game().goTo(scene().name());
            break;
        case ImportFault::NotAFile:
        case ImportFault::NoMap:
            bugstage().openDialog({.code = kNotAMapNotice, .notice = true});
            break;
        case ImportFault::NoSlotLeft:
        case ImportFault::WriteFailed:
            bugstage().openDialog({.code = kNotStoredNotice, .notice = true});
            break;
    }
}

void MapPasteButton::onCreate() {
    setSprite("box3");
    depth = 0;
}

void MapPasteButton::onLateUpdate() {
    // Beside "새 맵", in the upper right, scrolling with nothing.
    const Camera& c = scene().camera;
    setPosition(c.left + kScreenWidth - 420, c.top + 67);
    setScale(220 / kAreaSprite, 72 / kAreaSprite);
}

void MapPasteButton::onDraw(Canvas& canvas) {
    drawCodeButton(canvas, box(), {"코드 붙여넣기"}, 1, 1);
}

void MapPasteButton::onPress(int /*touch*/) {
    game().askForPaste();
}

}  // namespace bs
