// The sprite catalogue: its text sources, the faults they are checked for, and the
// game's own catalogue as the rules of the game need it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/sprite_catalogue.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t kRed = 0xff0000ff, kBlue = 0x0000ff80, kClear = 0;

// A sprite folder of its own in the temporary directory, with a two-colour palette.
class SourceFolder {
  public:
    explicit SourceFolder(const std::string& name)
        : dir_(fs::temp_directory_path() / ("bugstage-sprites-" + name)) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        write("palette.txt", "# test colours\nr ff0000 red\nb 0000ff80 blue\n");
    }
    ~SourceFolder() { fs::remove_all(dir_); }
    void write(const std::string& file, const std::string& text) {
        std::ofstream(dir_ / file, std::ios::binary) << text;
    }
    std::string path() const { return dir_.string(); }
    std::string file(const std::string& f) const { return (dir_ / f).string(); }

  private:
    fs::path dir_;
};

uint32_t pixel(const Sprite& s, int frame, int x, int y) {
    const Image& img = s.frames.at(frame);
    return img.pixels.at(static_cast<size_t>(y) * img.width + x);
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
    ASSERT_TRUE(cat.loadDirectory(f.path(), &error)) << error;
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
    EXPECT_EQ(pixel(*dot, 0, 0, 0), kRed);
    EXPECT_EQ(pixel(*dot, 0, 2, 2), kRed);  // a drawn pixel is 3 x 3
    EXPECT_EQ(pixel(*dot, 0, 3, 0), kClear);
    EXPECT_EQ(pixel(*dot, 0, 5, 5), kBlue);

    const Sprite* tall = cat.find("tall");
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(cat.numberOf("tall"), 1);
    EXPECT_EQ(tall->originY, 8);
    EXPECT_EQ(tall->box.top, -6);
    ASSERT_EQ(tall->frames.size(), 2u);
    EXPECT_EQ(pixel(*tall, 1, 3, 7), kBlue);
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
    ASSERT_TRUE(cat.loadDirectory(f.path(), &error)) << error;
    const Sprite& badge = *cat.find("badge");
    EXPECT_EQ(pixel(badge, 0, 1, 1), kRed);
    EXPECT_EQ(pixel(badge, 0, 0, 1), kBlue);  // outlined on four sides
    EXPECT_EQ(pixel(badge, 0, 1, 0), kBlue);
    EXPECT_EQ(pixel(badge, 0, 0, 0), kClear);  // not on the diagonals
    EXPECT_EQ(pixel(badge, 1, 2, 1), kRed);    // the copy, mirrored
    EXPECT_EQ(pixel(badge, 1, 3, 1), kBlue);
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
        EXPECT_FALSE(cat.loadDirectory(f.path(), &error)) << c.what;
        EXPECT_EQ(error.rfind(f.file(c.where), 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(cat.size(), 0) << c.what;
    }
}

TEST(SpriteSources, MissingFolderOrPalette) {
    SpriteCatalogue cat;
    std::string error;
    EXPECT_FALSE(cat.loadDirectory("/nonexistent/bugstage", &error));
    EXPECT_NE(error.find("palette.txt"), std::string::npos) << error;

    SourceFolder f("palette");
    f.write("palette.txt", "r ff00 short\n");
    EXPECT_FALSE(cat.loadDirectory(f.path(), &error));
    EXPECT_EQ(error.rfind(f.file("palette.txt:1"), 0), 0u) << error;
}

TEST(SpriteSources, TextUsesBakedGlyphs) {
    SourceFolder f("text");
    f.write("glyphs.txt", "glyph 3 I\n#\n#\n#\nend\nglyph 3 가\n##\n.#\n.#\nend\n");
    f.write("order.txt", "label\n");
    f.write("a.spr", "sprite label\nsize 5 3\ntext 2 0 3 r center \"I가\"\n");
    SpriteCatalogue cat;
    std::string error;
    ASSERT_TRUE(cat.loadDirectory(f.path(), &error)) << error;
    const Sprite& s = *cat.find("label");
    // Three pixels wide in all, centred on x = 2: from x = 1 to 3.
    EXPECT_EQ(pixel(s, 0, 0, 0), kClear);
    EXPECT_EQ(pixel(s, 0, 1, 2), kRed);
    EXPECT_EQ(pixel(s, 0, 2, 0), kRed);
    EXPECT_EQ(pixel(s, 0, 2, 1), kClear);
    EXPECT_EQ(pixel(s, 0, 3, 2), kRed);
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

}  // namespace
}  // namespace bs
