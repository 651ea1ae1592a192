#pragma once
// The game's own kinds, without a game round them: for tests that read stage
// layouts and other files against the kind tree alone.
#include "platform/engine/kinds.h"
#include "shell/kind_catalogue.h"

namespace bs::testing {

inline const KindRegistry& gameKinds() {
    static const KindRegistry kinds = [] {
        KindRegistry k;
        declareAllKinds(k);
        return k;
    }();
    return kinds;
}

}  // namespace bs::testing
