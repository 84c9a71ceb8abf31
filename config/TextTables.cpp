/*
 * Loads the Chinese and English text tables, checks them against each other and answers lookups.
 * `Load` reads both files first, then checks the placeholders, the keys the code names and the
 * match between the tables, adding faults to the caller's list instead of stopping at the first.
 * `CheckDataText` works on the loaded tables and covers texts whose Chinese lies in a record's own
 * file, with just the English held here.
 */
#include "config/TextTables.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "config/TextKeys.h"
#include "engine/base/JsonText.h"

namespace rg {

namespace {

using Table = std::map<std::string, std::string, std::less<>>;

// The table in file `name`: an object of texts. Faults name the file and the key.
Table ReadTable(const DataSource& source, const std::string& name, DataFaults& faults) {
    Table table;
    const std::string label = source.Label(name);
    const std::optional<std::string> text = source.Text(name);
    if (!text) {
        faults.Add(label, "", "is missing or cannot be read");
        return table;
    }
    engine::JsonProblem problem;
    const std::optional<nlohmann::json> root = engine::JsonText::Parse<nlohmann::json>(*text, &problem);
    if (!root) {
        if (problem.kind == engine::JsonProblem::Kind::Syntax)
            faults.Add(label, problem.position, "is not valid JSON: " + problem.message);
        else
            faults.Add(label, problem.keyPath, problem.message);
        return table;
    }
    if (!root->is_object()) {
        faults.Add(label, "", "must hold a JSON object of texts");
        return table;
    }
    for (const auto& [key, value] : root->items()) {
        if (!value.is_string()) {
            faults.Add(label, key, "must be a text");
            continue;
        }
        table.emplace(key, value.get<std::string>());
    }
    return table;
}

// The first placeholder of `text` the lookups cannot format as they should, or none. A text may
// hold "{N}" and "{N:02}" (a two-digit number) for N below the most arguments a lookup passes,
// and "{{" / "}}" for a brace; anything else (a width of two billion, a stray brace) is refused.
std::optional<std::string> BadPlaceholder(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A doubled brace stands for one literal brace, so both characters are skipped together:
        // "{{0}}" holds no placeholder for this check.
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            ++i;
            continue;
        }
        if (c == '}') return std::string("}");
        if (c != '{') continue;
        const std::size_t close = text.find('}', i);
        if (close == std::string_view::npos) return std::string(text.substr(i, 12));
        const std::string_view inside = text.substr(i + 1, close - i - 1);
        const bool plain = inside.size() == 1 || (inside.size() == 4 && inside.substr(1) == ":02");
        // `plain` is tested first so that `inside[0]` is not read for "{}", whose inside is empty.
        // Just one digit fits: "{12}" has two characters inside and is refused, while "{1:02}" has
        // four and passes if 1 is below the limit.
        if (!plain || inside[0] < '0' || inside[0] >= '0' + TextTables::MaxArguments)
            return std::string(text.substr(i, std::min<std::size_t>(close - i + 1, 40)));
        // Moves to the closing brace, which the loop then steps over; otherwise it would be read
        // as a stray "}".
        i = close;
    }
    return std::nullopt;
}

void CheckPlaceholders(const std::string& label, const std::string& key, std::string_view text,
                       DataFaults& faults) {
    if (const std::optional<std::string> bad = BadPlaceholder(text))
        faults.Add(label, key,
                   fmt::format("has the placeholder \"{}\"; a text may hold only {{0}} to {{{}}}, each "
                               "plain or as {{0:02}}",
                               *bad, TextTables::MaxArguments - 1));
}

}  // namespace

bool TextTables::IsDataKey(std::string_view key) {
    return key.starts_with("card.") || key.starts_with("powerup.");
}

