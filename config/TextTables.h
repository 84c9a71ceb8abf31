#pragma once
// The game's player-facing texts in every language it speaks: data/texts_zh.json and
// data/texts_en.json, each an object of dotted keys ("menu.tab.army") to texts. Loaded and checked
// once at start-up with the other authored data (`GameData::Load`); the text lookups (config/Texts.h)
// read the copy the app installs. A key one table has and the other lacks, a text that is not a
// string, a text whose `{0}`/`{1}` placeholders differ between the languages, a placeholder the
// lookups cannot format safely (anything but `{N}` or `{N:02}` with N below `MaxArguments`), or a
// key the code names (config/TextKeys.h) that neither table has is a fault naming the file and
// the key.
//
// Texts that other data files give in Chinese (the army cards' names, the power-ups' names) keep
// them there; their English lives in the English table only, under keys built from the record's id
// ("card.1001.name", "powerup.heal_wave_1.name"). `CheckDataText` is how those files' loaders
// refuse a record whose text has no English.

#include <map>
#include <string>
#include <string_view>

#include "config/DataError.h"
#include "config/DataSource.h"
#include "config/Language.h"

namespace rg {

class TextTables {
public:
    static constexpr const char* ChineseFile = "texts_zh";
    static constexpr const char* EnglishFile = "texts_en";
    // The most arguments a text lookup passes; a text's placeholders are numbered below it.
    static constexpr int MaxArguments = 2;

    // Reads and checks both tables of `source`; faults go to `faults` (the tables may then be partial).
    static TextTables Load(const DataSource& source, DataFaults& faults);

    // The text of `key` in `language`, or null.
    const std::string* Find(Language language, std::string_view key) const;

    // Checks the text a data file gives in Chinese at `file`/`keyPath` against the English
    // table's `key`: a missing English text or other placeholders are faults of that record.
    void CheckDataText(const std::string& file, const std::string& keyPath, const std::string& key,
                       const std::string& chinese, DataFaults& faults) const;

    // True for the keys whose Chinese lives in another data file ("card.*", "powerup.*").
    static bool IsDataKey(std::string_view key);
    // The placeholders of `text` ("{0}", "{1:02}", ...), sorted, as one string for comparing.
    static std::string Placeholders(std::string_view text);

private:
    std::map<std::string, std::string, std::less<>> chinese_;
    std::map<std::string, std::string, std::less<>> english_;
    std::string englishLabel_ = "data/texts_en.json";
};

}  // namespace rg
