// The custom map list shows each saved map's own small picture, read from its slot
// file when its row first comes on screen and kept; rows never seen read nothing.
#include <cmath>
#include <cstdio>
#include <fstream>

#include "editor/custom_list.h"
#include "support/game_fixture.h"

namespace bs::testing {
namespace {

class MapPictures : public GameFixture {
protected:
    void put(const std::string& name, const std::string& text) {
        std::ofstream(storage.path() + "/" + name) << text;
    }
    CustomMapRow& row(int slot) {
        for (Entity* e : scene().all("custom_stage"))
            if (as<CustomMapRow>(*e).load == slot) return as<CustomMapRow>(*e);
        throw std::runtime_error("no row");
    }
};

TEST_F(MapPictures, EachRowShowsItsOwnMapOnceOnScreenAndKeepsIt) {
    // Slot 1 never saved; slot 2 a floor with the hero on it; slot 3 only water.
    put("save1", "[save1]\nglobal.loadnum=999\n");
    put("save2",
        "[save2]\nanum=3\nax0=16\nay0=688\nax1=48\nay1=688\nax2=80\nay2=688\n"
        "nnum=1\nnx0=48\nny0=656\n");
    put("save3", "[save3]\ncnum=1\ncx0=16\ncy0=688\n");
    ASSERT_TRUE(app.start("list_custom"));
    tick();
    tick();
    // The first two rows are on the screen; the third and the 996 after it wait.
    EXPECT_TRUE(row(1).pictured());
    EXPECT_TRUE(row(2).pictured());
    EXPECT_FALSE(row(3).pictured());
    EXPECT_FALSE(row(999).pictured());
    EXPECT_TRUE(row(1).picture().patches.empty());  // the art's own picture stays
    // The floor of three cells is one patch, the hero one more; the water of slot 3
    // is not read yet.
    const double cell = 96 / 9.0;  // a small map fills nine rows
    int floors = 0;
    for (const MapPicture::Patch& p : row(2).picture().patches)
        floors += std::abs(p.x1 - p.x0 - 3 * cell) < 1e-9;
    EXPECT_EQ(floors, 1);
    EXPECT_EQ(row(2).picture().patches.size(), 2u);
    const auto drawn = canvas.rects.size();
    EXPECT_GE(drawn, 2u + 2u);  // the skies of two pictures and slot 2's patches

    // Scrolled down, the third row's map is read; the second stays as it was read,
    // even once its file is gone.
    std::remove((storage.path() + "/save2").c_str());
    scene().camera.top = 400;
    tick();
    EXPECT_TRUE(row(3).pictured());
    EXPECT_EQ(row(3).picture().patches.size(), 1u);
    EXPECT_FALSE(row(999).pictured());
    EXPECT_EQ(row(2).picture().patches.size(), 2u);
}

}  // namespace
}  // namespace bs::testing
