#pragma once
// The save file's text form of `GameSaveData`. Writing gives one line of compact JSON with the
// keys in the record's field order, integers in decimal, floats in the shortest text that
// reads back to the same float (whole values as "2.0", tiny or huge ones as "1e-05"), a
// missing text as null, and dictionary keys as the decimal text of their integer. Reading
// starts from a new record and fills in what the text has, so old and partial files load:
// missing keys keep their new-record values, unknown keys are ignored, a value of the wrong
// kind is skipped and one out of range clamped, each with a warning in the log. Lists and
// dictionaries hold only what can exist: card ids of 1..1500, each on stage once and at most
// as many as the on-stage slots, stage indices each once; a flooded list is cut while it is read
// and never grows. Stateless; used by the save manager.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/GameSaveData.h"

namespace rg {

// One key of the save file and the record's field behind it, in file order. The plain fields
// name their member; the three nested ones (the player's level, the army cards, the stage
// records) are written and read by code of their own.
struct SaveField {
    enum class Nested { PlayerLevelSystem, ArmyLevelDict, StageHighestRecordDict };
    using Member = std::variant<int GameSaveData::*, bool GameSaveData::*, float GameSaveData::*,
                                std::int64_t GameSaveData::*, std::vector<int> GameSaveData::*,
                                std::optional<std::string> GameSaveData::*, Nested>;
    const char* key;
    Member member;
};

class SaveJson {
public:
    // Every key of the file with its field, in the order written; the writer and the reader
    // both walk it, and so does the round-trip test.
    static std::span<const SaveField> Fields();

    static std::string ToJson(const GameSaveData& data);
    // The record in `text`, or null when the text is not a JSON object at all (empty, cut
    // short, malformed, nested too deep to walk safely, or another kind of value); `error`
    // then says why.
    // Values outside their sane range (negative health, a time stamp before 1970...) are
    // clamped into it; `repairedKeys` (when given) lists each key, as a path such as
    // "armyLevelDict.1001.currentExp", whose value was dropped or clamped.
    static std::unique_ptr<GameSaveData> FromJson(std::string_view text, std::string* error = nullptr,
                                                  std::vector<std::string>* repairedKeys = nullptr);
    // A float as the save file writes it.
    static std::string FormatFloat(float value);
};

}  // namespace rg
