#pragma once
// Short notices the game shows for a few seconds over whatever scene is on: a save
// that could not be written, a link that could not be opened, a stage file that is
// missing. A notice takes no touch and pauses nothing, so play goes on under it,
// and it stays up across scene changes. Notices that come while one is up wait
// their turn; a text already up or waiting is not queued again.
#include <deque>
#include <set>
#include <string>
#include <string_view>

#include "platform/engine/canvas.h"
#include "state/fitted_text.h"

namespace bs {

class NoticeBoard {
public:
    // How long one notice stays up, fading in and out included.
    static constexpr int kShownTicks = 4 * 60;

    void show(std::string text);
    // Shows `text` unless a notice of `topic` was shown before in this run: a
    // player told once that saves fail need not be told at every save.
    void showOnce(std::string_view topic, std::string text);

    // The notice up now, "" when none.
    const std::string& current() const { return shown_; }
    bool showing() const { return !shown_.empty(); }
    // True once per notice, in the tick it comes up (the runner prints it then).
    bool takeNewlyShown();

    // Once per tick, after the scene is drawn: counts the notice down and draws it
    // over the scene, in 1280x720 screen units at the top of the screen.
    void tickAndDraw(Canvas& canvas);

private:
    void next();

    std::deque<std::string> waiting_;
    std::set<std::string, std::less<>> topics_;
    std::string shown_;
    FittedText fit_;
    bool fitted_ = false;
    bool fresh_ = false;
    int left_ = 0;
};

}  // namespace bs
