#include "editor/map_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

namespace bs {

namespace {

// A damaged or hand-edited file never builds more than the editor could have
// made: one hero, and on each grid point one piece and one cell of water.
constexpr size_t kHeroKind = mapIndexOf("hero2");
constexpr size_t kWaterKind = mapIndexOf("waters");
static_assert(kHeroKind < kMapPieceKinds.size() && kWaterKind < kMapPieceKinds.size());

int mostOfKind(size_t kind) {
    return kind == kHeroKind ? 1 : kMapGridPoints;
}

// The grid point a piece stands on; pieces off the map count as standing on its
// nearest edge, since that is where the stage keeps them.
int gridPointOf(double x, double y) {
    auto along = [](double v, int points) {
        const double i = std::floor(v / 32);
        return static_cast<int>(std::clamp(i, 0.0, static_cast<double>(points - 1)));
    };
    return along(y, kMapGridRows) * kMapGridColumns + along(x, kMapGridColumns);
}

}  // namespace

int bugTypeOf(double stored) {
    if (stored != std::floor(stored) || stored < 1 || stored > kBugTypes) return 0;
    return static_cast<int>(stored);
}

bool slotPlayable(const std::string& storageFolder, int slot, bool exactlyOne) {
    const std::string name = slotFileName(slot);
    const IniFile file = IniFile::open(storageFolder, name);
    const double flags = file.number(name, "hnum", 0), heroes = file.number(name, "nnum", 0);
    if (exactlyOne) return flags == 1 && heroes == 1;
    return flags != 0 && heroes != 0;
}

CustomMap readCustomMap(const std::string& storageFolder, int slot) {
    const std::string name = slotFileName(slot);
    return readCustomMap(IniFile::open(storageFolder, name), name);
}

bool holdsMapKeys(const IniFile& file, const std::string& section) {
    for (const char* key : {"viewx", "viewy", "bugtypesave"})
        if (file.has(section, key)) return true;
    for (const MapPieceKind& kind : kMapPieceKinds)
        if (file.has(section, std::string(kind.countKey))) return true;
    return false;
}

CustomMap readCustomMap(const IniFile& file, const std::string& name) {
    CustomMap map;
    map.viewx = file.number(name, "viewx", 0);
    map.viewy = file.number(name, "viewy", 0);
    map.bugtypesave = file.number(name, "bugtypesave", 1);
    // Every count first, then the pieces, the way the editor's reader goes too.
    std::array<int, kMapPieceKinds.size()> counts{};
    for (size_t k = 0; k < kMapPieceKinds.size(); ++k) {
        const double n = file.number(name, std::string(kMapPieceKinds[k].countKey), 0);
        const double most = mostOfKind(k);
        counts[k] = n > 0 ? static_cast<int>(std::min(std::floor(n), most)) : 0;
    }
    // The first piece on a grid point keeps it; later ones there are left out.
    std::vector<bool> piece(kMapGridPoints), water(kMapGridPoints);
    for (size_t k = 0; k < kMapPieceKinds.size(); ++k) {
        for (int i = 0; i < counts[k]; ++i) {
            const MapPieceKind& kind = kMapPieceKinds[k];
            const double x = file.number(name, xKey(kind, i), 1);
            const double y = file.number(name, yKey(kind, i), 1);
            const int point = gridPointOf(x, y);
            if (k != kHeroKind) {
                std::vector<bool>& taken = k == kWaterKind ? water : piece;
                if (taken[point]) continue;
                taken[point] = true;
            }
            map.pieces.push_back({static_cast<int>(k), x, y});
        }
    }
    return map;
}

void createPlayingPieces(BugstageGame& g, Scene& scene, const CustomMap& map) {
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
}

bool buildCustomPlay(BugstageGame& /*g*/, Scene& scene) {
    scene.setSize(kCustomMapWidth, kCustomMapHeight);
    scene.camera = Camera{0, 0, 480, 270};
    scene.create("custom_sys", 0, 0);
    return true;
}

}  // namespace bs
