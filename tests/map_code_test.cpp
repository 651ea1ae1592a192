// A map as a code: copied out as one line and pasted back it is the same map, slot
// file for slot file; a damaged or foreign line is refused and changes nothing.
#include <gtest/gtest.h>

#include <string>

#include "editor/map_code.h"
#include "editor/map_reader.h"
#include "editor/map_writer.h"
#include "platform/storage/ini_file.h"
#include "platform/text/text_file.h"
#include "support/temp_dir.h"

namespace bs::testing {
namespace {

// The showcase map: most kinds of piece, fractional and large coordinates.
CustomMap showcase() {
    const IniFile file = IniFile::open(BUGSTAGE_SOURCE_DIR "/docs", "showcase.map");
    CustomMap map = readCustomMap(file, "save1");
    map.viewx = 1234.5;
    map.bugtypesave = 7;
    return map;
}

std::string slotFileOf(const CustomMap& map) {
    const TempDir storage("code");
    EXPECT_TRUE(storeCustomMap(storage.path(), 2, map));
    std::string bytes;
    EXPECT_TRUE(text::readWholeFile(storage.file("save2"), &bytes, nullptr));
    return bytes;
}

TEST(MapCode, PastedBackItIsTheSameSlotFile) {
    const CustomMap map = showcase();
    ASSERT_GT(map.pieces.size(), 20u);
    const std::string code = mapCode(map);
    EXPECT_TRUE(code.starts_with(kMapCodePrefix));
    EXPECT_EQ(code.find_first_of(" \t\r\n"), std::string::npos) << "one line, no spaces";
    CustomMap pasted;
    ASSERT_EQ(readMapCode(code, &pasted), MapCodeFault::None);
    EXPECT_EQ(slotFileOf(pasted), slotFileOf(map));
    // A chat that wraps the line and pads it still gives the same map.
    std::string wrapped = "  \n";
    for (size_t i = 0; i < code.size(); i += 40) wrapped += code.substr(i, 40) + "\r\n ";
    CustomMap unwrapped;
    ASSERT_EQ(readMapCode(wrapped, &unwrapped), MapCodeFault::None);
    EXPECT_EQ(slotFileOf(unwrapped), slotFileOf(map));
    // An empty map has a code too.
    CustomMap empty;
    ASSERT_EQ(readMapCode(mapCode(CustomMap{}), &empty), MapCodeFault::None);
    EXPECT_TRUE(empty.pieces.empty());
}

TEST(MapCode, ADamagedOrForeignLineIsRefusedAndChangesNothing) {
    const std::string code = mapCode(showcase());
    const size_t body = kMapCodePrefix.size();
    auto changedAt = [&](size_t at) {
        std::string c = code;
        c[at] = c[at] == 'A' ? 'B' : 'A';
        return c;
    };
    // A sound code whose text, "[other]\nx=1\n", holds no map key.
    const std::string sound = "BUGSTAGE-MAP-1:eNqLzi_JSC2K5aqwNeQCABzuA9U.BQ5SCE";
    struct Case {
        const char* name;
        std::string text;
        MapCodeFault fault;
    };
    const Case cases[] = {
        {"empty", "", MapCodeFault::NotACode},
        {"other text", "hello, this is my map!", MapCodeFault::NotACode},
        {"a shared map file's text", "[map]\nviewx=0\n", MapCodeFault::NotACode},
        {"another version", "BUGSTAGE-MAP-2:" + code.substr(body), MapCodeFault::NotACode},
        {"the prefix alone", std::string(kMapCodePrefix), MapCodeFault::Damaged},
        {"cut short by a letter", code.substr(0, code.size() - 1), MapCodeFault::Damaged},
        {"cut in the middle", code.substr(0, code.size() / 2), MapCodeFault::Damaged},
        {"the check lost", code.substr(0, code.rfind('.')), MapCodeFault::Damaged},
        {"a letter changed early", changedAt(body + 3), MapCodeFault::Damaged},
        {"a letter changed late", changedAt(code.rfind('.') - 2), MapCodeFault::Damaged},
        {"the check changed", changedAt(code.size() - 1), MapCodeFault::Damaged},
        {"a letter out of the alphabet", code.substr(0, body + 5) + "+" + code.substr(body + 6),
         MapCodeFault::Damaged},
        {"a letter added", code.substr(0, body + 5) + "Q" + code.substr(body + 5),
         MapCodeFault::Damaged},
        {"twice over", code + code, MapCodeFault::Damaged},
        {"a sound code of a text with no map", sound, MapCodeFault::NoMap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CustomMap map;
        map.viewx = 99;
        map.pieces.push_back({3, 48, 80});
        EXPECT_EQ(readMapCode(c.text, &map), c.fault);
        EXPECT_EQ(map.viewx, 99);
        EXPECT_EQ(map.pieces.size(), 1u);
    }
}

}  // namespace
}  // namespace bs::testing
