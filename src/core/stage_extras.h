#pragma once
// Kinds only a stage in play uses: the fallen hero's body, clouds, the puff; and
// the outlined text that banners and the stage intro draw.
#include <string_view>

#include "state/actor.h"

namespace bs {

// The body of a hero that lost its last heart: it falls, floats in liquids and
// never moves sideways.
class HeroBody : public Actor {
public:
    double vsp = 0;
    void onUpdate() override;
    void onLateUpdate() override;
};

class Cloud : public Actor {
public:
    double spd = 0;
    void onCreate() override;
    void onUpdate() override;
};

// A spinning, fading burst where something dies or breaks. A creator may set
// `size` right after making it; the next update applies it.
class Effect : public Actor {
public:
    double size = 1;
    void onCreate() override;
    void onUpdate() override;

private:
    void applyScale();
    int mirror_ = 1;
    int t_ = 0;
};

// Draws `text` over n copies of itself in `outline`, at distance r round (x, y),
// then once in the style's own colour.
void drawOutlinedText(Canvas& canvas, std::string_view text, double x, double y,
                      const TextStyle& style, double r, Color outline, int n);

}  // namespace bs
