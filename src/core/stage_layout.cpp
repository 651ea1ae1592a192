/*
 * Turns a stage's text into placed pieces and builds a scene from them. The text passes through
 * three steps: its lines are read into a raw layout, its legend is merged over the default one,
 * and each grid symbol is then looked up and turned into pieces at its cell. Functions that can
 * fail return false with a message in `error`, and their callers pass that straight up. The scene
 * is not touched until the whole layout has been read, so a bad file leaves it as it was.
 */
#include "core/stage_layout.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "core/hero.h"
#include "platform/text/text_file.h"

namespace bs {

namespace {

constexpr double kCell = 32;
// This makes 1024 cells of 32 pixels along either side.
constexpr double kMostStagePixels = 32768;

struct Line {
    int number = 0;
    std::string text;
};

std::vector<Line> splitLines(std::string_view text) {
    std::vector<Line> lines;
    bs::text::LineReader reader(text);
    for (std::string_view line; reader.next(&line);)
        lines.push_back({reader.number(), std::string(line)});
    return lines;
}

std::vector<std::string> wordsOf(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// A line that holds nothing for the reader: blank, or a comment.
bool isBlankOrComment(const std::vector<std::string>& words) {
    return words.empty() || words[0][0] == '#';
}

// The whole word has to be a number: `12px` fails because strtod stops at the p, and `inf` and
// `nan` parse but are refused as not finite.
bool readNumber(const std::string& word, double* value) {
    char* end = nullptr;
    *value = std::strtod(word.c_str(), &end);
    return end != word.c_str() && *end == '\0' && std::isfinite(*value);
}

std::string fault(const std::string& file, int line, const std::string& what) {
    return bs::text::ParseError{file, line, what}.str();
}

// Empty when `name` may stand in a layout; otherwise why it may not.
std::string whyNotPlaceable(const KindRegistry& kinds, const std::string& name) {
    // The hero word passes before the registry is asked, since it stands for whichever kind
    // heroKindFor picks when the scene is built.
    if (name == kHeroWord) return "";
    const KindId id = kinds.id(name);
    if (id == kNoKind) return "unknown kind '" + name + "'";
    if (!kinds.info(id).make) return "'" + name + "' is a group, not a kind that can be placed";
    const KindId hero = kinds.id(kHeroWord);
    if (hero != kNoKind && kinds.isA(id, hero))
        return "'" + name + "' is placed as 'hero': the mode decides which hero it is";
    // buildStageFrom creates `sys` itself, so a placed one would be a second.
    if (name == "sys" || name == "custom_sys")
        return "the stage controller is made by the loader, not placed";
    return "";
}

// `legend <symbol> <kind>...`
bool readLegendEntry(const std::vector<std::string>& words, int line, const std::string& file,
                     const KindRegistry& kinds, LegendEntry* entry, std::string* error) {
    if (words.size() < 3) {
        *error = fault(file, line, "a legend line is 'legend <character> <kind>...'");
        return false;
    }
    // The size counts bytes, so a character that takes several in UTF-8 is refused. `#` is
    // allowed: the comment test looks only at the first word of a line, and grid rows do not go
    // through it.
    if (words[1].size() != 1 || words[1] == ".") {
        *error =
            fault(file, line, "a legend symbol is one character other than '.' (the empty cell)");
        return false;
    }
    entry->symbol = words[1][0];
    entry->line = line;
    entry->kinds.assign(words.begin() + 2, words.end());
    for (const std::string& kind : entry->kinds) {
        if (std::string why = whyNotPlaceable(kinds, kind); !why.empty()) {
            *error = fault(file, line, why);
            return false;
        }
    }
    return true;
}

// The pointer leads into the legend itself, so it must not be kept past a push_back, which may
// move the entries.
const LegendEntry* findSymbol(const Legend& legend, char symbol) {
    for (const LegendEntry& e : legend)
        if (e.symbol == symbol) return &e;
    return nullptr;
}

// Within one file a repeated symbol is a fault; replacing an entry is left to mergeLegends,
// between the default legend and the stage's own.
bool addToLegend(Legend* legend, LegendEntry entry, const std::string& file, std::string* error) {
    if (const LegendEntry* twice = findSymbol(*legend, entry.symbol)) {
        *error = fault(file, entry.line,
                       std::string("symbol '") + entry.symbol + "' was given on line " +
                           std::to_string(twice->line));
        return false;
    }
    legend->push_back(std::move(entry));
    return true;
}

struct FreePlacement {
    LayoutPiece piece;
    int line = 0;
};

// The layout's own lines, before they meet the legend.
struct RawLayout {
    bool sized = false;
    double width = 0, height = 0;
    Legend own;
    std::vector<Line> rows;
    std::vector<FreePlacement> free;
};

// Lines outside the grid may come in any order: parseStageLayout checks symbols and cell positions
// only once everything is read, so a `legend` or `size` line may follow the grid. A layout may
// also have no grid and place everything with `at` lines.
bool readLayoutLines(std::string_view text, const std::string& file, const KindRegistry& kinds,
                     RawLayout* raw, std::string* error) {
    int gridLine = 0;
    bool inGrid = false;
    for (Line& line : splitLines(text)) {
        // Inside the grid, blank lines and lines starting with `#` are rows too, so each line
        // keeps its place in the count. Only `end` alone closes it; a row of just those three
        // symbols needs a `.` after them.
        if (inGrid) {
            if (wordsOf(line.text) == std::vector<std::string>{"end"}) {
                inGrid = false;
            } else {
                while (!line.text.empty() && line.text.back() == ' ') line.text.pop_back();
                raw->rows.push_back(std::move(line));
            }
            continue;
        }
        const std::vector<std::string> words = wordsOf(line.text);
        if (isBlankOrComment(words)) continue;
        const std::string& key = words[0];
        if (key == "size") {
            if (raw->sized) {
                *error = fault(file, line.number, "a second 'size' line");
                return false;
            }
            // A stage larger than this is no stage of ours; its grid could not be
            // counted and its index would not fit in memory.
            auto fits = [](double v) { return v > 0 && v <= kMostStagePixels; };
            // The word count is tested first, so words[1] and words[2] exist when they are read. A
            // side of 32768 still fits, 0 does not.
            if (words.size() != 3 || !readNumber(words[1], &raw->width) ||
                !readNumber(words[2], &raw->height) || !fits(raw->width) || !fits(raw->height)) {
                *error = fault(file, line.number,
                               "a size line is 'size <width> <height>' in pixels, both above 0 "
                               "and at most 32768");
                return false;
            }
            raw->sized = true;
        } else if (key == "legend") {
            LegendEntry entry;
            if (!readLegendEntry(words, line.number, file, kinds, &entry, error)) return false;
            if (!addToLegend(&raw->own, std::move(entry), file, error)) return false;
        } else if (key == "grid") {
            if (words.size() != 1) {
                *error = fault(file, line.number, "'grid' stands alone on its line");
                return false;
            }
            if (gridLine != 0) {
                *error = fault(
                    file, line.number,
                    "a second grid (the first began on line " + std::to_string(gridLine) + ")");
                return false;
            }
            gridLine = line.number;
            inGrid = true;
        } else if (key == "at") {
            FreePlacement at;
            at.line = line.number;
            if (words.size() != 4 || !readNumber(words[2], &at.piece.x) ||
                !readNumber(words[3], &at.piece.y)) {
                *error = fault(file, line.number, "a placement is 'at <kind> <x> <y>' in pixels");
                return false;
            }
            at.piece.kind = words[1];
            if (std::string why = whyNotPlaceable(kinds, at.piece.kind); !why.empty()) {
                *error = fault(file, line.number, why);
                return false;
            }
            raw->free.push_back(std::move(at));
        } else {
            *error = fault(file, line.number, "unknown line '" + key + "'");
            return false;
        }
    }
    if (inGrid) {
        *error = fault(file, gridLine, "the grid is not closed by a line 'end'");
        return false;
    }
    if (!raw->sized) {
        *error = bs::text::ParseError{file, 0, "no 'size' line"}.str();
        return false;
    }
    return true;
}

// The default legend with the stage's own entries: an entry for a symbol of the
// default takes its place there, a new symbol comes after the default ones.
Legend mergeLegends(const Legend& defaults, const Legend& own) {
    // Order matters because pieces are created in legend order. Defaults a, b with own entries b,
    // c give a, own b, c: the replaced entry keeps its place, and with it its turn in creation.
    Legend merged = defaults;
    for (const LegendEntry& e : own) {
        bool replaced = false;
        for (LegendEntry& d : merged) {
            if (d.symbol == e.symbol) {
                d = e;
                replaced = true;
            }
        }
        if (!replaced) merged.push_back(e);
    }
    return merged;
}

// A tab is not an empty cell, nor can it be a symbol, as legend words are split at whitespace;
// rows have to be padded with `.` or spaces.
bool isEmptyCell(char c) {
    return c == '.' || c == ' ';
}

}  // namespace

bool parseLegend(std::string_view text, const std::string& file, const KindRegistry& kinds,
                 Legend* legend, std::string* error) {
    // On failure the legend keeps the entries read before the fault, so callers must drop it.
    legend->clear();
    for (const Line& line : splitLines(text)) {
        const std::vector<std::string> words = wordsOf(line.text);
        if (isBlankOrComment(words)) continue;
        if (words[0] != "legend") {
            *error = fault(file, line.number, "a legend file holds only legend lines");
            return false;
        }
        LegendEntry entry;
        if (!readLegendEntry(words, line.number, file, kinds, &entry, error)) return false;
        if (!addToLegend(legend, std::move(entry), file, error)) return false;
    }
    return true;
}

// Writes nothing to `layout` until the grid's cells have passed their checks, but a missing or
// second hero is found later and leaves it partly filled. Use it only when true comes back.
bool parseStageLayout(std::string_view text, const std::string& file, const Legend& defaults,
                      const KindRegistry& kinds, StageLayout* layout, std::string* error) {
    RawLayout raw;
    if (!readLayoutLines(text, file, kinds, &raw, error)) return false;
    const Legend legend = mergeLegends(defaults, raw.own);

    // Rounded up, so a partly covered cell counts: 480 x 270 pixels give 15 columns and, from
    // 8.4375, 9 rows.
    const int columns = static_cast<int>(std::ceil(raw.width / kCell));
    const int rows = static_cast<int>(std::ceil(raw.height / kCell));
    for (int r = 0; r < static_cast<int>(raw.rows.size()); ++r) {
        const Line& row = raw.rows[r];
        for (int c = 0; c < static_cast<int>(row.text.size()); ++c) {
            const char symbol = row.text[c];
            if (isEmptyCell(symbol)) continue;
            if (!findSymbol(legend, symbol)) {
                *error = fault(file, row.number,
                               std::string("'") + symbol + "' (column " + std::to_string(c + 1) +
                                   ") is not in the legend");
                return false;
            }
            // Empty cells were skipped above, so a row may run past the edge as long as nothing
            // but `.` or spaces stands there.
            if (c >= columns || r >= rows) {
                *error =
                    fault(file, row.number,
                          "the grid reaches beyond the stage's size (" + std::to_string(columns) +
                              " x " + std::to_string(rows) + " cells)");
                return false;
            }
        }
    }

    layout->width = raw.width;
    layout->height = raw.height;
    layout->pieces.clear();
    int heroes = 0;
    // Grid cells and `at` lines share this count, so one hero from each is a fault too.
    auto placeHero = [&](double x, double y, int line) {
        if (++heroes > 1) {
            *error = fault(file, line, "a second hero: a stage has one");
            return false;
        }
        layout->heroX = x;
        layout->heroY = y;
        return true;
    };
    // Pieces come out grouped by legend entry, then kind, then row and column. An entry with kinds
    // A and B gives all its As first and then all its Bs, so each of its cells ends up with both
    // at the same spot.
    for (const LegendEntry& entry : legend) {
        for (const std::string& kind : entry.kinds) {
            for (int r = 0; r < static_cast<int>(raw.rows.size()); ++r) {
                const std::string& row = raw.rows[r].text;
                for (int c = 0; c < static_cast<int>(row.size()); ++c) {
                    if (row[c] != entry.symbol) continue;
                    if (kind == kHeroWord) {
                        if (!placeHero(cellCentre(c), cellCentre(r), raw.rows[r].number))
                            return false;
                    } else {
                        layout->pieces.push_back({kind, cellCentre(c), cellCentre(r)});
                    }
                }
            }
        }
    }
    // Pieces from `at` lines follow those of the grid, in the order of their lines, with their
    // pixels taken as given.
    for (const FreePlacement& at : raw.free) {
        if (at.piece.kind == kHeroWord) {
            if (!placeHero(at.piece.x, at.piece.y, at.line)) return false;
        } else {
            layout->pieces.push_back(at.piece);
        }
    }
    if (heroes == 0) {
        *error =
            bs::text::ParseError{file, 0,
                                 "no hero: give a cell the kind 'hero' or add 'at hero <x> <y>'"}
                .str();
        return false;
    }
    return true;
}

bool loadStageLayoutFile(const std::string& contentDir, const std::string& path,
                         const KindRegistry& kinds, StageLayout* layout, std::string* error) {
    const std::string legendPath = contentDir + "/stages/default.legend";
    std::string legendText, stageText;
    if (!bs::text::readWholeFile(legendPath, &legendText, error)) return false;
    if (!bs::text::readWholeFile(path, &stageText, error)) return false;
    Legend defaults;
    if (!parseLegend(legendText, legendPath, kinds, &defaults, error)) return false;
    return parseStageLayout(stageText, path, defaults, kinds, layout, error);
}

bool loadStageLayout(const std::string& contentDir, const std::string& name,
                     const KindRegistry& kinds, StageLayout* layout, std::string* error) {
    return loadStageLayoutFile(contentDir, contentDir + "/stages/" + name + ".stage", kinds, layout,
                               error);
}

void buildStageFrom(BugstageGame& g, const StageLayout& layout, Scene& scene) {
    // Size and camera come before the pieces because the controller places its clouds by the
    // camera.
    scene.setSize(layout.width, layout.height);
    scene.camera = Camera{0, 0, 480, 270};
    for (const LayoutPiece& p : layout.pieces) scene.create(p.kind, p.x, p.y);
    scene.create(heroKindFor(g.state), layout.heroX, layout.heroY);
    // `sys` comes last: its onCreate may remove the bug buttons and blocks, which must already be
    // there.
    scene.create("sys", 0, 0);
}

bool buildStage(BugstageGame& g, const std::string& name, Scene& scene, std::string* error) {
    StageLayout layout;
    if (!loadStageLayout(g.contentDir, name, g.kinds(), &layout, error)) return false;
    buildStageFrom(g, layout, scene);
    return true;
}

}  // namespace bs
