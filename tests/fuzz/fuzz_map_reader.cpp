// The custom map reader on any slot file: the map it reads is bounded as the
// editor would have made it, and writing it back as the map writer does and
// reading that again gives the same map.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "editor/map_reader.h"
#include "editor/map_writer.h"
#include "fuzz_check.h"
#include "same_map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string data(reinterpret_cast<const char*>(bytes), size);
    const bs::IniFile file = bs::IniFile::fromText(data);
    const bs::CustomMap map = bs::readCustomMap(file, "save1");

    FUZZ_CHECK(std::isfinite(map.viewx) && std::isfinite(map.viewy));
    FUZZ_CHECK(std::isfinite(map.bugtypesave));
    FUZZ_CHECK(map.pieces.size() <= 2 * static_cast<size_t>(bs::kMapGridPoints) + 1);
    int heroes = 0, lastKind = 0;
    for (const bs::MapPiece& p : map.pieces) {
        FUZZ_CHECK(p.kind >= 0 && p.kind < static_cast<int>(bs::kMapPieceKinds.size()));
        FUZZ_CHECK(p.kind >= lastKind);  // table order
        lastKind = p.kind;
        FUZZ_CHECK(std::isfinite(p.x) && std::isfinite(p.y));
        heroes += bs::kMapPieceKinds[p.kind].countKey == "nnum";
    }
    FUZZ_CHECK(heroes <= 1);

    bs::IniFile copy = bs::IniFile::fromText(data);
    bs::writeCustomMap(copy, "save1", map);
    const bs::CustomMap again = bs::readCustomMap(bs::IniFile::fromText(copy.text()), "save1");
    FUZZ_CHECK(sameMap(map, again));
    return 0;
}
