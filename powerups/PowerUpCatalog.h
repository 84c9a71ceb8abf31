#pragma once
// The authored power-up records and the pool a battle may offer, read from "powerups.json". It
// owns every record for the program's life; generators and offers borrow them. Each record names
// its kind and an `id` by which others name it as `prereqs` or `nextLevelPower`. Any fault (an
// unknown kind, a missing or mistyped number, a name that matches no id) throws a `DataError`
// naming the file and the key path. Loaded once at start-up, main thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "powerups/PowerUpPoolProfile.h"

namespace rg {

class DataFaults;
class DataSource;
class PowerUp;
class TextTables;

class PowerUpCatalog {
public:
    // Reads `text`; `label` names the file in faults.
    static PowerUpCatalog Parse(const std::string& text, const std::string& label);
    // Reads "powerups" from `source`.
    static PowerUpCatalog Load(const DataSource& source);

    // The record with `id`, or null.
    PowerUp* Find(const std::string& id) const;
    const std::vector<std::unique_ptr<PowerUp>>& All() const { return records; }

    // Checks that every record's texts have their English in `texts`; faults name `label` and the key path.
    void CheckTexts(const TextTables& texts, const std::string& label, DataFaults& faults) const;

    PowerUpPoolProfile profile;

private:
    // A text a record gives in Chinese: where it is and the key of its English.
    struct DataText {
        std::string keyPath;
        std::string key;
        std::string chinese;
    };
    std::vector<DataText> dataTexts;

    std::vector<std::unique_ptr<PowerUp>> records;
    std::map<std::string, PowerUp*> byId;
};

}  // namespace rg
