/*
 * Checks the power-up data embedded in the program and the errors raised for bad data. The first
 * two tests load the real catalogue and look entries up by id, checking the links between them and
 * that a piece power-up's index picks the right template. The last passes small broken texts to
 * Parse and compares the place named in each DataError.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "board/Tetris.h"
#include "config/DataError.h"
#include "config/DataSource.h"
#include "powerups/PowerUp.h"
#include "powerups/PowerUpCatalog.h"
#include "powerups/TetrisSoldierAmountUp.h"

namespace {

using namespace rg;

TEST(PowerUpCatalogTest, TheAuthoredPoolHoldsEveryEffectiveKindWithLinkedChains) {
    PowerUpCatalog catalog = PowerUpCatalog::Load(DataSource::Embedded());
    std::set<std::string> kinds;
    // A set, so that pool entries sharing a kind are counted once.
    for (PowerUp* p : catalog.profile.PowerUpPool) kinds.insert(p->Kind());
    EXPECT_EQ(kinds.size(), 16u);
    EXPECT_FALSE(kinds.count("MultiClear_Award"));
    EXPECT_FALSE(kinds.count("Solider_Amount"));

    PowerUp* second = catalog.Find("archer_2");
    ASSERT_NE(second, nullptr);
    // Links are compared as pointers: the next level and the prerequisite must be the catalogue's
    // own entries, not equal copies.
    EXPECT_EQ(catalog.Find("archer_1")->nextLevelPower, second);
    ASSERT_EQ(second->prereqs.size(), 1u);
    EXPECT_EQ(second->prereqs.front(), catalog.Find("archer_1"));
    EXPECT_EQ(catalog.Find("frozen_damage")->requiredArmyID, 1004);
}

// The cells of a template drawn as rows from the top ('#' a block), trimmed to its box, so a
// shape can be compared with a picture of it whatever its root and orientation.
std::string ShapeOf(const TetrisTemplate& tpl) {
    // Start values beyond any cell, so the first cell sets all four bounds. With no cells the
    // loops below do not run and the result is empty.
    int minX = 99, maxX = -99, minY = 99, maxY = -99;
    for (const auto& c : tpl.cells) {
        minX = std::min(minX, static_cast<int>(c.x)), maxX = std::max(maxX, static_cast<int>(c.x));
        minY = std::min(minY, static_cast<int>(c.y)), maxY = std::max(maxY, static_cast<int>(c.y));
    }
    std::string rows;
    // Goes from the highest y down, so the top row comes first. Cells (0,0), (1,0), (2,0) and
    // (1,1) give ".#./###".
    for (int y = maxY; y >= minY; --y) {
        for (int x = minX; x <= maxX; ++x) {
            bool filled = false;
            for (const auto& c : tpl.cells)
                filled |= static_cast<int>(c.x) == x && static_cast<int>(c.y) == y;
            rows += filled ? '#' : '.';
        }
        if (y > minY) rows += '/';
    }
    return rows;
}

// A piece power-up names its piece by letter ("T形增员"); the index it carries must pick the
// template of that shape, in the order the spawner lists its templates.
TEST(PowerUpCatalogTest, EachPiecePowerUpReinforcesThePieceItsNameShows) {
    const std::map<char, std::string> shapes = {{'T', ".#./###"}, {'L', "..#/###"}};
    PowerUpCatalog catalog = PowerUpCatalog::Load(DataSource::Embedded());
    const auto& templates = Tetris::StandardTemplates();
    for (const char* id : {"t_piece_soldier", "l_piece_soldier"}) {
        SCOPED_TRACE(id);
        auto* p = dynamic_cast<TetrisSoldierAmountUp*>(catalog.Find(id));
        ASSERT_NE(p, nullptr);
        // The first byte of the name is the piece letter, and it must be a key of shapes or at()
        // below would throw.
        ASSERT_TRUE(shapes.count(p->nameString.front()));
        ASSERT_GE(p->tetrisIndex, 0);
        ASSERT_LT(p->tetrisIndex, static_cast<int>(templates.size()));
        EXPECT_EQ(ShapeOf(templates[static_cast<std::size_t>(p->tetrisIndex)]),
                  shapes.at(p->nameString.front()));
    }
}

TEST(PowerUpCatalogTest, FaultsNameTheFileAndKeyPath) {
    struct Case {
        const char* text;
        const char* keyPath;
    };
    // Indexes in a key path count from 0. An id that no entry defines, such as "b" or "zz", is
    // reported at the place that refers to it. The last text is 13 characters long, so its fault
    // is at column 14, just past the end.
    const Case cases[] = {
        {R"({"powerUps":[{"id":"a","kind":"Nope","nameString":"x"}]})", "powerUps[0].kind"},
        {R"({"powerUps":[{"id":"a","kind":"ExpUp","nameString":"x"}]})", "powerUps[0].expBonus"},
        {R"({"powerUps":[{"id":"a","kind":"ExpUp","nameString":"x","expBonus":0.1,"prereqs":["b"]}]})",
         "powerUps[0].prereqs[0]"},
        {R"({"powerUps":[{"id":"a","kind":"Remove_All","nameString":"x"}],"PowerUpPool":["zz"]})",
         "PowerUpPool[0]"},
        {R"({"powerUps":[)", "line 1, column 14"},  // a syntax fault is found by its place
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            PowerUpCatalog::Parse(c.text, "data/powerups.json");
            // Reached when Parse accepts the text. The failure is recorded and the remaining cases
            // still run.
            ADD_FAILURE() << "no fault";
        } catch (const DataError& e) {
            EXPECT_EQ(e.Fault().file, "data/powerups.json");
            EXPECT_EQ(e.Fault().keyPath, c.keyPath);
        }
    }
}

}  // namespace
