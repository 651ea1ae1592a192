#pragma once
// The settings scene: its heading `set` (which stores the volumes when the scene
// ends), the music and effect sliders, the back button, and the settings button
// `toset` that leads there from the title and the lists, and the row that softens
// the bugs' flashing.
#include "shell/shell_button.h"

namespace bs {

class SettingsButton : public ShellButton {
public:
    void onCreate() override;

protected:
    void onPress(int touch) override;
};

class SettingsHeading : public Actor {
public:
    void onCreate() override;
    void onDraw(Canvas& canvas) override;
    // Leaving by the back button or the Back key stores both volumes.
    void onSceneEnd() override;
};

// `slider1` sets the music volume (and holds the scene's Back key), `slider2` the
// effect volume, whose test sound repeats while it is dragged.
class VolumeSlider : public ShellButton {
public:
    int dragging = 0;
    int testSound = 0;  // handle of the effect slider's test sound

    void onCreate() override;
    void onUpdate() override;
    void onDraw(Canvas& canvas) override;
    void onBack() override;

    // The value a touch at scene x gives a slider standing at `sliderX`.
    static double valueAt(double sliderX, double touchX);

protected:
    void onPress(int touch) override;

private:
    bool music() const { return kindName() == "slider1"; }
    double& volume() const { return music() ? state().bgmv : state().sfxv; }
    int finger_ = 0;
};

// `flash_toggle`, the row "깜빡임 줄이기": a tap turns softened flashing on or off;
// it is stored with the volumes when the scene ends.
class FlashToggle : public ShellButton {
public:
    void onCreate() override;
    void onDraw(Canvas& canvas) override;

protected:
    void onPress(int touch) override;
};

class BackButton : public ShellButton {
public:
    void onCreate() override;

protected:
    void onPress(int touch) override;
};

}  // namespace bs