// Gives a form in which two texts can be compared: the placeholders sorted and joined, repeats
// kept. "{1} of {0}" and "{0}/{1}" both give "{0}{1}", so a translation may reorder them, but "{0}
// {0}" gives "{0}{0}" and does not match "{0}".
std::string TextTables::Placeholders(std::string_view text) {
    std::vector<std::string> found;
    for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        const std::size_t close = text.find('}', open);
        if (close == std::string_view::npos) break;
        found.emplace_back(text.substr(open, close - open + 1));
        open = close;
    }
    std::sort(found.begin(), found.end());
    std::string joined;
    for (const std::string& p : found) joined += p;
    return joined;
}

TextTables TextTables::Load(const DataSource& source, DataFaults& faults) {
    TextTables tables;
    tables.chinese_ = ReadTable(source, ChineseFile, faults);
    tables.english_ = ReadTable(source, EnglishFile, faults);
    tables.englishLabel_ = source.Label(EnglishFile);
    // `faults` belongs to the caller, so faults added before this call also end the work here. A
    // file that could not be read leaves an empty table, and the comparisons below would then
    // report the other table's keys as missing one by one.
    if (!faults.Empty()) return tables;

    const std::string zhLabel = source.Label(ChineseFile);
    const std::string& enLabel = tables.englishLabel_;
    for (const auto& [key, zh] : tables.chinese_) CheckPlaceholders(zhLabel, key, zh, faults);
    for (const auto& [key, en] : tables.english_) CheckPlaceholders(enLabel, key, en, faults);
    // A key the code names and no table has would show on screen as the key itself (a key only
    // one table has is reported below).
    for (const std::string_view key : TextKeys::All()) {
        if (tables.chinese_.contains(key) || tables.english_.contains(key)) continue;
        faults.Add(zhLabel, std::string(key), "is missing (the game shows this text)");
        faults.Add(enLabel, std::string(key), "is missing (the game shows this text)");
    }
    // Data keys get no exemption in this direction: "card.1001.name" in the Chinese table alone is
    // a fault, while in the English table alone the next loop lets it pass.
    for (const auto& [key, zh] : tables.chinese_) {
        auto en = tables.english_.find(key);
        if (en == tables.english_.end()) {
            faults.Add(enLabel, key, fmt::format("is missing (it has a text in {})", zhLabel));
            continue;
        }
        if (Placeholders(zh) != Placeholders(en->second))
            faults.Add(enLabel, key,
                       fmt::format("has the placeholders \"{}\" but {} has \"{}\"", Placeholders(en->second),
                                   zhLabel, Placeholders(zh)));
    }
    for (const auto& [key, en] : tables.english_) {
        if (tables.chinese_.contains(key)) continue;
        if (IsDataKey(key)) continue;  // its Chinese is in the data file of its record
        faults.Add(zhLabel, key, fmt::format("is missing (it has a text in {})", enLabel));
    }
    return tables;
}

// There is no fallback to the other language, so a data key whose Chinese is only in its record's
// file gives null for Chinese. The pointer leads into the table itself and holds only as long as
// this object and that entry do.
const std::string* TextTables::Find(Language language, std::string_view key) const {
    const Table& table = language == Language::English ? english_ : chinese_;
    auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}

void TextTables::CheckDataText(const std::string& file, const std::string& keyPath, const std::string& key,
                               const std::string& chinese, DataFaults& faults) const {
    auto en = english_.find(key);
    if (en == english_.end()) {
        faults.Add(file, keyPath,
                   fmt::format("has no English text: {} has no key \"{}\"", englishLabel_, key));
        return;
    }
    // Only the Chinese is checked here, since `Load` checks the English placeholders itself once
    // both files have been read without faults.
    CheckPlaceholders(file, keyPath, chinese, faults);
    if (Placeholders(chinese) != Placeholders(en->second))
        faults.Add(file, keyPath,
                   fmt::format("has the placeholders \"{}\" but its English ({}: {}) has \"{}\"",
                               Placeholders(chinese), englishLabel_, key, Placeholders(en->second)));
}

}  // namespace rg
