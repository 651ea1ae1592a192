#pragma once
// Kind ids the rules test every tick, looked up once when the kinds are declared.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/kinds.h"

namespace bs {

struct KindIds {
    KindId wall = kNoKind, wall2 = kNoKind, stuff = kNoKind, water = kNoKind, lava = kNoKind,
           ladder = kNoKind, stone = kNoKind;
    KindId mob = kNoKind, hero = kNoKind, hero2 = kNoKind, hero3 = kNoKind, button = kNoKind;
    KindId cloud = kNoKind, heart = kNoKind, gasi = kNoKind, save = kNoKind, flag = kNoKind;
    KindId sys = kNoKind, custom_sys = kNoKind, pop = kNoKind;

    // Looks every id up; returns a line for each name that the game needs and no
    // kind bears (the game does not start then). `custom_sys` comes with custom
    // map play and stays kNoKind until it exists.
    std::vector<std::string> resolve(const KindRegistry& k);

    struct Name {
        std::string_view name;
        KindId KindIds::*id;
        bool needed;  // false: a kind a later part of the game brings
    };
    // Every id with the name it is looked up by.
    static const std::vector<Name>& names();
};

}  // namespace bs
