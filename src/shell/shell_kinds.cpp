// The kinds of the screens between stages.
#include "shell/shell_kinds.h"

#include "shell/choice_scenes.h"
#include "shell/dialog.h"
#include "shell/scroller.h"
#include "shell/settings_scene.h"
#include "shell/stage_lists.h"
#include "shell/startup.h"
#include "shell/store_links.h"

namespace bs {

// The first argument is the name an entity later reads back through kindName(), and classes
// registered more than once branch on it: TitleButton goes to "list_custom" for "start2" and to
// "mode" otherwise. Renaming a kind here therefore means changing those comparisons too.
void declareShellKinds(KindRegistry& k) {
    k.add<Init>("init");
    k.add<Logo>("logo", "", {.back = true});
    k.add<TapPrompt>("logo4");
    k.add<FlashWarning>("flash_warning");
    k.add<TitleKeeper>("global", "", {.back = true});
    k.add<TitleButton>("start", "button");
    k.add<TitleButton>("start2", "button");
    k.add<StageIntro>("go");
    k.add<Dialog>("pop");
    k.add<Dialog>("pop3");
    k.add<AnswerButton>("pop2");

    // Logo, TitleKeeper and StageList carry the back flag and override onBack. Of each pair here
    // the first alone carries it, which keeps a scene holding both from handling one back press
    // twice.
    k.add<ChoiceButton>("choose_bug", "button", {.back = true});
    k.add<ChoiceButton>("choose_normal", "button");
    k.add<ChoiceButton>("choose_series1", "button", {.back = true});
    k.add<ChoiceButton>("choose_series2", "button");

    const std::pair<const char*, int> lists[] = {{"bug_wait", MODE_BUG},
                                                 {"normal_wait", MODE_NORMAL},
                                                 {"bug2_wait", MODE_BUG2},
                                                 {"normal2_wait", MODE_NORMAL2}};
    // StageList needs its mode in the constructor, so each name gets its own factory. The factory
    // copies the mode because it runs after this loop has ended.
    for (auto [name, mode] : lists)
        k.declare(name, "", [m = mode] { return std::unique_ptr<Entity>(new StageList(m)); },
                  {.back = true});
    k.add<StageRow>("stage", "button");
    k.add<PlayButton>("play", "button");
    k.add<PageButton>("pageup");
    k.add<PageButton>("pagedown");
    k.add<Scroller>("set_scroll");

    k.add<SettingsButton>("toset");
    k.add<SettingsHeading>("set");
    k.add<VolumeSlider>("slider1", "", {.back = true});
    k.add<VolumeSlider>("slider2");
    k.add<FlashToggle>("flash_toggle");
    k.add<BackButton>("back");
    // One class serves all four names; StoreLink::open picks the page by name.
    for (const char* link : {"logo3", "logo5", "logo6", "logo7"}) k.add<StoreLink>(link);
}

}  // namespace bs
