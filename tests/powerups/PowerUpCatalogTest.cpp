/*
 * Loads the power-up catalog from the embedded data and checks its pool and the links between
 * records. It then parses small faulty texts and checks that the DataError names the file and the
 * exact place of the fault.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "config/DataError.h"
#include "config/DataSource.h"
#include "powerups/PowerUp.h"
#include "powerups/PowerUpCatalog.h"

namespace {

using namespace rg;

TEST(PowerUpCatalogTest, TheAuthoredPoolHoldsEveryEffectiveKindWithLinkedChains) {
    PowerUpCatalog catalog = PowerUpCatalog::Load(DataSource::Embedded());
    std::set<std::string> kinds;
    // The set folds records of the same kind together, so the size below counts kinds, not
    // records.
    for (PowerUp* p : catalog.profile.PowerUpPool) kinds.insert(p->Kind());
    EXPECT_EQ(kinds.size(), 16u);
    EXPECT_FALSE(kinds.count("MultiClear_Award"));
    EXPECT_FALSE(kinds.count("Solider_Amount"));

    PowerUp* second = catalog.Find("archer_2");
    ASSERT_NE(second, nullptr);
    // A chain is linked both ways: nextLevelPower points forward to the next level and prereqs
    // points back to the one before.
    EXPECT_EQ(catalog.Find("archer_1")->nextLevelPower, second);
    ASSERT_EQ(second->prereqs.size(), 1u);
    EXPECT_EQ(second->prereqs.front(), catalog.Find("archer_1"));
    EXPECT_EQ(catalog.Find("frozen_damage")->requiredArmyID, 1004);
}

TEST(PowerUpCatalogTest, FaultsNameTheFileAndKeyPath) {
    struct Case {
        const char* text;
        const char* keyPath;
    };
    // The rows cover an unknown kind, a missing number, a prereq id that no record has, an unknown
    // pool id and a cut-off text. That last text is 13 characters long, so the fault lies at
    // column 14, just past its end.
    const Case cases[] = {
        {R"({"powerUps":[{"id":"a","kind":"Nope","nameString":"x"}]})", "powerUps[0].kind"},
        {R"({"powerUps":[{"id":"a","kind":"ExpUp","nameString":"x"}]})", "powerUps[0].expBonus"},
        {R"({"powerUps":[{"id":"a","kind":"ExpUp","nameString":"x","expBonus":0.1,"prereqs":["b"]}]})",
         "powerUps[0].prereqs[0]"},
        {R"({"powerUps":[{"id":"a","kind":"Remove_All","nameString":"x"}],"PowerUpPool":["zz"]})", "PowerUpPool[0]"},
        {R"({"powerUps":[)", "line 1, column 14"},  // a syntax fault is found by its place
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            PowerUpCatalog::Parse(c.text, "data/powerups.json");
            // Reached only when Parse returns normally, which would otherwise let the case pass
            // unchecked.
            ADD_FAILURE() << "no fault";
        } catch (const DataError& e) {
            EXPECT_EQ(e.Fault().file, "data/powerups.json");
            EXPECT_EQ(e.Fault().keyPath, c.keyPath);
        }
    }
}

}  // namespace
