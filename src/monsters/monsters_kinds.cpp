// The monsters, their bodies and their fire.
#include "monsters/monsters_kinds.h"

#include <memory>

#include "monsters/monster.h"

namespace bs {

namespace {

template <class T>
void addMonster(KindRegistry& k, const std::string& name, MonsterTraits traits) {
    k.declare(name, "mob", [traits] { return std::unique_ptr<Entity>(new T(traits)); }, {});
}

}  // namespace

void declareMonsterKinds(KindRegistry& k) {
    // Walkers: the faster and stronger the jumper, the farther ahead it looks.
    addMonster<Monster>(k, "mob1", {.movespeed = 1, .jumpspeed = 20});
    addMonster<Monster>(k, "mob2", {.movespeed = 2, .jumpspeed = 20});
    addMonster<Monster>(k, "mob3", {.movespeed = 1, .jumpspeed = 30, .gasi = 1});
    addMonster<Monster>(k, "mob4", {.movespeed = 4, .jumpspeed = 15, .shiftX = 1});
    // Swimmers.
    addMonster<Monster>(k, "mob5", {.movespeed = 2, .jumpspeed = 14, .marine = 1});
    addMonster<Monster>(k, "mob6",
                        {.movespeed = 2, .jumpspeed = 14, .gasi = 1, .marine = 1, .scale = 1.1});
    // The turtle that hides in its shell, the fire-breather that stays put, the flyer.
    addMonster<Turtle>(k, "mob7", {.movespeed = 0.5, .jumpspeed = 0, .hp = 2});
    addMonster<Monster>(k, "mob8", {.fire = 1});
    addMonster<Monster>(k, "mob9", {.movespeed = 2, .fly = 1, .depth = -4});
    k.add<MonsterBody>("mob_dead");
    k.add<Fireball>("fire", "", {.contacts = {"hero"}});
}

}  // namespace bs
