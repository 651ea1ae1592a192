#pragma once
// `hero3`, the hero of the trap stages: it shows hidden blocks as it comes near
// them, hides the hiding ones, falls through fake ground and is changed by the
// trigger zones.
#include "core/hero.h"

namespace bs {

class Hero3 : public Hero {
public:
    bool isTrapHero() const override { return true; }
    void onCreate() override;
    void onUpdate() override;
    void onContact(Entity& other) override;
    void onSceneEnd() override { revealHidingPieces(); }

    // How far from a hidden or hiding piece's origin the hero's origin notices it.
    static constexpr double kReach = 40;

protected:
    void beforeRemoval() override { revealHidingPieces(); }

private:
    void closenessChecks();
    Entity* nearestWithinReach(KindId group);
    void setHidingPiecesVisible(bool visible);
    void revealHidingPieces() { setHidingPiecesVisible(true); }
    void resize(double factor, double cameraWidth, double cameraHeight);

    struct TrapKinds {
        KindId invisible, invisible2, beinvi, beinvi2, beinvigasi, bevi;
        KindId fake1all, fake2all, makevi, makeinvi, makebig, makenormal, makesmall;
        KindId fakemob, legs_trap, hero_restore;
    };
    TrapKinds t_{};
};

}  // namespace bs
