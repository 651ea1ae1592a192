#pragma once
// The yes/no dialog `pop`, the notice `pop3` and their answer buttons `pop2`.
// Dialogs are opened through the game's dialog host (state/dialog_host.h), laid out
// on the 1280x720 screen over whatever the camera shows, and drawn above everything.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "state/actor.h"
#include "state/fitted_text.h"

namespace bs {

// The text of a dialog code, or of a notice code.
std::string dialogText(int code, bool notice, int load);

// An answer button. It counts the frames it was drawn: a press counts only once
// it has been seen for more than five, so the tap that opened the dialog, and any
// tap in its first frames, cannot answer it.
class AnswerButton : public Actor {
public:
    std::string label;
    int drawn = 0;

    void onCreate() override;
    void onDraw(Canvas& canvas) override;
    bool takesPresses() const { return drawn > 5; }
};

class Dialog : public Actor {
public:
    void onCreate() override;
    void onLateUpdate() override;
    void onDraw(Canvas& canvas) override;

private:
    bool notice() const;
    void layOut();
    void answer(const std::string& label);
    void yes();
    // Whether stage `stage` of the current mode can be played; when it cannot, the
    // dialog closes and the player is told, and the list stays.
    bool stageChosenReadable(int stage);

    std::vector<EntityRef> buttons_;
    bool fitted_ = false;
    FittedText text_;
};

}  // namespace bs
