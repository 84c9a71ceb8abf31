#pragma once
// The save file's text form of `GameSaveData`. Writing gives one line of compact JSON with the
// keys in the record's field order, integers in decimal, floats in the shortest text that
// reads back to the same float (whole values as "2.0", tiny or huge ones as "1e-05"), a
// missing text as null, and dictionary keys as the decimal text of their integer. Reading
// starts from a new record and fills in what the text has, so old and partial files load:
// missing keys keep their new-record values, unknown keys are ignored, and a value of the wrong
// kind is skipped with a warning in the log. Stateless; used by the save manager.

#include <memory>
#include <string>
#include <string_view>

#include "progression/GameSaveData.h"

namespace rg {

class SaveJson {
public:
    static std::string ToJson(const GameSaveData& data);
    // The record in `text`, or null when the text is not a JSON object at all (empty, cut
    // short, malformed, or another kind of value); `error` then says why.
    static std::unique_ptr<GameSaveData> FromJson(std::string_view text, std::string* error = nullptr);
    // A float as the save file writes it.
    static std::string FormatFloat(float value);
};

}  // namespace rg
