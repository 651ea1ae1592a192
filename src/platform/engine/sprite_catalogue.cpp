#include "platform/engine/sprite_catalogue.h"

namespace bs {

int SpriteCatalogue::add(Sprite sprite) {
    sprite.number = size();
    byName_.emplace(sprite.name, sprite.number);
    sprites_.push_back(std::move(sprite));
    return sprites_.back().number;
}

const Sprite* SpriteCatalogue::find(std::string_view name) const {
    const int n = numberOf(name);
    return n < 0 ? nullptr : &sprites_[n];
}

int SpriteCatalogue::numberOf(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? -1 : it->second;
}

}  // namespace bs
