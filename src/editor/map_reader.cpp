#include "editor/map_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "platform/storage/ini_file.h"

namespace bs {

namespace {

constexpr double kCustomWidth = 7000, kCustomHeight = 720;
// Far more than a 7000 x 720 map can hold; a damaged count never runs away.
constexpr double kMostPiecesOfAKind = 100000;

// The stored bug type as the game record holds it: a type that is not a whole
// number from 1 to 10 switches no type on, so it is kept as 0.
int bugTypeOf(double stored) {
    if (stored != std::floor(stored) || stored < 1 || stored > kBugTypes) return 0;
    return static_cast<int>(stored);
}

}  // namespace

CustomMap readCustomMap(const std::string& storageFolder, int slot) {
    const std::string name = slotFileName(slot);
    const IniFile file = IniFile::open(storageFolder, name);
    CustomMap map;
    map.bugtypesave = file.number(name, "bugtypesave", 1);
    // Every count first, then the pieces, the way the editor's reader goes too.
    std::array<int, kMapPieceKinds.size()> counts{};
    for (size_t k = 0; k < kMapPieceKinds.size(); ++k) {
        const double n = file.number(name, std::string(kMapPieceKinds[k].countKey), 0);
        counts[k] = n > 0 ? static_cast<int>(std::min(n, kMostPiecesOfAKind)) : 0;
    }
    for (size_t k = 0; k < kMapPieceKinds.size(); ++k) {
        for (int i = 0; i < counts[k]; ++i) {
            const MapPieceKind& kind = kMapPieceKinds[k];
            map.pieces.push_back({static_cast<int>(k), file.number(name, xKey(kind, i), 1),
                                  file.number(name, yKey(kind, i), 1)});
        }
    }
    return map;
}

bool buildCustomPlay(BugstageGame& g, Scene& scene) {
    scene.setSize(kCustomWidth, kCustomHeight);
    scene.camera = Camera{0, 0, 480, 270};
    const CustomMap map = readCustomMap(g.storageFolder, g.gs.load);
    g.gs.bugtypesave = bugTypeOf(map.bugtypesave);
    std::set<int> missing;
    for (const MapPiece& p : map.pieces) {
        const std::string_view kind = kMapPieceKinds[p.kind].playingKind;
        const KindId id = g.kinds().id(kind);
        if (id == kNoKind || !g.kinds().info(id).make) {
            if (missing.insert(p.kind).second)
                std::fprintf(stderr, "bugstage: custom map piece '%.*s' is not in the game yet\n",
                             static_cast<int>(kind.size()), kind.data());
            continue;
        }
        scene.create(id, p.x, p.y);
    }
    // The custom twin of the stage controller, once the game has it.
    scene.create(g.kinds().id("custom_sys") != kNoKind ? "custom_sys" : "sys", 0, 0);
    return true;
}

}  // namespace bs
