// The sprite catalogue: its text sources, the faults they are checked for, and the
// game's own catalogue as the rules of the game need it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/art/catalogue_loader.h"
#include "platform/engine/sprite_catalogue.h"
#include "support/temp_dir.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t kRed = 0xff0000ff, kBlue = 0x0000ff80, kClear = 0;

// A sprite folder of its own in the temporary directory, with a two-colour palette.
class SourceFolder {
public:
    explicit SourceFolder(const std::string& name) : dir_("sprites-" + name) {
        write("palette.txt", "# test colours\nr ff0000 red\nb 0000ff80 blue\n");
    }
    void write(const std::string& file, const std::string& text) {
        std::ofstream(dir_.file(file), std::ios::binary) << text;
    }
    std::string path() const { return dir_.path(); }
    std::string file(const std::string& f) const { return dir_.file(f); }

private:
    bs::testing::TempDir dir_;
};

uint32_t pixel(const SpriteCatalogue& cat, const Sprite& s, int frame, int x, int y) {
    const Image img = cat.image(s.number, frame);
    return img.pixels.at(static_cast<size_t>(y) * img.width + x);
}

// A frame kept as drawn is made into pixels on request, each drawn pixel a scale x
// scale square; a sprite given its pixels (as tests make them) gives those back.
TEST(SpriteCatalogueImages, MadeFromTheFramesAsDrawn) {
    SpriteCatalogue cat;
    cat.setPalette({kRed, kBlue});
    Sprite drawn;
    drawn.name = "drawn";
    drawn.width = 4;
    drawn.height = 2;
    for (std::vector<int16_t> keys : {std::vector<int16_t>{0, -1}, {1, 5}})
        drawn.drawn.push_back({.width = 2, .height = 1, .scale = 2, .keys = keys});
    drawn.frames.resize(2, Image{.width = 4, .height = 2, .pixels = {}});
    const int d = cat.add(drawn);
    Sprite one;
    one.name = "given";
    one.width = one.height = 1;
    one.frames = {Image{.width = 1, .height = 1, .pixels = {kBlue}}};
    const int given = cat.add(one);
    struct Case {
        int number, frame;
        std::vector<uint32_t> pixels;
    };
    const Case cases[] = {
        {d, 0, {kRed, kRed, kClear, kClear, kRed, kRed, kClear, kClear}},
        // Frames wrap round; a key the palette lacks is clear.
        {d, -1, {kBlue, kBlue, kClear, kClear, kBlue, kBlue, kClear, kClear}},
        {d, 3, {kBlue, kBlue, kClear, kClear, kBlue, kBlue, kClear, kClear}},
        {given, 0, {kBlue}},
        {given + 1, 0, {}},
    };
    for (const Case& c : cases) {
        const Image img = cat.image(c.number, c.frame);
        EXPECT_EQ(img.pixels, c.pixels) << c.number << " frame " << c.frame;
        if (!c.pixels.empty()) {
            EXPECT_EQ(static_cast<std::size_t>(img.width * img.height), c.pixels.size());
        }
    }
}

