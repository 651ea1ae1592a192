#pragma once
// Whether two maps hold the same pieces, in the same order, at the same places,
// with the same camera and bug type: what the map fuzzers hold a round trip to.
#include <cstddef>

#include "editor/map_reader.h"

inline bool sameMap(const bs::CustomMap& a, const bs::CustomMap& b) {
    if (a.viewx != b.viewx || a.viewy != b.viewy || a.bugtypesave != b.bugtypesave) return false;
    if (a.pieces.size() != b.pieces.size()) return false;
    for (std::size_t i = 0; i < a.pieces.size(); ++i) {
        const bs::MapPiece &p = a.pieces[i], &q = b.pieces[i];
        if (p.kind != q.kind || p.x != q.x || p.y != q.y) return false;
    }
    return true;
}
