#pragma once
// From launch to the title: the start-up entity, the logo scene with its tap
// prompt, and the title scene's keeper with its two buttons.
#include "shell/shell_button.h"

namespace bs {

class Init : public Actor {
public:
    void onCreate() override;
};

class Logo : public Actor {
public:
    void onCreate() override;
    void onUpdate() override;
    void onBack() override { game().quit(); }

private:
    int t_ = 0;
};

// The tap prompt: fades in after a second, then pulses; a touch anywhere on the
// screen then goes to the title.
class TapPrompt : public Actor {
public:
    void onCreate() override;
    void onEarlyUpdate() override;
    void onUpdate() override;

private:
    int t_ = 0;
    int cycle_ = 0;
};

// `flash_warning`: until the player has seen it once, a short word under the tap
// prompt that the bug stages flash and that the settings can soften it. Seen means
// the logo was tapped through while it stood there; a key in "option.ini" keeps it.
class FlashWarning : public Actor {
public:
    void onCreate() override;
    void onDraw(Canvas& canvas) override;
    void onSceneEnd() override;
};

class TitleKeeper : public Actor {
public:
    void onCreate() override;
    void onBack() override;
};

// A title button: `start` leads to the mode choice, `start2` to the custom map list.
class TitleButton : public ShellButton {
public:
    void onCreate() override;

protected:
    void onPress(int touch) override;
};

// The stage intro's keeper: shows "Stage " and the number for 60 ticks, then
// enters the stage scene of the current mode.
class StageIntro : public Actor {
public:
    void onCreate() override;
    void onTimer(int timer) override;
    void onDraw(Canvas& canvas) override;
};

// The stage scene a mode plays for `stage` (or the custom play scene).
std::string stageSceneOf(const GameState& s);

}  // namespace bs
