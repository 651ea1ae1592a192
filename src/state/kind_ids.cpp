/*
 * One table pairs each kind's registered name with the member that holds its id, and resolve walks
 * that table to fill the members in and gather the names that are lacking.
 */
#include "state/kind_ids.h"

namespace bs {

// A new id member needs a row here as well, or resolve passes it by and it stays kNoKind. The
// table is built on the first call and shared by later ones.
const std::vector<KindIds::Name>& KindIds::names() {
    static const std::vector<Name> all = {
        {"wall", &KindIds::wall, true},
        {"water", &KindIds::water, true},
        {"lava", &KindIds::lava, true},
        {"ladder", &KindIds::ladder, true},
        {"stone", &KindIds::stone, true},
        {"mob", &KindIds::mob, true},
        {"hero", &KindIds::hero, true},
        {"hero2", &KindIds::hero2, true},
        {"hero3", &KindIds::hero3, true},
        {"button", &KindIds::button, true},
        {"cloud", &KindIds::cloud, true},
        {"heart", &KindIds::heart, true},
        {"gasi", &KindIds::gasi, true},
        {"save", &KindIds::save, true},
        {"flag", &KindIds::flag, true},
        {"sys", &KindIds::sys, true},
        {"custom_sys", &KindIds::custom_sys, false},
        {"pop", &KindIds::pop, true},
        {"wall2", &KindIds::wall2, true},
        {"stuff", &KindIds::stuff, true},
    };
    return all;
}

std::vector<std::string> KindIds::resolve(const KindRegistry& k) {
    std::vector<std::string> problems;
    for (const Name& n : names()) {
        // The pointer to member picks which field of this object the row fills.
        this->*n.id = k.id(n.name);
        // The loop goes on after a missing kind, so the caller gets all the problems in one list.
        if (n.needed && this->*n.id == kNoKind)
            problems.push_back("the game needs a kind named '" + std::string(n.name) + "'");
    }
    return problems;
}

}  // namespace bs
