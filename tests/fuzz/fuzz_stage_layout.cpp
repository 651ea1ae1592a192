// The stage-layout reader on any bytes, over the game's own kinds and default
// legend: it builds a layout or refuses with one line, and a layout it builds has
// a finite size and pieces of kinds the game can make.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/stage_layout.h"
#include "fuzz_check.h"
#include "platform/text/text_file.h"
#include "shell/kind_catalogue.h"

namespace {

struct World {
    bs::KindRegistry kinds;
    bs::Legend defaults;
    World() {
        bs::declareAllKinds(kinds);
        std::string text, error;
        const std::string path =
            std::string(BUGSTAGE_SOURCE_DIR) + "/content/stages/default.legend";
        FUZZ_CHECK(bs::text::readWholeFile(path, &text, &error));
        FUZZ_CHECK(bs::parseLegend(text, "default.legend", kinds, &defaults, &error));
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const World world;
    const std::string data(reinterpret_cast<const char*>(bytes), size);
    std::string error;

    bs::Legend legend;
    if (!bs::parseLegend(data, "fuzz", world.kinds, &legend, &error))
        FUZZ_CHECK(!error.empty() && error.find('\n') == std::string::npos);

    bs::StageLayout layout;
    error.clear();
    if (!bs::parseStageLayout(data, "fuzz", world.defaults, world.kinds, &layout, &error)) {
        FUZZ_CHECK(!error.empty() && error.find('\n') == std::string::npos);
        return 0;
    }
    FUZZ_CHECK(std::isfinite(layout.width) && std::isfinite(layout.height));
    FUZZ_CHECK(layout.width > 0 && layout.height > 0);
    FUZZ_CHECK(std::isfinite(layout.heroX) && std::isfinite(layout.heroY));
    for (const bs::LayoutPiece& p : layout.pieces) {
        FUZZ_CHECK(std::isfinite(p.x) && std::isfinite(p.y));
        const bs::KindId id = world.kinds.id(p.kind);
        FUZZ_CHECK(id != bs::kNoKind && world.kinds.info(id).make);
    }
    return 0;
}
