/*
 * Shows the store buttons and opens their pages. Unlike the other shell buttons they do not use
 * onPress: onUpdate examines the touch points itself, which lets it react to a finger resting on
 * the image as well as to one lifted from it.
 */
#include "shell/store_links.h"

#include "shell/settings_store.h"
#include "state/font_roles.h"

namespace bs {

void StoreLink::onCreate() {
    setSprite(kindName());
    setScale(0.7, 0.7);
    visible = false;
}

// Captioned links fade in after tick 60 and answer from tick 76; the others appear at once and
// answer from tick 46.
void StoreLink::onUpdate() {
    ++t_;
    if (captioned()) {
        if (t_ <= 60) return;
        visible = true;
        alpha = std::min(1.0, (t_ - 60) / 15.0);
        if (t_ < 76) return;
    } else {
        if (t_ <= 45) return;
        visible = true;
        alpha = 1;
    }
    if (blockedByDialog()) return;
    bool held = false, lifted = false;
    for (int i = 0; i < kTouchPoints; ++i) {
        const TouchPoint& t = game().input().touch(i);
        // A finger just lifted is no longer down but still has to be tested, since the lift is
        // what opens the page.
        if (!t.down && !t.released) continue;
        const Vec p = touchPoint(i);
        if (!box().contains(p.x, p.y)) continue;
        held = held || t.down;
        lifted = lifted || t.released;
    }
    const double s = held ? 0.8 : 0.7;
    setScale(s, s);
    if (lifted) open();
}

void StoreLink::open() {
    BugstageGame& g = bugstage();
    const std::string& name = kindName();
    if (name == "logo3") {
        // The same as "예" of the rating prompt.
        state().rate = 1;
        g.saved(saveRated(game().storageFolder));
        g.openLink(g.storePages.game);
    } else if (name == "logo7") {
        g.openLink(g.storePages.other);
    } else {
        g.openLink(g.storePages.maker);
    }
}

void StoreLink::onDraw(Canvas& canvas) {
    drawSelf(canvas);
    if (!captioned()) return;
    const int number = sprite();
    if (number < 0) return;
    // Using the current scale moves the caption with the image: for a sprite 100 high it sits 42
    // below the centre at rest and 48 while held.
    const double height = game().sprites().at(number).height * yscale();
    const char* caption = kindName() == "logo6" ? "파도솜의 모든게임 보기" : "파도솜의 다른 게임";
    canvas.text(caption, x(), y() + 0.6 * height,
                {.font = Font::Caption,
                 .halign = HAlign::Center,
                 .valign = VAlign::Middle,
                 .color = kBlack,
                 .alpha = alpha});
}

}  // namespace bs
