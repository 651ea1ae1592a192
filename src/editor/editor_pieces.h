#pragma once
// Every piece of the editor, one row each: its palette button and the tool it
// chooses, the piece it paints onto the grid and how that piece looks, the keys a
// slot file stores it under, the kind custom play makes of it, and what painting
// it takes away. The palette, the painting rules, the map reader and writer and
// the kinds the editor declares all read this one table: adding a piece is adding
// a row (and, for a new kind of play, its class). docs/editor.md shows how.
#include <algorithm>
#include <array>
#include <span>
#include <string_view>

namespace bs {

// The palette button: where it stands in the 640 x 360 frame and how its icon is
// drawn.
struct ButtonLook {
    std::string_view icon;  // the sprite it shows
    double x = 0, y = 0;
    bool own = false;       // the button is its own icon: its image is its tap area
    double dx = 0, dy = 0;  // icon offset, in frame units
    double iconScale = 1;   // of the button's scale
    bool mirrored = false;  // the icon faces right
    double frameSpeed = 0;  // the icon's own animation, if it keeps one
};

// The piece on the grid: a still picture of what it becomes in play.
struct PlacedLook {
    std::string_view sprite;
    double xscale = 1, yscale = 1;
    double depth = 0;
};

// What painting a piece takes away first at the cell painted on (and beyond it).
enum class Clears {
    PieceAtCell,              // the placed piece there
    AllOfItsKindThenCell,     // every piece of its kind in the map, then the one there
    CellThenAllOfItsKind,     // the one there, then every piece of its kind left
    WaterAndWhatWaterCovers,  // the water there and the pieces water replaces
};

struct EditorPiece {
    std::string_view button;  // the palette button's kind
    int tool = 0;             // `block` while the piece is chosen to paint
    ButtonLook look;
    // The piece painted onto the grid; "" for the eraser, which paints nothing.
    std::string_view editorPiece;
    PlacedLook placed;
    // Slot file keys: prefix + "x" / "y" + index, and the count. Files store the
    // pieces by prefix: "a" to "z", then "za", "zb" and on.
    std::string_view prefix;
    std::string_view countKey;
    std::string_view playingKind;  // what custom play makes of it
    Clears clears = Clears::PieceAtCell;
    bool clearsWater = false;  // painting it takes away the water at the cell too
    // Water lies in a layer of its own, so that a cell holds a piece and water:
    // it is searched on its own, never among the placed pieces.
    bool water = false;
    bool waterCovers = false;  // painting water over it takes it away
    // The bug switch: its button opens the bug type chooser instead of choosing a
    // tool, and the placed switch shows the map's bug type.
    bool bugSwitch = false;
};

// In the order the editor makes its palette buttons: hero, wall, broken block,
// water, stone, spike, heart, checkpoint, flag, the nine monsters, eraser, pulsing
// and spinning spike, the two platforms, fruit, brick, ladder, lava, bug switch,
// bug wall. Water lies behind what stands in it; the placed hero faces right as on
// its button.
inline constexpr EditorPiece kEditorPieces[] = {
    {.button = "custom_hero1",
     .tool = 1,
     .look = {.icon = "hero", .x = 64, .y = 288, .dx = 1, .dy = -1, .mirrored = true},
     .editorPiece = "custom_hero2",
     .placed = {.sprite = "hero", .xscale = -1},
     .prefix = "n",
     .countKey = "nnum",
     .playingKind = "hero2",
     .clears = Clears::AllOfItsKindThenCell},
    {.button = "custom_wall1",
     .tool = 2,
     .look = {.icon = "dirt", .x = 24, .y = 336, .own = true},
     .editorPiece = "custom_wall2",
     .placed = {.sprite = "dirt"},
     .prefix = "a",
     .countKey = "anum",
     .playingKind = "dirt",
     .clearsWater = true,
     .waterCovers = true},
    {.button = "custom_broken1",
     .tool = 3,
     .look = {.icon = "broken", .x = 64, .y = 336, .own = true},
     .editorPiece = "custom_broken2",
     .placed = {.sprite = "broken"},
     .prefix = "b",
     .countKey = "bnum",
     .playingKind = "broken"},
    {.button = "custom_water1",
     .tool = 4,
     .look = {.icon = "water", .x = 224, .y = 336, .own = true, .frameSpeed = 0.1},
     .editorPiece = "custom_water2",
     .placed = {.sprite = "water", .depth = -1},
     .prefix = "c",
     .countKey = "cnum",
     .playingKind = "waters",
     .clears = Clears::WaterAndWhatWaterCovers,
     .water = true},
    {.button = "custom_stone1",
     .tool = 5,
     .look = {.icon = "stone", .x = 104, .y = 336},
     .editorPiece = "custom_stone2",
     .placed = {.sprite = "stone"},
     .prefix = "d",
     .countKey = "dnum",
     .playingKind = "stone"},
    {.button = "custom_gasi1",
     .tool = 6,
     .look = {.icon = "gasi", .x = 304, .y = 336},
     .editorPiece = "custom_gasi2",
     .placed = {.sprite = "gasi"},
     .prefix = "e",
     .countKey = "eenum",  // the count key has a doubled e
     .playingKind = "gasi2"},
    {.button = "custom_heart1",
     .tool = 7,
     .look = {.icon = "heart", .x = 144, .y = 288, .iconScale = 1.5},
     .editorPiece = "custom_heart2",
     .placed = {.sprite = "heart", .xscale = 1.5, .yscale = 1.5},
     .prefix = "f",
     .countKey = "fnum",
     .playingKind = "heart2"},
    {.button = "custom_save1",
     .tool = 8,
     .look = {.icon = "save", .x = 184, .y = 288, .own = true},
     .editorPiece = "custom_save2",
     .placed = {.sprite = "save"},
     .prefix = "g",
     .countKey = "gnum",
     .playingKind = "save"},
    {.button = "custom_flag1",
     .tool = 9,
     .look = {.icon = "flag", .x = 224, .y = 288},
     .editorPiece = "custom_flag2",
     .placed = {.sprite = "flag"},
     .prefix = "h",
     .countKey = "hnum",
     .playingKind = "flag",
     .clears = Clears::AllOfItsKindThenCell},
    {.button = "custom_mob1_1",
     .tool = 10,
     .look = {.icon = "mob1", .x = 504, .y = 336},
     .editorPiece = "custom_mob1_2",
     .placed = {.sprite = "mob1"},
     .prefix = "i",
     .countKey = "inum",
     .playingKind = "mob1"},
    {.button = "custom_mob2_1",
     .tool = 11,
     .look = {.icon = "mob2", .x = 544, .y = 336, .dx = 2},
     .editorPiece = "custom_mob2_2",
     .placed = {.sprite = "mob2"},
     .prefix = "j",
     .countKey = "jnum",
     .playingKind = "mob2"},
    {.button = "custom_mob3_1",
     .tool = 12,
     .look = {.icon = "mob3", .x = 544, .y = 288, .dx = 1, .iconScale = 1 / 1.3},
     .editorPiece = "custom_mob3_2",
     .placed = {.sprite = "mob3"},
     .prefix = "k",
     .countKey = "knum",
     .playingKind = "mob3"},
    {.button = "custom_mob4_1",
     .tool = 14,
     .look = {.icon = "mob4", .x = 504, .y = 288},
     .editorPiece = "custom_mob4_2",
     .placed = {.sprite = "mob4"},
     .prefix = "m",  // files keep mob5 before mob4
     .countKey = "mnum",
     .playingKind = "mob4"},
    {.button = "custom_mob5_1",
     .tool = 13,
     .look = {.icon = "mob5", .x = 464, .y = 288, .iconScale = 1 / 1.2},
     .editorPiece = "custom_mob5_2",
     .placed = {.sprite = "mob5"},
     .prefix = "l",
     .countKey = "lnum",
     .playingKind = "mob5"},
    {.button = "custom_mob6_1",
     .tool = 18,
     .look = {.icon = "mob6", .x = 424, .y = 288},
     .editorPiece = "custom_mob6_2",
     .placed = {.sprite = "mob6"},
     .prefix = "q",
     .countKey = "qnum",
     .playingKind = "mob6"},
    {.button = "custom_mob7_1",
     .tool = 27,
     .look = {.icon = "mob7", .x = 384, .y = 288},
     .editorPiece = "custom_mob7_2",
     .placed = {.sprite = "mob7", .xscale = 1.2, .yscale = 1.2},
     .prefix = "z",
     .countKey = "znum",
     .playingKind = "mob7"},
    {.button = "custom_mob8_1",
     .tool = 28,
     .look = {.icon = "mob8", .x = 344, .y = 288},
     .editorPiece = "custom_mob8_2",
     .placed = {.sprite = "mob8"},
     .prefix = "za",
     .countKey = "zanum",
     .playingKind = "mob8"},
    {.button = "custom_mob9_1",
     .tool = 29,
     .look = {.icon = "mob9", .x = 304, .y = 288},
     .editorPiece = "custom_mob9_2",
     .placed = {.sprite = "mob9"},
     .prefix = "zb",
     .countKey = "zbnum",
     .playingKind = "mob9"},
    {.button = "custom_cancel",
     .tool = 15,
     .look = {.icon = "eraser", .x = 24, .y = 288},
     .editorPiece = "",  // it paints nothing and is never stored
     .placed = {},
     .prefix = "",
     .countKey = "",
     .playingKind = "",
     .clearsWater = true},
    {.button = "custom_gasi2_1",
     .tool = 16,
     .look = {.icon = "gasi3", .x = 344, .y = 336},
     .editorPiece = "custom_gasi2_2",
     .placed = {.sprite = "gasi3", .xscale = 1.1, .yscale = 1.1},
     .prefix = "o",
     .countKey = "onum",
     .playingKind = "gasi3"},
    {.button = "custom_gasi3_1",
     .tool = 17,
     .look = {.icon = "gasi4", .x = 384, .y = 336, .iconScale = 0.2},
     .editorPiece = "custom_gasi3_2",
     .placed = {.sprite = "gasi4"},
     .prefix = "p",
     .countKey = "pnum",
     .playingKind = "gasi4"},
    {.button = "custom_moveLR1",
     .tool = 19,
     .look = {.icon = "moveLR", .x = 424, .y = 336, .dy = -8},
     .editorPiece = "custom_moveLR2",
     .placed = {.sprite = "moveLR", .xscale = 2, .yscale = 2},
     .prefix = "r",
     .countKey = "rnum",
     .playingKind = "moveLR"},
    {.button = "custom_moveUD1",
     .tool = 20,
     .look = {.icon = "moveUD", .x = 464, .y = 336},
     .editorPiece = "custom_moveUD2",
     .placed = {.sprite = "moveUD"},
     .prefix = "s",
     .countKey = "snum",
     .playingKind = "moveUD"},
    {.button = "custom_fruit1",
     .tool = 23,
     .look = {.icon = "fruit1", .x = 104, .y = 288},
     .editorPiece = "custom_fruit2",
     .placed = {.sprite = "fruit1"},
     .prefix = "v",
     .countKey = "vnum",
     .playingKind = "fruit"},
    {.button = "custom_brick1",
     .tool = 24,
     .look = {.icon = "brick", .x = 144, .y = 336, .own = true},
     .editorPiece = "custom_brick2",
     .placed = {.sprite = "brick"},
     .prefix = "w",
     .countKey = "wnum",
     .playingKind = "brick",
     .clearsWater = true,
     .waterCovers = true},
    {.button = "custom_ladder1",
     .tool = 25,
     .look = {.icon = "ladder", .x = 184, .y = 336, .own = true},
     .editorPiece = "custom_ladder2",
     .placed = {.sprite = "ladder"},
     .prefix = "x",
     .countKey = "xnum",
     .playingKind = "ladder"},
    {.button = "custom_lava1",
     .tool = 26,
     .look = {.icon = "lava", .x = 264, .y = 336, .own = true},
     .editorPiece = "custom_lava2",
     .placed = {.sprite = "lava"},
     .prefix = "y",
     .countKey = "ynum",
     .playingKind = "lava",
     .clearsWater = true},
    {.button = "custom_bug1",
     .tool = 21,
     .look = {.icon = "bug", .x = 24, .y = 24, .dx = 1, .dy = -1},
     .editorPiece = "custom_bug3",
     .placed = {.sprite = "bug"},
     .prefix = "t",
     .countKey = "tnum",
     .playingKind = "bugbutton",
     .clears = Clears::CellThenAllOfItsKind,
     .bugSwitch = true},
    {.button = "custom_bugwall1",
     .tool = 22,
     .look = {.icon = "bugblock", .x = 64, .y = 24, .dx = 1, .dy = -1},
     .editorPiece = "custom_bugwall2",
     .placed = {.sprite = "bugblock"},
     .prefix = "u",
     .countKey = "unum",
     .playingKind = "bugblock"},
};

// The rows of the pieces a map holds (every row but the eraser's), in the order a
// slot file stores them and custom play makes them: by prefix, shorter first. So
// the checkpoints come before the hero, and a hero restarting at one finds it.
inline constexpr auto kMapPieceKinds = [] {
    constexpr size_t n = std::count_if(std::begin(kEditorPieces), std::end(kEditorPieces),
                                       [](const EditorPiece& p) { return !p.prefix.empty(); });
    std::array<EditorPiece, n> pieces{};
    std::copy_if(std::begin(kEditorPieces), std::end(kEditorPieces), pieces.begin(),
                 [](const EditorPiece& p) { return !p.prefix.empty(); });
    std::sort(pieces.begin(), pieces.end(), [](const EditorPiece& a, const EditorPiece& b) {
        return a.prefix.size() != b.prefix.size() ? a.prefix.size() < b.prefix.size()
                                                  : a.prefix < b.prefix;
    });
    return pieces;
}();
using MapPieceKind = EditorPiece;

// Where the map's piece of `playingKind` stands in kMapPieceKinds.
constexpr size_t mapIndexOf(std::string_view playingKind) {
    for (size_t i = 0; i < kMapPieceKinds.size(); ++i)
        if (kMapPieceKinds[i].playingKind == playingKind) return i;
    return kMapPieceKinds.size();
}

// The rows, in the order the editor makes its palette buttons.
inline std::span<const EditorPiece> editorPieces() {
    return kEditorPieces;
}
// The row of a palette button kind, a tool, or a placed piece kind; null if none.
const EditorPiece* pieceOfButton(std::string_view button);
const EditorPiece* pieceOfTool(int tool);
const EditorPiece* pieceOfPlaced(std::string_view editorPiece);
// The bug switch's row: the chooser's choices paint with its tool.
const EditorPiece& bugSwitchPiece();

}  // namespace bs