TEST(SpriteSources, GridsScaleOriginAndBox) {
    SourceFolder f("grid");
    f.write("order.txt", "dot\ntall\n");
    f.write("a.spr",
            "# a comment\n"
            "sprite dot\n"
            "size 2 2\n"
            "scale 3\n"
            "grid\n"
            "r.\n"
            "_b\n"
            "end\n"
            "sprite tall\n"
            "size 4 8\n"
            "origin 2 8\n"
            "box -1 -6 1 0\n"
            "frame\n"
            "fill 0 0 4 8 r\n"
            "frame\n"
            "fill 0 0 4 8 b\n");
    SpriteCatalogue cat;
    std::string error;
    ASSERT_TRUE(bs::loadSpriteCatalogue(f.path(), &cat, &error)) << error;
    ASSERT_EQ(cat.size(), 2);

    const Sprite* dot = cat.find("dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->number, 0);
    EXPECT_EQ(dot->width, 6);
    EXPECT_EQ(dot->height, 6);
    EXPECT_EQ(dot->originX, 3);  // the centre when none is given
    EXPECT_EQ(dot->originY, 3);
    EXPECT_EQ(dot->box.left, -3);  // the whole image when no box is given
    EXPECT_EQ(dot->box.bottom, 3);
    EXPECT_EQ(pixel(cat, *dot, 0, 0, 0), kRed);
    EXPECT_EQ(pixel(cat, *dot, 0, 2, 2), kRed);  // a drawn pixel is 3 x 3
    EXPECT_EQ(pixel(cat, *dot, 0, 3, 0), kClear);
    EXPECT_EQ(pixel(cat, *dot, 0, 5, 5), kBlue);

    const Sprite* tall = cat.find("tall");
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(cat.numberOf("tall"), 1);
    EXPECT_EQ(tall->originY, 8);
    EXPECT_EQ(tall->box.top, -6);
    ASSERT_EQ(tall->frames.size(), 2u);
    EXPECT_EQ(pixel(cat, *tall, 1, 3, 7), kBlue);
    EXPECT_EQ(cat.numberOf("nothing"), -1);
    EXPECT_EQ(cat.find("nothing"), nullptr);
}

TEST(SpriteSources, StampCopyAndPasses) {
    SourceFolder f("stamp");
    // The stamped sprite comes later in the files and in the order: drawing follows
    // what a sprite borrows, not the file order.
    f.write("order.txt", "badge\nmark\n");
    f.write("a.spr",
            "sprite badge\n"
            "size 4 3\n"
            "stamp mark 0 1 1\n"
            "outline b\n"
            "frame\n"
            "copy 0\n"
            "flip\n");
    f.write("b.spr",
            "sprite mark\n"
            "size 1 1\n"
            "fill 0 0 1 1 r\n");
    SpriteCatalogue cat;
    std::string error;
    ASSERT_TRUE(bs::loadSpriteCatalogue(f.path(), &cat, &error)) << error;
    const Sprite& badge = *cat.find("badge");
    EXPECT_EQ(pixel(cat, badge, 0, 1, 1), kRed);
    EXPECT_EQ(pixel(cat, badge, 0, 0, 1), kBlue);  // outlined on four sides
    EXPECT_EQ(pixel(cat, badge, 0, 1, 0), kBlue);
    EXPECT_EQ(pixel(cat, badge, 0, 0, 0), kClear);  // not on the diagonals
    EXPECT_EQ(pixel(cat, badge, 1, 2, 1), kRed);    // the copy, mirrored
    EXPECT_EQ(pixel(cat, badge, 1, 3, 1), kBlue);
}

TEST(SpriteSources, FaultsNameTheFileAndLine) {
    struct Case {
        const char* what;
        const char* order;
        const char* source;
        const char* where;  // expected start of the error, after the folder
        const char* says;   // expected part of the error
    };
    const Case cases[] = {
        {"unknown colour", "s\n", "sprite s\nsize 2 2\nfill 0 0 1 1 z\n", "a.spr:3", "'z'"},
        {"grid too wide", "s\n", "sprite s\nsize 2 2\ngrid\nrrr\nend\n", "a.spr:3", "leaves"},
        {"grid not closed", "s\n", "sprite s\nsize 2 2\ngrid\nrr\n", "a.spr:3", "end"},
        {"unknown command", "s\n", "sprite s\nsize 2 2\nsplat 1\n", "a.spr:3", "splat"},
        {"bad number", "s\n", "sprite s\nsize 2 2\nfill 0 x 1 1 r\n", "a.spr:3", "x"},
        {"no size", "s\n", "sprite s\nfill 0 0 1 1 r\n", "a.spr:1", "size"},
        {"open quote", "s\n", "sprite s\nsize 2 2\ntext 0 0 8 r left \"ab\n", "a.spr:3", "quote"},
        {"missing glyph", "s\n", "sprite s\nsize 9 9\ntext 0 0 8 r left \"a\"\n", "a.spr:3",
         "glyph"},
        {"listed only", "s\nt\n", "sprite s\nsize 1 1\n", "order.txt", "t is listed"},
        {"listed from a file that is gone", "from a.spr\ns\nfrom gone.spr\nt\n",
         "sprite s\nsize 1 1\n", "gone.spr", "no such sprite file (order.txt lists t"},
        {"listed from a file that draws it not", "from a.spr\ns\nt\n", "sprite s\nsize 1 1\n",
         "order.txt", "t is listed"},
        {"a file line without a sprite file", "from\ns\n", "sprite s\nsize 1 1\n", "order.txt:1",
         "from NAME.spr"},
        {"drawn only", "s\n", "sprite s\nsize 1 1\nsprite t\nsize 1 1\n", "a.spr:3", "order"},
        {"drawn twice", "s\n", "sprite s\nsize 1 1\nsprite s\nsize 1 1\n", "a.spr:3", "twice"},
        {"listed twice", "s\ns\n", "sprite s\nsize 1 1\n", "order.txt:2", "twice"},
        {"stamp circle", "s\nt\n",
         "sprite s\nsize 1 1\nstamp t 0 0 0\nsprite t\nsize 1 1\nstamp s 0 0 0\n",
         "a.spr:", "circle"},
        {"stamp frame", "s\nt\n", "sprite s\nsize 1 1\nstamp t 3 0 0\nsprite t\nsize 1 1\n",
         "a.spr:3", "frame 3"},
        {"copy ahead", "s\n", "sprite s\nsize 1 1\ncopy 0\n", "a.spr:3", "copy"},
    };
    for (const Case& c : cases) {
        SourceFolder f("fault");
        f.write("order.txt", c.order);
        f.write("a.spr", c.source);
        SpriteCatalogue cat;
        std::string error;
        EXPECT_FALSE(bs::loadSpriteCatalogue(f.path(), &cat, &error)) << c.what;
        EXPECT_EQ(error.rfind(f.file(c.where), 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(cat.size(), 0) << c.what;
    }
}

TEST(SpriteSources, MissingFolderOrPalette) {
    SpriteCatalogue cat;
    std::string error;
    EXPECT_FALSE(bs::loadSpriteCatalogue("/nonexistent/bugstage", &cat, &error));
    EXPECT_NE(error.find("palette.txt"), std::string::npos) << error;

    SourceFolder f("palette");
    f.write("palette.txt", "r ff00 short\n");
    EXPECT_FALSE(bs::loadSpriteCatalogue(f.path(), &cat, &error));
    EXPECT_EQ(error.rfind(f.file("palette.txt:1"), 0), 0u) << error;
}

TEST(SpriteSources, TextUsesBakedGlyphs) {
    SourceFolder f("text");
    f.write("glyphs.txt", "glyph 3 I\n#\n#\n#\nend\nglyph 3 가\n##\n.#\n.#\nend\n");
    f.write("order.txt", "label\n");
    f.write("a.spr", "sprite label\nsize 5 3\ntext 2 0 3 r center \"I가\"\n");
    SpriteCatalogue cat;
    std::string error;
    ASSERT_TRUE(bs::loadSpriteCatalogue(f.path(), &cat, &error)) << error;
    const Sprite& s = *cat.find("label");
    // Three pixels wide in all, centred on x = 2: from x = 1 to 3.
    EXPECT_EQ(pixel(cat, s, 0, 0, 0), kClear);
    EXPECT_EQ(pixel(cat, s, 0, 1, 2), kRed);
    EXPECT_EQ(pixel(cat, s, 0, 2, 0), kRed);
    EXPECT_EQ(pixel(cat, s, 0, 2, 1), kClear);
    EXPECT_EQ(pixel(cat, s, 0, 3, 2), kRed);
}

TEST(SpriteSources, AddedSpritesAreNumberedInOrder) {
    SpriteCatalogue cat;
    Sprite a;
    a.name = "a";
    Sprite b;
    b.name = "b";
    EXPECT_EQ(cat.add(a), 0);
    EXPECT_EQ(cat.add(b), 1);
    EXPECT_EQ(cat.at(1).number, 1);
    EXPECT_EQ(cat.numberOf("b"), 1);
}

// ---- the game's own catalogue, as the build copies it ---------------------------

class GameCatalogue : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        loaded_ = bs::loadSpriteCatalogue(BUGSTAGE_CONTENT_DIR "/sprites", &catalogue_, &error_);
    }
    void SetUp() override { ASSERT_TRUE(loaded_) << error_; }
    const Sprite& get(const std::string& name) {
        const Sprite* s = catalogue_.find(name);
        if (!s) ADD_FAILURE() << "no sprite " << name;
        static const Sprite none;
        return s ? *s : none;
    }

    static SpriteCatalogue catalogue_;
    static bool loaded_;
    static std::string error_;
};

SpriteCatalogue GameCatalogue::catalogue_;
bool GameCatalogue::loaded_ = false;
std::string GameCatalogue::error_;

// Blocks and characters: the random sprite swaps put any of them on any piece.
const char* const kCellSprites[] = {
    "dirt",        "dirt2",    "brick",        "broken",    "grass",      "grass2",    "grass3",
    "grass4",      "grass5",   "grass6",       "grass7",    "stone",      "ladder",    "water",
    "lava",        "gasi",     "gasi3",        "save",      "save2",      "flag",      "bug",
    "bug_pressed", "bugblock", "effect",       "hero",      "hero_legs",  "hero_dead", "mob1",
    "mob2",        "mob3",     "mob4",         "mob5",      "mob6",       "mob7",      "mob7_2",
    "mob8",        "mob9",     "makebig",      "makesmall", "makenormal", "makevi",    "makeinvi",
    "bevi",        "fakemob",  "hero_restore", "legs_trap"};

TEST_F(GameCatalogue, HasEverySpriteThePlayNeeds) {
    const char* const names[] = {
        // stage pieces and characters
        "hero", "hero_dead", "hero_legs", "mob1", "mob2", "mob3", "mob4", "mob5", "mob6", "mob7",
        "mob7_2", "mob8", "mob9", "dirt", "dirt2", "brick", "broken", "grass", "grass2", "grass3",
        "grass4", "grass5", "grass6", "grass7", "stone", "ladder", "water", "lava", "moveLR",
        "moveUD", "gasi", "gasi3", "gasi4", "heart", "fruit1", "fruit2", "fruit3", "fruit4", "save",
        "save2", "flag", "bug", "bug_pressed", "bugblock", "fire", "effect", "cloud", "image4",
        "makebig", "makesmall", "makenormal", "makevi", "makeinvi", "bevi", "fakemob",
        "hero_restore", "legs_trap", "layer_back", "layer_middle", "layer_front", "joystick",
        "joystick2", "jumpbutton",
        // the menus
        "logo", "logo4", "title", "start", "start2", "choose_bug", "choose_normal",
        "choose_series1", "choose_series2", "stage", "play", "pageup", "pagedown", "toset", "set",
        "slider1", "slider2", "back", "pop", "pop2", "box1", "box2", "box3", "map_save", "eraser",
        "custom_new", "custom_stage", "custom_go_make", "custom_play", "logo3", "logo5", "logo6",
        "logo7"};
    for (const char* name : names) EXPECT_NE(catalogue_.find(name), nullptr) << name;
}

TEST_F(GameCatalogue, BlocksAndCharactersAreCellsWithCentredOrigins) {
    for (const char* name : kCellSprites) {
        const Sprite& s = get(name);
        EXPECT_EQ(s.width, 32) << name;
        EXPECT_EQ(s.height, 32) << name;
        EXPECT_EQ(s.originX, 16) << name;
        EXPECT_EQ(s.originY, 16) << name;
        EXPECT_FALSE(s.box.empty()) << name;
        EXPECT_GE(s.box.left, -16) << name;
        EXPECT_LE(s.box.right, 16) << name;
        EXPECT_GE(s.box.top, -16) << name;
        EXPECT_LE(s.box.bottom, 16) << name;
    }
    // Ground and liquids fill their cell, so that neighbours meet without a seam.
    for (const char* name :
         {"dirt", "dirt2", "brick", "broken", "stone", "water", "lava", "bugblock", "ladder"}) {
        const Box& b = get(name).box;
        EXPECT_EQ(b.left, -16) << name;
        EXPECT_EQ(b.top, -16) << name;
        EXPECT_EQ(b.right, 16) << name;
        EXPECT_EQ(b.bottom, 16) << name;
    }
}

TEST_F(GameCatalogue, MirroredPiecesTurnAboutTheirMiddle) {
    // A random mirror flips the box about the origin; off the middle, a block would
    // land in the next cell.
    for (const char* name : {"dirt", "dirt2", "broken", "grass", "grass7", "stone", "lava",
                             "moveLR", "moveUD", "gasi", "gasi4", "legs_trap", "image4"}) {
        const Sprite& s = get(name);
        EXPECT_EQ(s.originX * 2, s.width) << name;
        EXPECT_EQ(s.box.left, -s.box.right) << name;
    }
    const Sprite& stone = get("stone");  // mirrored up and down too
    EXPECT_EQ(stone.originY * 2, stone.height);
    EXPECT_EQ(stone.box.top, -stone.box.bottom);
}

TEST_F(GameCatalogue, HeroFitsGapsAndStandsOnTheFloor) {
    const Sprite& hero = get("hero");
    EXPECT_GE(hero.box.width(), 20);
    EXPECT_LE(hero.box.width(), 24);
    EXPECT_GE(hero.box.height(), 28);
    EXPECT_LE(hero.box.height(), 30);
    EXPECT_EQ(hero.box.bottom, 16);
    EXPECT_EQ(hero.box.left, -hero.box.right);
    // Standing, airborne and a run of at least four; the legs the trap leaves behind
    // run with the same frames.
    EXPECT_GE(hero.frames.size(), 6u);
    EXPECT_EQ(get("hero_legs").frames.size(), hero.frames.size());
    EXPECT_EQ(get("hero_legs").box.bottom, hero.box.bottom);
    // Walkers stand on the floor of their cell too; the turtle sinks 2 pixels as it
    // hides, and its shell is drawn and boxed 2 pixels higher to rest on that floor.
    for (const char* name : {"mob1", "mob2", "mob3", "mob4", "mob7", "mob8"})
        EXPECT_EQ(get(name).box.bottom, 16) << name;
    EXPECT_EQ(get("mob7_2").box.bottom, 14);
}

TEST_F(GameCatalogue, AnimatedSpritesHaveTheirFrames) {
    EXPECT_EQ(get("lava").frames.size(), 4u);
    EXPECT_GE(get("water").frames.size(), 2u);
    for (const char* name : {"mob5", "mob6", "mob8"})  // stroke; open mouth
        EXPECT_GE(get(name).frames.size(), 2u) << name;
    for (int i = 0; i < catalogue_.size(); ++i) {
        const Sprite& s = catalogue_.at(i);
        EXPECT_EQ(s.number, i);
        ASSERT_FALSE(s.frames.empty()) << s.name;
        for (int frame = 0; frame < static_cast<int>(s.frames.size()); ++frame) {
            const Image f = catalogue_.image(i, frame);
            EXPECT_EQ(f.width, s.width) << s.name;
            EXPECT_EQ(f.height, s.height) << s.name;
            bool drawn = false;
            for (uint32_t p : f.pixels) drawn = drawn || (p & 0xff) != 0;
            EXPECT_TRUE(drawn) << s.name << " has an empty frame";
        }
    }
}

TEST_F(GameCatalogue, HudHeartIsSixteenSquareAndCentred) {
    const Sprite& heart = get("heart");
    EXPECT_EQ(heart.width, 16);
    EXPECT_EQ(heart.height, 16);
    EXPECT_EQ(heart.originX, 8);
    EXPECT_EQ(heart.originY, 8);
}

TEST_F(GameCatalogue, PressedSwitchFollowsTheSwitch) {
    const int bug = catalogue_.numberOf("bug");
    ASSERT_GE(bug, 0);
    ASSERT_LT(bug + 1, catalogue_.size());
    const Sprite& pressed = catalogue_.at(bug + 1);
    EXPECT_EQ(pressed.name, "bug_pressed");
    // Pressing changes the look only, not where the switch is touched.
    EXPECT_EQ(pressed.box.top, get("bug").box.top);
    EXPECT_EQ(pressed.box.bottom, get("bug").box.bottom);
}

TEST_F(GameCatalogue, SwapPoolHoldsCellSizedSprites) {
    // The swaps draw numbers 0 to 199 until one of at most 32 x 32 turns up.
    int small = 0;
    for (int i = 0; i < std::min(200, catalogue_.size()); ++i)
        if (catalogue_.at(i).width <= 32 && catalogue_.at(i).height <= 32) ++small;
    EXPECT_GE(small, 1);
    // The stage's own pieces come first, so most draws find one at once.
    for (const char* name : kCellSprites) EXPECT_LT(catalogue_.numberOf(name), 200) << name;
}

TEST_F(GameCatalogue, BackLayerCoversTheSky) {
    // The sky is the last thing behind the stage: no hole may show through it.
    const Sprite& back = get("layer_back");
    ASSERT_FALSE(back.frames.empty());
    for (uint32_t p : catalogue_.image(back.number, 0).pixels) ASSERT_EQ(p & 0xff, 0xffu);
    for (const char* name : {"layer_middle", "layer_front"})
        EXPECT_EQ(get(name).width, back.width) << name;
}

}  // namespace
}  // namespace bs
