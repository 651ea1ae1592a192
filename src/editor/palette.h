#pragma once
// The editor's palette: a button for each of the 28 piece kinds and the eraser,
// the bug type chooser that the bug switch button opens, and the save button.
// Every button stands at a fixed point of a 640 x 360 frame stretched over the
// camera, so the palette keeps its place and size on the screen at any zoom.
#include <span>
#include <string_view>

#include "shell/shell_button.h"

namespace bs {

// Where a button sits in the 640 x 360 frame and how its icon is drawn.
struct PaletteEntry {
    std::string_view kind;
    std::string_view icon;  // the sprite it shows
    int tool = 0;           // the tool code it selects (0: opens the bug type chooser)
    double x = 0, y = 0;
    bool own = false;       // the button is its own icon: its image is its tap area
    double dx = 0, dy = 0;  // icon offset, in frame units
    double iconScale = 1;   // of the button's scale
    bool mirrored = false;  // the icon faces right
    double frameSpeed = 0;  // the icon's own animation, if it keeps one
};

// Every palette button, in the order the editor creates them.
const PaletteEntry* paletteEntry(std::string_view kind);
// The palette buttons in creation order (the save button comes before them).
std::span<const PaletteEntry> paletteEntries();

// Clears the selection: every palette button dimmed, no tool, and the bug type
// choices gone. The save button and the Back key do this as well.
void clearPaletteSelection(Scene& scene, GameState& s, bool disarm);
void removeBugTypeChoices(Scene& scene);

class PaletteButton : public ShellButton {
public:
    void onCreate() override;
    void onLateUpdate() override;
    void onDraw(Canvas& canvas) override;

protected:
    void onPress(int touch) override;
    // The point of the 640 x 360 frame this button stands at.
    virtual Vec framePlace() const;
    // Draws the icon and the frame as a palette button does.
    void drawButton(Canvas& canvas, int frameSprite);

    const PaletteEntry* entry_ = nullptr;
    int icon_ = -1;
};

// `custom_bug1`: selecting it opens the chooser instead of choosing a tool; it
// shows the map's current bug type.
class BugSwitchButton : public PaletteButton {
public:
    void onDraw(Canvas& canvas) override;

protected:
    void onPress(int touch) override;
};

// `custom_bug2`: one choice of the chooser, for bug type `num`. It answers even
// while a dialog is open.
class BugTypeChoice : public PaletteButton {
public:
    int num = 1;
    void onCreate() override;
    void onDraw(Canvas& canvas) override;

protected:
    void onPress(int touch) override;
    bool answersUnderDialog() const override { return true; }
    Vec framePlace() const override { return {24.0 + 40 * (num - 1), 74}; }
};

// `map_save`: asks whether to save, and saves the map on "예".
class SaveButton : public ShellButton {
public:
    void onCreate() override;
    void onLateUpdate() override;

protected:
    void onPress(int touch) override;
};

}  // namespace bs
