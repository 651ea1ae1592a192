#include "state/kind_ids.h"

namespace bs {

void KindIds::resolve(const KindRegistry& k) {
    wall = k.id("wall");
    water = k.id("water");
    lava = k.id("lava");
    ladder = k.id("ladder");
    stone = k.id("stone");
    mob = k.id("mob");
    hero = k.id("hero");
    hero2 = k.id("hero2");
    hero3 = k.id("hero3");
    button = k.id("button");
    cloud = k.id("cloud");
    heart = k.id("heart");
    gasi = k.id("gasi");
    save = k.id("save");
    flag = k.id("flag");
    sys = k.id("sys");
    custom_sys = k.id("custom_sys");
    pop = k.id("pop");
}

}  // namespace bs
