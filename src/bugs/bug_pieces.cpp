#include "bugs/bug_pieces.h"

namespace bs {

void BugSwitch::onCreate() {
    setSprite("bug");
    // The block under the switch grows its grass tuft one tick after the stage
    // starts; the switch takes it away again a tick later.
    setTimer(kGrassTimer, 2);
}

void BugSwitch::onTimer(int timer) {
    if (timer != kGrassTimer) return;
    // The tufts come with the ground that grows a surface; without it there is
    // none to take, so the kind is looked up as one that may not be there.
    const KindId grass = game().kinds().id("grass");
    if (grass == kNoKind) return;
    if (Entity* tuft = scene().firstMeeting(*this, 0, 0, grass)) tuft->remove();
}

bool BugSwitch::pressed() const {
    return sprite() != game().sprites().numberOf("bug");
}

void BugSwitch::onUpdate() {
    if (pressed()) return;
    // Standing on it: the hero's box meets the switch's box raised by a pixel.
    if (!meets(0, -1, kindIds().hero)) return;
    press();
}

void BugSwitch::press() {
    GameState& s = state();
    setSprite(game().sprites().numberOf("bug") + 1);
    s.bug = 1;
    s.bug2 = 90;
    game().audio().pause(s.bgm);
    s.pausebgm = 1;
    sfx("bug");
    scene().removeAll("bugblock");
}

void BugBlock::onCreate() {
    setSprite("bugblock");
    depth = 5;
}

void Shadow::onUpdate() {
    delay -= 1;
    if (delay < 0) remove();
}

}  // namespace bs
