// The editor's one table of pieces: every row names kinds and sprites the game
// has, and slot files written before the table read and write back byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "editor/editor_pieces.h"
#include "editor/map_reader.h"
#include "editor/map_writer.h"
#include "editor/palette.h"
#include "editor/placed_pieces.h"
#include "support/game_fixture.h"

namespace bs::testing {
namespace {

using EditorPieces = GameFixture;

TEST_F(EditorPieces, EveryRowResolvesToDeclaredKindsAndSprites) {
    const KindRegistry& kinds = g().kinds();
    auto sprite = [&](std::string_view name) { return g().sprites().numberOf(name) >= 0; };
    auto makes = [&](std::string_view name) {
        const KindId id = kinds.id(name);
        return id != kNoKind && kinds.info(id).make;
    };
    const KindId button = kinds.id("button"), placed = kinds.id(kPlacedGroup);
    std::set<std::string_view> buttons, pieces;
    std::set<int> tools;
    for (const EditorPiece& p : editorPieces()) {
        SCOPED_TRACE(p.button);
        EXPECT_TRUE(buttons.insert(p.button).second) << "a second row for the button";
        EXPECT_TRUE(tools.insert(p.tool).second) << "a tool of two rows";
        EXPECT_GT(p.tool, 0);
        ASSERT_TRUE(makes(p.button));
        EXPECT_TRUE(kinds.isA(kinds.id(p.button), button));
        EXPECT_TRUE(sprite(p.look.icon)) << p.look.icon;
        EXPECT_EQ(pieceOfTool(p.tool), &p);
        EXPECT_EQ(pieceOfButton(p.button), &p);
        if (p.editorPiece.empty()) {  // the eraser paints nothing and is never stored
            EXPECT_TRUE(p.prefix.empty() && p.playingKind.empty());
            continue;
        }
        EXPECT_TRUE(pieces.insert(p.editorPiece).second) << "a second row for the piece";
        ASSERT_TRUE(makes(p.editorPiece)) << p.editorPiece;
        EXPECT_TRUE(sprite(p.placed.sprite)) << p.placed.sprite;
        EXPECT_TRUE(makes(p.playingKind)) << p.playingKind;
        EXPECT_FALSE(p.prefix.empty() || p.countKey.empty());
        EXPECT_EQ(pieceOfPlaced(p.editorPiece), &p);
        // Water is searched on its own, so that other pieces can stand in it.
        EXPECT_EQ(kinds.isA(kinds.id(p.editorPiece), placed), !p.water);
    }
}

TEST_F(EditorPieces, ThePaletteAndTheGridShowEachRowsLook) {
    ASSERT_TRUE(g().start("editor"));
    tick();
    for (const EditorPiece& p : editorPieces()) {
        SCOPED_TRACE(p.button);
        auto made = scene().all(p.button);
        ASSERT_EQ(made.size(), 1u);
        const Entity& b = *made.front();
        EXPECT_EQ(g().sprites().at(b.sprite()).name, p.look.own ? p.look.icon : "box3");
        if (p.editorPiece.empty()) continue;
        const Entity* e = scene().create(p.editorPiece, 320, 320);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(g().sprites().at(e->sprite()).name, p.placed.sprite);
        EXPECT_EQ(e->xscale(), p.placed.xscale);
        EXPECT_EQ(e->depth, p.placed.depth);
    }
}

TEST(MapPieceOrder, SlotFilesKeepThePiecesByPrefixShorterFirst) {
    std::string order;
    for (const MapPieceKind& k : kMapPieceKinds) order += std::string(k.prefix) + " ";
    EXPECT_EQ(order, "a b c d e f g h i j k l m n o p q r s t u v w x y z za zb ");
}

// A slot file written by the game before its pieces came into one table: two
// pieces of every kind (one hero), one of them off the grid, bug type 5.
std::string everyPieceSlot() {
    std::ifstream in(std::string(BUGSTAGE_SOURCE_DIR) + "/tests/maps/every-piece.slot",
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(MapPieceOrder, AnOldSlotFileReadsAndWritesBackByteForByte) {
    const std::string old = everyPieceSlot();
    ASSERT_FALSE(old.empty());
    TempDir from, to;
    std::ofstream(from.file("save2"), std::ios::binary) << old;
    const CustomMap map = readCustomMap(from.path(), 2);
    EXPECT_EQ(map.pieces.size(), 2u * kMapPieceKinds.size() - 1);
    ASSERT_TRUE(storeCustomMap(to.path(), 2, map));
    EXPECT_EQ(bytesOf(to.file("save2")), old);
}

TEST_F(EditorPieces, TheEditorSavesAnOldSlotFileBackByteForByte) {
    const std::string old = everyPieceSlot();
    std::ofstream(storage.file("save2"), std::ios::binary) << old;
    state().load = 2;
    ASSERT_TRUE(g().start("editor"));
    tick();
    ASSERT_TRUE(saveEditorMap(g(), scene()));
    EXPECT_EQ(bytesOf(storage.file("save2")), old);
}

}  // namespace
}  // namespace bs::testing
