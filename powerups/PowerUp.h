#pragma once
// A battle-long bonus the player picks from the level-up offer. Each power-up is an authored,
// read-only record of one of eighteen kinds; the kind fixes what taking it does, the record holds
// the numbers, texts and icon. Records are owned by the power-up catalogue (`PowerUpCatalog`) and
// shared by every battle; taking one only changes the battle components that observe its
// notification. `ApplyAndNotify` runs on the main thread when the player confirms a choice.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class NotificationCenter;
}

namespace rg {

class PowerUp : public engine::Object {
public:
    ~PowerUp() override = default;

    // Art id of the icon shown in the offer.
    std::string icon;
    // 0: always eligible; otherwise the soldier kind that must be on stage this battle.
    std::int32_t requiredArmyID = 0;
    // Power-ups that must have been taken before this one is offered (only the first counts).
    std::vector<PowerUp*> prereqs;
    // The next level of the same bonus, previewed in the offer; null for the last level.
    PowerUp* nextLevelPower = nullptr;
    std::string id;          // the record's id in the data file
    std::string nameString;  // as the data file gives it (Chinese)
    std::string levelText;   // as the data file gives it (Chinese)
    bool isRepeatable = false;

    // The name and level texts in the current language (the English under "powerup.<id>.name"
    // and "powerup.<id>.level" in data/texts_en.json).
    std::string Name() const;
    std::string LevelLabel() const;

    // The text the offer shows; every kind writes its own from its numbers.
    virtual std::string description() const { return description_; }
    virtual void SetDescription(std::string text) { description_ = std::move(text); }

    // The kind's name as it appears in the data files.
    virtual const char* Kind() const = 0;

    // Takes the power-up: applies it and tells the battle's observers through `center`.
    void ApplyAndNotify(engine::NotificationCenter& center);

    // A fraction of 1 as a plain percent number: 0.25 -> "25", 0.125 -> "12.5".
    static std::string Percent(float fraction);

protected:
    virtual void Apply(engine::NotificationCenter& center) = 0;

    std::string description_;
};

}  // namespace rg
