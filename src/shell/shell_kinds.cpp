// The kinds of the screens between stages.
#include "shell/shell_kinds.h"

#include "shell/startup.h"

namespace bs {

void declareShellKinds(KindRegistry& k) {
    k.add<Init>("init");
    k.add<Logo>("logo", "", {.back = true});
    k.add<TapPrompt>("logo4");
    k.add<TitleKeeper>("global", "", {.back = true});
    k.add<TitleButton>("start", "button");
    k.add<TitleButton>("start2", "button");
    k.add<StageIntro>("go");
}

}  // namespace bs
