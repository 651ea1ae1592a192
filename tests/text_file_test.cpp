// Reading the game's text files: the line reader, whole-file reads, the one error
// line, and every parser reading a file saved with a byte-order mark and CRLF line
// ends exactly as it reads the plain one.
#include "platform/text/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/stage_layout.h"
#include "platform/art/sprite_source.h"
#include "platform/sound/sound_source.h"
#include "shell/input_script.h"
#include "shell/kind_catalogue.h"
#include "shell/store_pages.h"
#include "support/game_kinds.h"
#include "support/temp_dir.h"

namespace bs::text {
namespace {

namespace fs = std::filesystem;
using bs::testing::gameKinds;

// Runs the reader to its end and copies each view into a string, so the result doesn't depend on
// the reader's storage. Numbers are appended once per line and not cleared first: pass an empty
// vector to have entry i belong to line i.
std::vector<std::string> linesOf(std::string_view text, std::vector<int>* numbers = nullptr) {
    std::vector<std::string> out;
    LineReader reader(text);
    for (std::string_view line; reader.next(&line);) {
        out.emplace_back(line);
        if (numbers) numbers->push_back(reader.number());
    }
    return out;
}

TEST(LineReader, LinesWithoutTheirEnds) {
    // Kept as a string of its own and joined at run time. Written in one literal, "\xBF" followed
    // by an 'a' or 'b' would be read as one longer hex escape, since both letters are hex digits.
    const std::string bom = "\xEF\xBB\xBF";
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {bom, {}},
        {"a", {"a"}},
        {"a\n", {"a"}},  // the last line end opens no empty line
        {"a\nb", {"a", "b"}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"\n", {""}},
        {"\n\n", {"", ""}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\rb\n", {"a\rb"}},  // a carriage return alone is part of the line
        {"a\r", {"a"}},
        {bom + "a\nb", {"a", "b"}},
        {bom + "\r\na", {"", "a"}},
        {"a\n" + bom + "b", {"a", bom + "b"}},  // only a mark at the very start is dropped
        {" a \t\n", {" a \t"}},                 // spaces stay for the parser to judge
    };
    for (const Case& c : cases) {
        std::vector<int> numbers;
        EXPECT_EQ(linesOf(c.text, &numbers), c.lines) << ::testing::PrintToString(c.text);
        for (size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], static_cast<int>(i + 1));
    }
}

TEST(LineReader, StaysDoneAfterTheLastLine) {
    LineReader reader("a\nb\n");
    std::string_view line;
    while (reader.next(&line)) {
    }
    // The loop has already used up one call that returned false. This further one must return
    // false as well, and neither may move the number on from the last line, 2.
    EXPECT_FALSE(reader.next(&line));
    EXPECT_EQ(reader.number(), 2);
}

TEST(TextHelpers, TrimAndComments) {
    struct Case {
        std::string_view in, trimmed, stripped;
    };
    // Stripping a comment also trims what is left: "a # note" becomes "a", not "a ". The mark
    // needs no blank before it, as "\ta#b" shows, and trimming alone leaves comments in place.
    const Case cases[] = {
        {"", "", ""},
        {"  \t ", "", ""},
        {" a b \t", "a b", "a b"},
        {"a # note", "a # note", "a"},
        {"# all comment", "# all comment", ""},
        {"\ta#b", "a#b", "a"},
        {"a\r", "a\r", "a\r"},  // a line's end is the line reader's business
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trim(c.in), c.trimmed) << c.in;
        EXPECT_EQ(stripComment(c.in), c.stripped) << c.in;
    }
    EXPECT_EQ(stripComment("a ; b", ';'), "a");
}

TEST(ParseError, NamesTheFileAndTheLine) {
    // The extra parentheses are needed: the preprocessor splits macro arguments at commas inside
    // braces, but not at those inside parentheses.
    EXPECT_EQ((ParseError{"stages/r_n1.stage", 12, "unknown kind 'ghost'"}.str()),
              "stages/r_n1.stage:12: unknown kind 'ghost'");
    EXPECT_EQ((ParseError{"order.txt", 0, "no sprite"}.str()), "order.txt: no sprite");
    std::string error;
    // The false result lets a parser report and give up in a single return statement.
    EXPECT_FALSE(fail(&error, "a.spr", 3, "bad"));
    EXPECT_EQ(error, "a.spr:3: bad");
    EXPECT_FALSE(fail(nullptr, "a.spr", 3, "bad"));  // a caller may not want the words
}

