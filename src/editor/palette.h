#pragma once
// The editor's palette: a button for each row of the table of pieces (every kind
// of piece and the eraser), the bug type chooser that the bug switch button opens,
// and the save button. Every button stands at a fixed point of a 640 x 360 frame
// stretched over the camera, so the palette keeps its place and size on the screen
// at any zoom.
#include "editor/editor_pieces.h"
#include "shell/shell_button.h"

namespace bs {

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

    const ButtonLook* look_ = nullptr;
    int tool_ = 0;  // what it chooses to paint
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
