/*
 * Sets up ground, walls, liquids and spikes that turn out to be something else. The ground pieces
 * describe themselves to GroundBlock::build; the water-looking ones share one look, and their
 * column tops then fill the cells below. Crumbling blocks go on working after creation: onUpdate
 * counts from the first footstep and later drops the block, and onLateUpdate crushes with the
 * speed onUpdate left in vsp.
 */
#include "pieces/deceptive.h"

#include <algorithm>

#include "monsters/monster.h"
#include "pieces/piece_look.h"
#include "state/collision.h"
#include "state/motion_steps.h"

namespace bs {

namespace {
// Monsters, stones and falling blocks rest on ticks this slow or slower.
constexpr double kSlowFps = 35;
// The test is "greater than", so a count of 15 still holds and 16 falls.
constexpr int kCrumbleTicks = 15;
}  // namespace

// ---- crumbling blocks

void CrumblingBlock::onUpdate() {
    if (game().realFps() <= kSlowFps) return;
    if (col2 > kCrumbleTicks) {
        vsp = fallOrSink(vsp, grav, liquidUnderOrigin(*this), Sinking::PastCap);
        stopAtWall(*this, Axis::Y, vsp);
        moveBy(0, vsp);
    }
    if (y() > scene().height()) {
        remove();
        return;
    }
    // Probing one pixel up finds a hero standing on top. The contact tick counts too: it leaves
    // col2 at 1, the 16th tick leaves 16, and the 17th is the first to fall. steppedOn runs again
    // on each tick of contact, so an override must bear repeating.
    if (meets(0, -1, kindIds().hero)) {
        col = 1;
        steppedOn();
    }
    // Nothing here clears col, so the count runs on after the hero steps off.
    if (col == 1) col2 += 1;
}

void CrumblingBlock::onLateUpdate() {
    crushMonsterUnder(*this, vsp);
}

void FakeBroken::onCreate() {
    build({});
}
void FakeBroken::steppedOn() {
    setSprite("broken");
}
void InviBroken::onCreate() {
    build({.hidden = true, .surface = SurfaceWhen::Never});
}
void Broken::onCreate() {
    build({.sprite = "broken", .mirror = false, .surface = SurfaceWhen::Never});
}

// ---- hiding and showing walls

void BeinviWall::onCreate() {
    // The tuft starts hidden although the wall is shown; GroundBlock::onUpdate then copies the
    // wall's visibility to it.
    build({.rule = {.hiddenGrass = true}, .grass = GrassFollows::BothWays});
}
void AutoBeinviWall::onCreate() {
    build({.surface = SurfaceWhen::AtCreation,
           .rule = {.hiddenGrass = true},
           .grass = GrassFollows::BothWays,
           .fill = Fill::HidingWall});
}
void InviWall::onCreate() {
    build({.hidden = true, .rule = {.hiddenGrass = true}, .grass = GrassFollows::OnceShown});
}
void AutoInvi::onCreate() {
    // Because of underPieceOnly an empty cell above grows no tuft, while a brick there still does.
    build({.hidden = true,
           .surface = SurfaceWhen::AtCreation,
           .rule = {.hiddenGrass = true, .underPieceOnly = true},
           .grass = GrassFollows::OnceShown,
           .fill = Fill::Ground,
           .filler = "invisible"});
}
void Invisible::onCreate() {
    build({.mirror = false, .hidden = true, .surface = SurfaceWhen::Never});
}

// ---- ground that is not what it seems

void GroundPicture::onCreate() {
    build({});
}
void AutoGroundPicture::onCreate() {
    build({.surface = SurfaceWhen::AtCreation, .fill = Fill::Ground, .filler = "image"});
}
void Fake::onCreate() {
    build({.mirror = false, .surface = SurfaceWhen::Never});
}
void AutoFake::onCreate() {
    build({.surface = SurfaceWhen::AtCreation, .fill = Fill::Ground, .filler = "fake"});
}
void AutoFake2::onCreate() {
    build({.surface = SurfaceWhen::AtCreation, .fill = Fill::Ground, .filler = "fake2"});
}
void FakeWater::onCreate() {
    build({.rule = {.probeEveryKind = true}});
}
void AutoFakeWater::onCreate() {
    build({.surface = SurfaceWhen::AtCreation,
           .rule = {.probeEveryKind = true},
           .fill = Fill::Ground,
           .filler = "fakewater"});
}

// ---- water-looking pieces

void LiquidLook::takeWaterLook(bool hidden) {
    setSprite("water");
    depth = kLiquidDepth;
    frameSpeed = 0.1;
    lava = 0;
    visible = !hidden;
}

void AutoGlass::onCreate() {
    takeWaterLook(false);
    liquidColumnFill(*this, "glass");
}
void AutoBeinviWater::onCreate() {
    takeWaterLook(false);
    liquidColumnFill(*this, "beinviwater");
}
void AutoInviWater::onCreate() {
    takeWaterLook(true);
    liquidColumnFill(*this, "inviwater");
}
void AutoFakeWater2::onCreate() {
    takeWaterLook(false);
    liquidColumnFill(*this, "fakewater2");
}

void FakeWater2::onContact(Entity&) {
    // Naming the group takes this cell, its neighbours and the column tops together.
    scene().removeAll("fakewater2all");
}

// ---- a spike in disguise, a hiding spike, a false heart

void FakeGasi::onCreate() {
    setSprite("fakegasi");
    setScale(1.5, 1.5);
    depth = -2;
}
void FakeGasi::onContact(Entity&) {
    setSprite("gasi");
    setScale(1, 1);
}

void BeinviGasi::onCreate() {
    setSprite("gasi");
    randomMirror(*this);
    depth = -2;
}

void FakeHeart::onCreate() {
    setSprite("heart");
    depth = 1;
    // The kind table puts this piece under fake2all, not heart, so hp does not make it heal.
    hp = 1;
}

}  // namespace bs
