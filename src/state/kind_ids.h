#pragma once
// Kind ids the rules test every tick, looked up once when the kinds are declared.
#include "platform/engine/kinds.h"

namespace bs {

struct KindIds {
    KindId wall = kNoKind, water = kNoKind, lava = kNoKind, ladder = kNoKind, stone = kNoKind;
    KindId mob = kNoKind, hero = kNoKind, hero2 = kNoKind, hero3 = kNoKind, button = kNoKind;
    KindId cloud = kNoKind, heart = kNoKind, gasi = kNoKind, save = kNoKind, flag = kNoKind;
    KindId sys = kNoKind, custom_sys = kNoKind, pop = kNoKind;

    void resolve(const KindRegistry& k);
};

}  // namespace bs
