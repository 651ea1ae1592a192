#pragma once
// The buttons that open store pages: `logo3` (rate this game) and `logo5` (the
// maker's page) on the settings scene, `logo6` (every game of the maker) and
// `logo7` (the maker's other game) with captions on the title. They answer a
// finger lifted inside them, grow a little while a finger is on them, and play no
// sound.
#include "shell/shell_button.h"

namespace bs {

class StoreLink : public ShellButton {
public:
    void onCreate() override;
    void onUpdate() override;
    void onDraw(Canvas& canvas) override;

protected:
    // The captioned links stay live while a dialog is open; the others wait.
    bool answersUnderDialog() const override { return captioned(); }

private:
    bool captioned() const { return kindName() == "logo6" || kindName() == "logo7"; }
    void open();
    int t_ = 0;
};

}  // namespace bs
