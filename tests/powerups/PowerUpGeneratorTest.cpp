/*
 * Checks which power-ups the generator keeps in its pool and which it puts into an offer. The
 * tests fill the profile through Add(), then call SetUpPool(), which builds the live pool from it,
 * and only then draw with GetRandomPowerUp() or take with RemoveFromPool(). Draws are random, so
 * the tests check sizes, distinctness and presence over many draws, and compare a whole offer only
 * where just one card is eligible.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/World.h"
#include "powerups/ExpUp.h"
#include "powerups/PowerUpGenerator.h"

namespace {

using namespace rg;

// A headless world with a generator and a few plain records to fill its pool.
class PowerUpGeneratorTest : public ::testing::Test {
protected:
    engine::World world;
    PowerUpGenerator* generator = world.CreateObject("PowerUpGenerator")->AddComponent<PowerUpGenerator>();
    std::vector<std::unique_ptr<ExpUp>> records;

    // Adds to the profile, not to the live pool, so it has to run before SetUpPool(). The profile
    // holds raw pointers while records owns the objects; they sit behind unique_ptr, so their
    // addresses survive growth of the vector.
    PowerUp* Add(bool repeatable = false, int armyId = 0) {
        records.push_back(std::make_unique<ExpUp>());
        records.back()->isRepeatable = repeatable;
        records.back()->requiredArmyID = armyId;
        generator->profile.PowerUpPool.push_back(records.back().get());
        return records.back().get();
    }

    // Returns at the first hit. A false result means only that none of the draws contained p,
    // which is why the default is as high as 200.
    bool EverOffered(PowerUp* p, int draws = 200) {
        for (int i = 0; i < draws; ++i) {
            std::vector<PowerUp*> offer = generator->GetRandomPowerUp(3);
            if (std::find(offer.begin(), offer.end(), p) != offer.end()) return true;
        }
        return false;
    }
};

TEST_F(PowerUpGeneratorTest, SoldierTiedPowerUpsStayOnlyWhenTheirKindIsOnStage) {
    PowerUp* plain = Add();
    PowerUp* onStage = Add(false, 2);
    Add(false, 5);
    // With soldier ids 2 and 3 on stage the record for 5 is dropped, while the one with id 0 stays
    // although 0 is not in the list.
    generator->SetUpPool({2, 3});
    EXPECT_EQ(generator->PowerUpPool, (std::vector<PowerUp*>{plain, onStage}));
}

TEST_F(PowerUpGeneratorTest, OffersHoldThreeDistinctPowerUpsEvenWithAPoolOfRepeats) {
    PowerUp* repeat = Add(true);
    Add(true);
    Add();
    Add();
    // The same repeatable record several times must still appear once per offer.
    generator->profile.PowerUpPool.insert(generator->profile.PowerUpPool.end(), 6, repeat);
    generator->SetUpPool({});
    for (int i = 0; i < 100; ++i) {
        std::vector<PowerUp*> offer = generator->GetRandomPowerUp(3);
        ASSERT_EQ(offer.size(), 3u);
        EXPECT_EQ(std::set<PowerUp*>(offer.begin(), offer.end()).size(), 3u);
    }
}

TEST_F(PowerUpGeneratorTest, ALockedPowerUpIsOfferedOnlyAfterItsFirstPrereqWasTaken) {
    PowerUp* first = Add();
    PowerUp* second = Add();
    second->prereqs = {first};
    Add(true);
    Add(true);
    Add(true);
    generator->SetUpPool({});
    EXPECT_FALSE(EverOffered(second));

    generator->RemoveFromPool(first);
    EXPECT_EQ(std::count(generator->PowerUpPool.begin(), generator->PowerUpPool.end(), first), 0);
    EXPECT_EQ(generator->takenPowerUps, std::vector<PowerUp*>{first});
    EXPECT_FALSE(EverOffered(first));
    EXPECT_TRUE(EverOffered(second));
}

TEST_F(PowerUpGeneratorTest, AThinPoolGivesAShortOfferAndAnEmptyOneNone) {
    PowerUp* only = Add();
    PowerUp* locked = Add();
    locked->prereqs = {records.front().get()};
    generator->SetUpPool({});
    EXPECT_EQ(generator->GetRandomPowerUp(3), std::vector<PowerUp*>{only});

    generator->RemoveFromPool(only);
    // Taking the first record empties the pool of eligible cards and unlocks the second in the
    // same step, so the offer is again one card long.
    EXPECT_EQ(generator->GetRandomPowerUp(3), std::vector<PowerUp*>{locked});
    generator->RemoveFromPool(locked);
    EXPECT_TRUE(generator->GetRandomPowerUp(3).empty());
}

}  // namespace
