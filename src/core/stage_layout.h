#pragma once
// Stage layouts: the text files in content/stages/ that say what each stage scene
// holds (docs/stages.md describes the format). A layout is read whole and checked
// before anything is created, so a faulty file never leaves a half-built stage.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/kinds.h"
#include "state/bugstage_game.h"

namespace bs {

// A character of the grid and the kinds made in each of its cells, in order.
struct LegendEntry {
    char symbol = 0;
    std::vector<std::string> kinds;
    int line = 0;  // where it was given
};
// In the order that sets the order of creation.
using Legend = std::vector<LegendEntry>;

// The word a legend or a free placement uses for the hero of the current mode.
inline constexpr std::string_view kHeroWord = "hero";

struct LayoutPiece {
    std::string kind;
    double x = 0, y = 0;
};

struct StageLayout {
    double width = 0, height = 0;
    // Every piece but the hero, in the order of creation.
    std::vector<LayoutPiece> pieces;
    double heroX = 0, heroY = 0;
};

// The centre of a grid cell: pieces on the grid stand there.
inline double cellCentre(int index) {
    return 32.0 * index + 16;
}

// Reads legend lines (the shared default legend file). `file` names the text in
// errors. False with one line "file:line: what" in `error` on the first fault.
bool parseLegend(std::string_view text, const std::string& file, const KindRegistry& kinds,
                 Legend* legend, std::string* error);

// Reads a stage layout over the default legend.
bool parseStageLayout(std::string_view text, const std::string& file, const Legend& defaults,
                      const KindRegistry& kinds, StageLayout* layout, std::string* error);

// Reads content/stages/<name>.stage under `contentDir` with the default legend
// content/stages/default.legend.
bool loadStageLayout(const std::string& contentDir, const std::string& name,
                     const KindRegistry& kinds, StageLayout* layout, std::string* error);

// Reads the stage layout file at `path` (a layout of one's own, outside the game's
// content) over the default legend under `contentDir`.
bool loadStageLayoutFile(const std::string& contentDir, const std::string& path,
                         const KindRegistry& kinds, StageLayout* layout, std::string* error);

// Builds a stage scene from a layout as buildStage() does.
void buildStageFrom(BugstageGame& g, const StageLayout& layout, Scene& scene);

// Builds stage scene `name` from its layout: the scene's size, the camera (480x270
// at the top left) before anything else, the pieces, the hero (`hero3` in the
// first bug series, else `hero2`) and last the stage controller `sys`, so that the
// checkpoints are there before the hero and the bug switch and bug blocks are
// there before the controller.
bool buildStage(BugstageGame& g, const std::string& name, Scene& scene, std::string* error);

}  // namespace bs