TEST(ReadWholeFile, EveryByteOrOneLineWhy) {
    bs::testing::TempDir dir("text");
    // The stream is a temporary that closes at the end of its statement, so the bytes are on disk
    // before the path is handed to the read. Binary mode keeps "\r\n" as written.
    auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(dir.file(name), std::ios::binary) << bytes;
        return dir.file(name);
    };
    // The length is given because the text holds a zero byte, at which a plain C string would end:
    // 3 bytes of mark and 7 after it make 10. The literal is split so that the 'a' doesn't join
    // the hex escape before it.
    const std::string bytes(
        "\xEF\xBB\xBF"
        "a\r\nb\0c\n",
        10);
    // Starting from "old" shows that a read replaces the output instead of adding to it; the empty
    // file below must likewise clear the bytes of the first read.
    std::string out = "old", error;
    ASSERT_TRUE(readWholeFile(write("all", bytes), &out, &error)) << error;
    EXPECT_EQ(out, bytes);  // read as bytes: the line reader decides what a line is
    ASSERT_TRUE(readWholeFile(write("empty", ""), &out, &error)) << error;
    EXPECT_EQ(out, "");

    struct Case {
        std::string path, says;
    };
    fs::create_directory(dir.path() + "/folder");
    const Case faults[] = {
        {dir.path() + "/missing", dir.path() + "/missing: no such file"},
        {dir.path() + "/folder", dir.path() + "/folder: not a file"},  // not an empty file
        {"", ": no such file"},
    };
    for (const Case& c : faults) {
        // Set again for each fault, so that an earlier round can't hide a change. The error is not
        // reset: each failure has to overwrite the previous message.
        out = "kept";
        EXPECT_FALSE(readWholeFile(c.path, &out, &error)) << c.path;
        EXPECT_EQ(error, c.says);
        EXPECT_EQ(out, "kept");  // a failed read leaves the output alone
    }
}

// ---- every parser of the game --------------------------------------------------

// A parser of one format: what it made of a text (a short summary), or its error.
using Reader = std::function<std::string(std::string_view text)>;

std::string legendReader(std::string_view text) {
    Legend legend;
    std::string error;
    if (!parseLegend(text, "f", gameKinds(), &legend, &error)) return error;
    std::string out;
    for (const LegendEntry& e : legend) out += std::string(1, e.symbol) + e.kinds.front() + " ";
    return out;
}

std::string stageReader(std::string_view text) {
    StageLayout layout;
    std::string error;
    // The layout under test has no legend lines of its own, so its '#' and '@' get their meaning
    // from these defaults.
    Legend defaults;
    parseLegend("legend # dirt\nlegend @ hero\n", "d", gameKinds(), &defaults, &error);
    if (!parseStageLayout(text, "f", defaults, gameKinds(), &layout, &error)) return error;
    std::string out = std::to_string(layout.width) + " " + std::to_string(layout.heroX) + " ";
    for (const LayoutPiece& p : layout.pieces) out += p.kind + "@" + std::to_string(p.x) + " ";
    return out;
}

std::string paletteReader(std::string_view text) {
    art::Palette palette;
    std::string error;
    if (!art::parsePalette(text, "f", &palette, &error)) return error;
    // The name is the last word on its line, where a carriage return left behind would show up in
    // the summary.
    return std::string(palette.keys.begin(), palette.keys.end()) + " " + palette.names.back();
}

std::string glyphReader(std::string_view text) {
    art::GlyphSet glyphs;
    std::string error;
    if (!art::parseGlyphs(text, "f", &glyphs, &error)) return error;
    const art::Glyph* g = glyphs.find(8, U'A');
    return g ? std::to_string(g->width) + "x" + std::to_string(g->height) : "no glyph";
}

std::string orderReader(std::string_view text) {
    std::vector<std::string> names;
    std::string error;
    if (!art::parseOrder(text, "f", &names, &error)) return error;
    std::string out;
    for (const std::string& n : names) out += n + " ";
    return out;
}

std::string spriteReader(std::string_view text) {
    std::vector<art::SpriteSource> sprites;
    std::string error;
    if (!art::parseSpriteFile(text, "f", &sprites, &error)) return error;
    std::string out;
    for (const art::SpriteSource& s : sprites) {
        // The source line is part of the summary, so a line count thrown off by CRLF would make
        // the two readings differ even if the pixels agree.
        out += s.name + ":" + std::to_string(s.width) + ":" + std::to_string(s.line);
        for (const auto& frame : s.frames)
            for (const art::Command& c : frame)
                for (const std::string& row : c.rows) out += "|" + row;
        out += " ";
    }
    return out;
}

