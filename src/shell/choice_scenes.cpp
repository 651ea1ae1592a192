/*
 * Runs two choices in a row on one button class, told apart by kind name. The first stores
 * gametype (1 bug, 2 normal) in the game state and opens "series"; the second reads it back to
 * pick a list, so it must be set by then.
 */
#include "shell/choice_scenes.h"

namespace bs {

void ChoiceButton::onCreate() {
    setSprite(kindName());
    const std::string& name = kindName();
    if ((name == "choose_bug" || name == "choose_series1") && !game().audio().isPlaying("title"))
        bugstage().music("title");
}

void ChoiceButton::onBack() {
    const std::string& name = kindName();
    if (name == "choose_bug") game().goTo("title");
    if (name == "choose_series1") game().goTo("mode");
}

void ChoiceButton::onPress(int) {
    GameState& s = state();
    const std::string& name = kindName();
    if (name == "choose_bug" || name == "choose_normal") {
        s.gametype = name == "choose_bug" ? 1 : 2;
        game().goTo("series");
        return;
    }
    game().goTo(listOfChoice(s.gametype, name == "choose_series2"));
}

// Any gametype but 1 counts as normal: 1 with the second series gives "list_nb", 2 gives
// "list_n2".
std::string listOfChoice(int gametype, bool secondSeries) {
    if (gametype == 1) return secondSeries ? "list_nb" : "list_b";
    return secondSeries ? "list_n2" : "list_n";
}

}  // namespace bs
