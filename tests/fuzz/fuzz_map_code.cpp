// The map code reader on any pasted text: refused, leaving the map as it was, or a
// map bounded as a slot file is, whose own code reads back as the same map.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "editor/map_code.h"
#include "editor/map_reader.h"
#include "fuzz_check.h"
#include "same_map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string_view pasted(reinterpret_cast<const char*>(bytes), size);
    bs::CustomMap map;
    map.viewx = -7;
    if (bs::readMapCode(pasted, &map) != bs::MapCodeFault::None) {
        FUZZ_CHECK(map.viewx == -7 && map.pieces.empty());
        return 0;
    }
    FUZZ_CHECK(std::isfinite(map.viewx) && std::isfinite(map.viewy));
    FUZZ_CHECK(std::isfinite(map.bugtypesave));
    FUZZ_CHECK(map.pieces.size() <= 2 * static_cast<size_t>(bs::kMapGridPoints) + 1);
    for (const bs::MapPiece& p : map.pieces) {
        FUZZ_CHECK(p.kind >= 0 && p.kind < static_cast<int>(bs::kMapPieceKinds.size()));
        FUZZ_CHECK(std::isfinite(p.x) && std::isfinite(p.y));
    }
    bs::CustomMap again;
    FUZZ_CHECK(bs::readMapCode(bs::mapCode(map), &again) == bs::MapCodeFault::None);
    FUZZ_CHECK(sameMap(map, again));
    return 0;
}
