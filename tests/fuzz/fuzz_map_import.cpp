// The map importer on any file: a file that holds no map is refused and writes
// nothing; any other becomes slot 1 of a fresh storage folder (its one slot, with
// no map yet), bounded as a slot file is, and exporting that slot and importing
// the export gives the same map in a second slot.
#include <stdlib.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "editor/map_reader.h"
#include "editor/map_sharing.h"
#include "fuzz_check.h"
#include "same_map.h"
#include "shell/progress_records.h"

namespace {

namespace fs = std::filesystem;

size_t entriesIn(const fs::path& folder) {
    size_t n = 0;
    for (auto it = fs::directory_iterator(folder); it != fs::directory_iterator(); ++it) ++n;
    return n;
}

// A folder of its own for each input, removed after it (the fuzzer ends without
// running destructors of statics); in memory where the system has such a folder,
// since every save waits for the disk.
class Scratch {
public:
    Scratch() {
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "bugstage-fuzz-import-XXXXXX").string();
        FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
        root_ = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const Scratch scratch;
    const fs::path storage = scratch.root() / "storage", in = scratch.root() / "shared.ini";
    fs::create_directories(storage);
    std::ofstream(in, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));

    bs::GameState state;
    const bs::ImportResult r = bs::importSharedMap(storage.string(), in.string(), state);
    if (r.fault != bs::ImportFault::None) {
        FUZZ_CHECK(r.fault == bs::ImportFault::NoMap);
        FUZZ_CHECK(entriesIn(storage) == 0);  // a refused file writes nothing
        return 0;
    }
    FUZZ_CHECK(r.slot == 1 && state.loadnum == 1);
    bs::GameState stored;
    bs::readSlotCount(storage.string(), stored);
    FUZZ_CHECK(stored.loadnum == 1);

    const bs::CustomMap map = bs::readCustomMap(storage.string(), 1);
    FUZZ_CHECK(std::isfinite(map.viewx) && std::isfinite(map.viewy));
    FUZZ_CHECK(std::isfinite(map.bugtypesave));
    FUZZ_CHECK(map.pieces.size() <= 2 * static_cast<size_t>(bs::kMapGridPoints) + 1);
    int heroes = 0;
    for (const bs::MapPiece& p : map.pieces) {
        FUZZ_CHECK(p.kind >= 0 && p.kind < static_cast<int>(bs::kMapPieceKinds.size()));
        FUZZ_CHECK(std::isfinite(p.x) && std::isfinite(p.y));
        heroes += bs::kMapPieceKinds[p.kind].countKey == "nnum";
    }
    FUZZ_CHECK(heroes <= 1);
    // The slot holds what the importer read from the file.
    bs::CustomMap read;
    FUZZ_CHECK(bs::readSharedMap(in.string(), &read) == bs::ImportFault::None);
    FUZZ_CHECK(sameMap(read, map));

    // Shared on: exported and imported again, into a new slot 2.
    const std::string out = bs::exportSharedMap(storage.string(), 1, map);
    FUZZ_CHECK(!out.empty());
    const bs::ImportResult again = bs::importSharedMap(storage.string(), out, state);
    FUZZ_CHECK(again.fault == bs::ImportFault::None && again.slot == 2 && state.loadnum == 2);
    FUZZ_CHECK(sameMap(map, bs::readCustomMap(storage.string(), 2)));
    return 0;
}
