// The kinds stages are made of, and where each sits in the kind tree. This table
// is where every piece's part in play is decided: a `wall` is solid, a `water` is
// a liquid the hero swims in, a `gasi` hurts, a `heart` heals, and anything in
// none of them is only seen. docs/pieces.md tells why each trap piece sits where
// it does.
#include "pieces/pieces_kinds.h"

#include "pieces/deceptive.h"
#include "pieces/ground.h"
#include "pieces/hazards.h"
#include "pieces/liquids.h"
#include "pieces/pickups.h"
#include "pieces/platforms.h"
#include "pieces/scenery.h"
#include "pieces/stone.h"

namespace bs {

void declarePieceKinds(KindRegistry& k) {
    // `stuff` is every piece that wears the ground's look, solid or not: the surface
    // rule and the column fills look for it. It stands beside the tree, so each
    // ground-looking piece joins it as a further group.
    k.group("stuff");
    const KindOptions groundLook{.groups = {"stuff"}};

    // Solids. `wall2` is what a falling stone lands on: everything solid but the
    // shuttle platforms. `ground` is the plain solid ground; the bug engine's
    // gentlest wobble takes the kinds right below it.
    k.group("wall2", "wall");
    k.group("ground", "wall2");
    k.add<Dirt>("dirt", "ground", groundLook);
    k.add<Brick>("brick", "ground", groundLook);
    k.add<AutoWall>("autowall", "ground", groundLook);
    k.add<AutoBrick>("autobrick", "ground", groundLook);
    k.add<Broken>("broken", "wall2");
    k.add<Stone>("stone", "wall2");
    k.add<PlatformLR>("moveLR", "wall");
    k.add<PlatformUD>("moveUD", "wall");

    // Crumbling ground is solid until it falls.
    k.add<FakeBroken>("fakebroken", "ground", groundLook);
    // Hidden ground, shown one block at a time as the hero comes near. The hidden
    // crumbling block is one of them, so it shows itself before it gives way.
    k.add<Invisible>("invisible", "wall2", groundLook);
    k.add<InviWall>("inviwall", "invisible", groundLook);
    k.add<AutoInvi>("autoinvi", "invisible", groundLook);
    k.add<InviBroken>("invibroken", "invisible", groundLook);
    // Hiding ground: all of it hides at once as the hero nears any of it.
    k.group("beinvi", "wall2");
    k.add<BeinviWall>("beinviwall", "beinvi", groundLook);
    k.add<AutoBeinviWall>("autobeinviwall", "beinvi", groundLook);
    // Water that is glass: the hero walks on it.
    k.add<Glass>("glass", "wall2");
    k.add<AutoGlass>("autoglass", "wall2");

    // Liquids. `lava` is a cell of its own and the group of every burning liquid;
    // the lava column's top cell burns like the rest of it.
    k.add<Water>("waters", "water");
    k.add<AutoWater>("autowater", "water");
    k.add<Lava>("lava", "water");
    k.add<AutoLava>("autolava", "lava");
    // Ground that is water: the hero sinks into it.
    k.add<FakeWater>("fakewater", "water", groundLook);
    k.add<AutoFakeWater>("autofakewater", "water", groundLook);
    // Hidden water that shows as the hero comes near, and water that hides with
    // the hiding ground.
    k.group("invisible2", "water");
    k.add<InviWater>("inviwater", "invisible2");
    k.add<AutoInviWater>("autoinviwater", "invisible2");
    k.group("beinvi2", "water");
    k.add<BeinviWater>("beinviwater", "beinvi2");
    k.add<AutoBeinviWater>("autobeinviwater", "beinvi2");
    // The pool that vanishes, all of it, at the hero's first touch.
    k.group("fakewater2all", "water");
    const KindOptions touchedByHero{.contacts = {"hero"}};
    k.add<FakeWater2>("fakewater2", "fakewater2all", touchedByHero);
    k.add<AutoFakeWater2>("autofakewater2", "fakewater2all", touchedByHero);

    // Fake ground the hero falls through: the first kind vanishes all at once at
    // the first touch of any block, the second block by block as touched. The false
    // heart is of the second kind: it vanishes and gives nothing. Pictures of
    // ground stay and are passed through.
    k.group("fake1all");
    k.add<Fake>("fake", "fake1all", groundLook);
    k.add<AutoFake>("autofake", "fake1all", groundLook);
    k.group("fake2all");
    k.add<Fake>("fake2", "fake2all", groundLook);
    k.add<AutoFake2>("autofake2", "fake2all", groundLook);
    k.add<FakeHeart>("fakeheart", "fake2all");
    k.add<GroundPicture>("image", "", groundLook);
    k.add<AutoGroundPicture>("autoimage", "", groundLook);

    k.add<Grass>("grass");
    k.add<Ladder>("ladder");
    k.add<Tree>("image4");
    k.add<LegsTrap>("legs_trap");

    // Every spike hurts, the disguised one and the one that hides included.
    k.add<Spike>("gasi2", "gasi");
    k.add<PulsingSpike>("gasi3", "gasi");
    k.add<SpinningSpike>("gasi4", "gasi");
    k.add<FakeGasi>("fakegasi", "gasi", touchedByHero);
    k.add<BeinviGasi>("beinvigasi", "gasi");

    k.add<Heart2>("heart2", "heart");
    k.add<Fruit>("fruit", "heart");
    k.add<Checkpoint>("save");
    k.add<CheckpointPopup>("save2");
    k.add<GoalFlag>("flag");
}

}  // namespace bs
