#include "editor/placed_pieces.h"

#include <array>

#include "state/font_roles.h"

namespace bs {

namespace {

struct PlacedLook {
    std::string_view kind;
    std::string_view sprite;
    double xscale = 1, yscale = 1;
    double depth = 0;
};

// Water lies behind what stands in it; the hero faces right as on its button.
constexpr std::array<PlacedLook, 28> kLooks{{
    {"custom_wall2", "dirt"},
    {"custom_broken2", "broken"},
    {"custom_water2", "water", 1, 1, -1},
    {"custom_stone2", "stone"},
    {"custom_gasi2", "gasi"},
    {"custom_heart2", "heart", 1.5, 1.5},
    {"custom_save2", "save"},
    {"custom_flag2", "flag"},
    {"custom_mob1_2", "mob1"},
    {"custom_mob2_2", "mob2"},
    {"custom_mob3_2", "mob3"},
    {"custom_mob5_2", "mob5"},
    {"custom_mob4_2", "mob4"},
    {"custom_hero2", "hero", -1, 1},
    {"custom_gasi2_2", "gasi3", 1.1, 1.1},
    {"custom_gasi3_2", "gasi4"},
    {"custom_mob6_2", "mob6"},
    {"custom_moveLR2", "moveLR", 2, 2},
    {"custom_moveUD2", "moveUD"},
    {"custom_bug3", "bug"},
    {"custom_bugwall2", "bugblock"},
    {"custom_fruit2", "fruit1"},
    {"custom_brick2", "brick"},
    {"custom_ladder2", "ladder"},
    {"custom_lava2", "lava"},
    {"custom_mob7_2", "mob7", 1.2, 1.2},
    {"custom_mob8_2", "mob8"},
    {"custom_mob9_2", "mob9"},
}};

constexpr std::array<std::string_view, 11> kBugTypeLabels{
    "",     "벽투명",     "캐릭터랜덤", "벽랜덤",   "점프",  "물",
    "시야", "주인공투명", "벽이동",     "버튼이동", "무지개"};

}  // namespace

std::string_view placedSpriteOf(std::string_view editorPiece) {
    for (const PlacedLook& look : kLooks)
        if (look.kind == editorPiece) return look.sprite;
    return {};
}

std::string_view bugTypeLabel(int type) {
    return type >= 1 && type <= 10 ? kBugTypeLabels[type] : std::string_view();
}

void drawBugTypeLabel(Canvas& canvas, int type, double x, double y, double scale, double alpha) {
    const std::string_view label = bugTypeLabel(type);
    if (label.empty()) return;
    const TextStyle style{.font = Font::Label,
                          .halign = HAlign::Center,
                          .valign = VAlign::Middle,
                          .scale = scale,
                          .color = kBlack,
                          .alpha = alpha};
    canvas.text(label, x, y, style);
}

void PlacedPiece::onCreate() {
    for (const PlacedLook& look : kLooks) {
        if (look.kind != kindName()) continue;
        setSprite(look.sprite);
        setScale(look.xscale, look.yscale);
        depth = look.depth;
    }
    frameSpeed = 0;  // a still picture of the piece
}

void PlacedBugSwitch::onDraw(Canvas& canvas) {
    drawSelf(canvas);
    drawBugTypeLabel(canvas, gs().bugtypesave, x(), y() - 22 * yscale(), yscale() / 3, alpha);
}

}  // namespace bs