std::string soundReader(std::string_view text) {
    const ParseResult r = parseEffect(text);
    // This parser isn't told a file name and returns line and message apart; joining them under
    // "f" gives the same form as the other readers' errors.
    if (!r.ok()) return ParseError{"f", r.line, r.error}.str();
    const EffectSource& e = std::get<EffectSource>(*r.source);
    return std::to_string(e.voices.size()) + " " + std::to_string(e.level);
}

std::string inputReader(std::string_view text) {
    InputScript script;
    std::string error;
    if (!script.parse(text, "f", &error)) return error;
    // Tick 5 comes after the good script's last entry, at tick 4, so the summary shows what is
    // still held from it.
    const RawInput at = script.at(5);
    return std::string(at.key[static_cast<int>(Key::D)] ? "d" : "-") +
           (at.touchDown[1] ? std::to_string(at.touchX[1]) : "");
}

std::string storePagesReader(std::string_view text) {
    // One folder serves all calls, and each call overwrites the same file, because this loader
    // takes a path and not a text.
    static const bs::testing::TempDir dir("links");
    std::ofstream(dir.file("f"), std::ios::binary) << text;
    BugstageGame::StorePages pages;
    std::string error;
    if (!loadStorePages(dir.file("f"), &pages, &error))
        return error.substr(error.find("/f:") + 1);  // named as the others are
    return pages.game + " " + pages.other;
}

// A file saved on another system: a byte-order mark first, and CRLF line ends.
std::string asSavedElsewhere(std::string_view text) {
    std::string out = "\xEF\xBB\xBF";
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

TEST(EveryParser, ReadsAByteOrderMarkAndCrlfAsThePlainText) {
    struct Case {
        const char* format;
        Reader read;
        std::string good, bad, badSays;
    };
    const Case cases[] = {
        {"legend", legendReader, "# the ground\nlegend # dirt\nlegend ~ waters\n",
         "legend # dirt\nlegend # brick\n", "f:2: symbol '#' was given on line 1"},
        {"stage layout", stageReader,
         "size 96 64\n"
         "grid\n"
         ".@.\n"
         "##\n"
         "end\n"
         "at heart2 40 8\n",
         "size 96 64\ngrid\n.@\n", "f:2: the grid is not closed by a line 'end'"},
        {"palette", paletteReader, "# colours\nr ff0000 red\nb 0000ff80 blue\n",
         "r ff0000 red\nr 00ff00 green\n", "f:2: key used twice: r"},
        {"glyphs", glyphReader, "glyph 8 A\n.#.\n#.#\nend\n", "glyph 8 A\n.#.\n\nend\n",
         "f:3: blank line inside a block"},
        {"order", orderReader, "# order\ndirt\nbrick\n", "dirt\nbrick\ndirt\n",
         "f:3: sprite listed twice: dirt"},
        {"sprite", spriteReader, "# a sprite\nsprite s\nsize 2 2\ngrid\nr.\n.r\nend\n",
         "sprite s\nsize 0 2\n", "f:2: expected: size WIDTH HEIGHT (1 to 4096)"},
        {"sound", soundReader, "level 0.5\nvoice\n    wave square\n    pitch 300 700\n",
         "level 0.5\n  wave square\n", "f:2: indented line outside a voice"},
        {"store pages", storePagesReader,
         "# where the links lead\ngame https://a.example/g\nother  https://a.example/o \n",
         "game https://a.example/g\nshop https://a.example/s\n", "f:2: unknown store page 'shop'"},
        {"input script", inputReader, "# right, then a touch\n1 d\n4 d touch:1:30.5:40\n",
         "1 d\n1 a\n", "f:2: ticks must increase (1 after 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const std::string plain = c.read(c.good);
        // A good text refused in both forms would give two equal errors and pass the comparison
        // below, so an error is ruled out first. Summaries must therefore not contain "f:".
        ASSERT_EQ(plain.find("f:"), std::string::npos) << plain;
        EXPECT_EQ(c.read(asSavedElsewhere(c.good)), plain);
        EXPECT_EQ(c.read(c.bad), c.badSays);
        // The same line number is expected in both forms: "\r\n" has to count as one line end, and
        // the mark must not count as a line.
        EXPECT_EQ(c.read(asSavedElsewhere(c.bad)), c.badSays);
    }
}

}  // namespace
}  // namespace bs::text
