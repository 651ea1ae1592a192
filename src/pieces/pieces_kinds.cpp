// The kinds stages are made of, and where each sits in the kind tree.
#include "pieces/pieces_kinds.h"

#include "pieces/ground.h"
#include "pieces/hazards.h"
#include "pieces/liquids.h"
#include "pieces/pickups.h"
#include "pieces/platforms.h"
#include "pieces/stone.h"

namespace bs {

void declarePieceKinds(KindRegistry& k) {
    // Solids. `wall2` is what a falling stone lands on: everything solid but the
    // shuttle platforms. `stuff` is the ground that grows a surface.
    k.group("wall2", "wall");
    k.group("stuff", "wall2");
    k.add<Dirt>("dirt", "stuff");
    k.add<Brick>("brick", "stuff");
    k.add<Broken>("broken", "wall2");
    k.add<Stone>("stone", "wall2");
    k.add<PlatformLR>("moveLR", "wall");
    k.add<PlatformUD>("moveUD", "wall");

    // Liquids. `lava` is a cell of its own and the group of every burning liquid.
    k.add<Water>("waters", "water");
    k.add<Lava>("lava", "water");

    k.add<Ladder>("ladder");

    k.add<Spike>("gasi2", "gasi");
    k.add<PulsingSpike>("gasi3", "gasi");
    k.add<SpinningSpike>("gasi4", "gasi");

    k.add<Heart2>("heart2", "heart");
    k.add<Fruit>("fruit", "heart");
    k.add<Checkpoint>("save");
    k.add<CheckpointPopup>("save2");
    k.add<GoalFlag>("flag");
}

}  // namespace bs
