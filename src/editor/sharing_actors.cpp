#include "editor/sharing_actors.h"

#include <algorithm>

#include "editor/map_sharing.h"
#include "editor/map_writer.h"
#include "state/font_roles.h"

namespace bs {

namespace {

// Above the map and the palette, under any dialog.
constexpr double kNoteDepth = -1e8;
constexpr int kNoteFadeTicks = 30;

// Notice codes of the import's refusals.
constexpr int kNotAMapNotice = 2, kNotStoredNotice = 3;

}  // namespace

void MapExporter::onCreate() {
    depth = kNoteDepth;
}

void MapExporter::onUpdate() {
    if (noteLeft_ > 0 && --noteLeft_ == 0) note_.clear();
    if (!game().input().exportPressed() || bg().dialogOpen()) return;
    const std::string path =
        exportSharedMap(game().storageFolder, gs().load, editorMap(bg(), scene()));
    note_ = path.empty() ? "맵을 내보내지 못했습니다" : "맵을 내보냈습니다";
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

void MapDropTarget::onUpdate() {
    const std::string& path = game().input().dropped();
    if (path.empty() || bg().dialogOpen()) return;
    const ImportResult result = importSharedMap(game().storageFolder, path, gs());
    switch (result.fault) {
        case ImportFault::None:
            game().goTo(scene().name());
            break;
        case ImportFault::NotAFile:
        case ImportFault::NoMap:
            bg().openDialog({.code = kNotAMapNotice, .notice = true});
            break;
        case ImportFault::NoSlotLeft:
        case ImportFault::WriteFailed:
            bg().openDialog({.code = kNotStoredNotice, .notice = true});
            break;
    }
}

}  // namespace bs
