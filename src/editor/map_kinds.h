#pragma once
// The 28 kinds of piece a custom map holds, in the order the slot file stores
// them. The map writer, the editor and the play reader all go through this one
// table, so that they agree key for key.
#include <array>
#include <string>
#include <string_view>

namespace bs {

struct MapPieceKind {
    std::string_view prefix;       // coordinate keys: prefix + "x" + index, prefix + "y" + index
    std::string_view countKey;     // how many pieces of this kind the map holds
    std::string_view editorPiece;  // the editor's piece on the grid
    std::string_view playingKind;  // what custom play makes of it
};

// Table order is creation order: the checkpoints come before the hero, so that a
// hero restarting at a checkpoint finds it.
inline constexpr std::array<MapPieceKind, 28> kMapPieceKinds{{
    {"a", "anum", "custom_wall2", "dirt"},        {"b", "bnum", "custom_broken2", "broken"},
    {"c", "cnum", "custom_water2", "waters"},     {"d", "dnum", "custom_stone2", "stone"},
    {"e", "eenum", "custom_gasi2", "gasi2"},  // the count key has a doubled e
    {"f", "fnum", "custom_heart2", "heart2"},     {"g", "gnum", "custom_save2", "save"},
    {"h", "hnum", "custom_flag2", "flag"},        {"i", "inum", "custom_mob1_2", "mob1"},
    {"j", "jnum", "custom_mob2_2", "mob2"},       {"k", "knum", "custom_mob3_2", "mob3"},
    {"l", "lnum", "custom_mob5_2", "mob5"},  // mob5 before mob4
    {"m", "mnum", "custom_mob4_2", "mob4"},       {"n", "nnum", "custom_hero2", "hero2"},
    {"o", "onum", "custom_gasi2_2", "gasi3"},     {"p", "pnum", "custom_gasi3_2", "gasi4"},
    {"q", "qnum", "custom_mob6_2", "mob6"},       {"r", "rnum", "custom_moveLR2", "moveLR"},
    {"s", "snum", "custom_moveUD2", "moveUD"},    {"t", "tnum", "custom_bug3", "bugbutton"},
    {"u", "unum", "custom_bugwall2", "bugblock"}, {"v", "vnum", "custom_fruit2", "fruit"},
    {"w", "wnum", "custom_brick2", "brick"},      {"x", "xnum", "custom_ladder2", "ladder"},
    {"y", "ynum", "custom_lava2", "lava"},        {"z", "znum", "custom_mob7_2", "mob7"},
    {"za", "zanum", "custom_mob8_2", "mob8"},     {"zb", "zbnum", "custom_mob9_2", "mob9"},
}};

// The slot file of slot N, which is also its section: "save" + N, no extension.
inline std::string slotFileName(int slot) {
    return "save" + std::to_string(slot);
}

inline std::string xKey(const MapPieceKind& kind, int index) {
    return std::string(kind.prefix) + "x" + std::to_string(index);
}
inline std::string yKey(const MapPieceKind& kind, int index) {
    return std::string(kind.prefix) + "y" + std::to_string(index);
}

}  // namespace bs
