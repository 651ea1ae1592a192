#pragma once
// The mode choice (bug stages or normal stages) and the series choice (first or
// second series of that kind). The first button of each scene is its keeper: it
// keeps the title music going and answers the Back key.
#include "shell/shell_button.h"

namespace bs {

// `choose_bug`, `choose_normal`, `choose_series1`, `choose_series2`.
class ChoiceButton : public ShellButton {
public:
    void onCreate() override;
    void onBack() override;

protected:
    void onPress(int touch) override;
};

// The list scene a series button leads to for the stage kind chosen before.
std::string listOfChoice(int gametype, bool secondSeries);

}  // namespace bs
