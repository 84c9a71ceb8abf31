#include "progression/SaveJson.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <version>

#include "common/Defines.h"
#include "engine/base/JsonText.h"
#include "engine/base/Log.h"

namespace rg {
namespace {

#if !defined(__cpp_lib_to_chars)
// The shortest round-trip digits of `value` in the scientific form of std::to_chars
// ("d.ddde+XX"), made from fmt's shortest form, for C++ libraries without a floating to_chars.
std::string ShortestScientific(float value) {
    const std::string shortest = fmt::format("{}", value);
    std::string_view text(shortest);
    std::string out;
    if (!text.empty() && text.front() == '-') {
        out = "-";
        text.remove_prefix(1);
    }
    int exponent = 0;
    if (const std::size_t e = text.find_first_of("eE"); e != std::string_view::npos) {
        exponent = std::stoi(std::string(text.substr(e + 1)));
        text = text.substr(0, e);
    }
    const std::size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const std::string_view fraction =
        dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    std::string digits = std::string(whole) + std::string(fraction);
    exponent += static_cast<int>(whole.size()) - 1;
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return out + "0e+00";
    exponent -= static_cast<int>(first);
    digits.erase(0, first);
    digits.erase(digits.find_last_not_of('0') + 1);
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += fmt::format("e{}{:02}", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    return out;
}
#endif

// Reading keeps floats as floats, so a float's shortest text comes back bit for bit.
using Json =
    nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// The ranges a read record is held to. Far beyond anything a game reaches, and far enough
// inside the integer limits that sums and products of them cannot overflow.
constexpr int kMaxAmount = 1'000'000'000;  // gold, experience, fragments, wave records
constexpr int kMaxHealth = 100'000'000;
constexpr int kMaxStageIndex = 10'000;
constexpr int kMaxId = 1'000'000;
constexpr int kMaxSoldierCount = 100;
constexpr int kMaxTiLi = 1'000'000;
constexpr int kMaxCountLeftSeconds = 86'400;
constexpr int kMaxPlayerLevel = 1'000'000;
// Far past any clock, and small enough that its distance to any time now fits in 64 bits.
constexpr std::int64_t kMaxTimeStamp = std::numeric_limits<std::int64_t>::max() / 2;
constexpr float kMaxShare = 1000.0f;  // revive share and experience bonus
// Army cards: the data holds card identifiers to 1..1500 (2001 and up are other reward items),
// and the menu has this many on-stage slots.
constexpr int kFirstCardId = 1;
constexpr int kLastCardId = 1500;
constexpr std::size_t kOnStageSlots = Defines::maxOnStageArmyCount;
// A stage index list holds each stage at most once.
constexpr std::size_t kMaxStageListSize = kMaxStageIndex + 1;

// ---- writing ----

// Builds one line of compact JSON; the caller supplies keys in order.
class Writer {
public:
    std::string out;

    // Writes the name unescaped, so it must hold no quotes, backslashes or control characters; the
    // names used are the table's literals and decimal numbers. Setting `fresh_` lets the value
    // follow the colon without a comma.
    Writer& Key(std::string_view name) {
        Separate();
        out += '"';
        out += name;
        out += "\":";
        fresh_ = true;
        return *this;
    }
    void Open(char bracket) {
        Separate();
        out += bracket;
        fresh_ = true;
    }
    // No comma goes before a closing bracket. Clearing `fresh_` makes the closed object or list
    // count as a written value, also when it is empty, so the next sibling gets its comma.
    void Close(char bracket) {
        out += bracket;
        fresh_ = false;
    }
    void Int(std::int64_t v) { Raw(std::to_string(v)); }
    void Bool(bool v) { Raw(v ? "true" : "false"); }
    void Float(float v) { Raw(SaveJson::FormatFloat(v)); }
    void Text(const std::optional<std::string>& v) {
        // Invalid UTF-8 in a text is replaced rather than failing the whole save.
        Raw(v ? nlohmann::json(*v).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) : "null");
    }
    void IntList(const std::vector<int>& list) {
        Open('[');
        for (int v : list) Int(v);
        Close(']');
    }

private:
    // Puts a comma before everything except what directly follows an opening bracket or a key. The
    // list 1, 2 comes out as [1,2]: the first item finds `fresh_` set and clears it, the second
    // finds it clear.
    void Separate() {
        if (!fresh_) out += ',';
        fresh_ = false;
    }
    void Raw(std::string_view text) {
        Separate();
        out += text;
    }
    bool fresh_ = true;
};

// ---- reading ----

// Reads one value of a known key over a default, warning about values of the wrong kind.
class Reader {
public:
    // `prefix` names the object in warnings ("armyLevelDict.1001."); each key whose value is
    // dropped or clamped is added to `repaired`.
    Reader(const Json& object, std::vector<std::string>& repaired, std::string prefix = "")
        : object_(object), repaired_(repaired), prefix_(std::move(prefix)) {}

    // A reader of the object under `key`, naming its keys below this one's.
    Reader Below(const char* key, const Json& object) const {
        Reader below(object, repaired_, prefix_ + key + ".");
        below.warnings_ = warnings_;
        return below;
    }

    const Json* Find(const char* key) const {
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }

    static std::optional<std::int64_t> AsInteger(const Json& v, std::int64_t lo, std::int64_t hi) {
        // Unsigned values are tested first because `is_number_integer` is also true for them, and
        // reading one above 2^63 - 1 as signed would change its value. Comparing as unsigned
        // requires `hi` to be non-negative; `lo` is not checked here, so it must not be above
        // zero, as holds for both callers.
        if (v.is_number_unsigned()) {
            std::uint64_t u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(hi)) return std::nullopt;
            return static_cast<std::int64_t>(u);
        }
        if (v.is_number_integer()) {
            std::int64_t i = v.get<std::int64_t>();
            if (i < lo || i > hi) return std::nullopt;
            return i;
        }
        // A whole float such as 300.0 is taken as the integer it spells.
        if (v.is_number_float()) {
            double d = v.get<float>();
            // For a 32-bit target, 2147483648.0 is refused because it is not below `hi` + 1. An
            // integer literal too long for 64 bits arrives as a float as well, and is refused by
            // this same range test. A fraction such as 2.5 fails the `trunc` comparison.
            if (std::isfinite(d) && d == std::trunc(d) && d >= static_cast<double>(lo) &&
                d < static_cast<double>(hi) + 1.0)  // hi itself may round up to 2^63
                return static_cast<std::int64_t>(d);
        }
        return std::nullopt;
    }
    static std::optional<int> AsInt(const Json& v) {
        auto i = AsInteger(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        if (!i) return std::nullopt;
        return static_cast<int>(*i);
    }

    void Int(const char* key, int& field) {
        if (const Json* v = Find(key)) {
            if (auto i = AsInt(*v))
                field = *i;
            else
                Skip(key, "a 32-bit integer", *v);
        }
    }
    void Int64(const char* key, std::int64_t& field) {
        if (const Json* v = Find(key)) {
            auto i = AsInteger(*v, std::numeric_limits<std::int64_t>::min(),
                               std::numeric_limits<std::int64_t>::max());
            if (i)
                field = *i;
            else
                Skip(key, "a 64-bit integer", *v);
        }
    }
    void Bool(const char* key, bool& field) {
        if (const Json* v = Find(key)) {
            if (v->is_boolean())
                field = v->get<bool>();
            else
                Skip(key, "true or false", *v);
        }
    }
    void Float(const char* key, float& field) {
        if (const Json* v = Find(key)) {
            if (v->is_number() && std::isfinite(v->get<float>()))
                field = v->get<float>();
            else
                Skip(key, "a finite float", *v);
        }
    }
    void Text(const char* key, std::optional<std::string>& field) {
        if (const Json* v = Find(key)) {
            if (v->is_string())
                field = v->get<std::string>();
            else if (v->is_null())
                field.reset();
            else
                Skip(key, "a text or null", *v);
        }
    }
    // A list of distinct integers in lo..hi, at most `most` of them: items outside, repeated or
    // past the end are dropped (and the key reported), so a flooded list never grows.
    void IntList(const char* key, std::vector<int>& list, int lo, int hi, std::size_t most) {
        const Json* v = Find(key);
        if (!v) return;
        if (!v->is_array()) return Skip(key, "an array of integers", *v);
        list.clear();
        std::vector<bool> seen(static_cast<std::size_t>(hi - lo) + 1);
        std::size_t dropped = 0;
        for (const Json& item : *v) {
            auto i = AsInt(item);
            if (!i) {
                Skip(key, "integer items", item);
            } else if (*i < lo || *i > hi || list.size() >= most || seen[static_cast<std::size_t>(*i - lo)]) {
                ++dropped;
            } else {
                seen[static_cast<std::size_t>(*i - lo)] = true;
                list.push_back(*i);
            }
        }
        if (dropped > 0) {
            Warn("save: '{}{}' had {} items out of {}..{}, repeated or past {}; dropped", prefix_, key,
                 dropped, lo, hi, most);
            Repaired(key);
        }
    }
    // Members whose key is outside lo..hi are dropped (and the key reported).
    void IntDict(const char* key, std::map<int, int>& dict, int lo, int hi) {
        const Json* v = Find(key);
        if (!v) return;
        if (!v->is_object()) return Skip(key, "an object", *v);
        for (auto it = v->begin(); it != v->end(); ++it) {
            auto id = ParseKey(key, it.key(), lo, hi);
            auto value = AsInt(it.value());
            if (!value) Skip(key, "integer values", it.value());
            if (id && value) dict[*id] = *value;
        }
    }

    // A dictionary member name as the integer it spells, when that is inside lo..hi.
    std::optional<int> ParseKey(const char* dict, const std::string& text, int lo, int hi) {
        int value = 0;
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, value);
        if (ec != std::errc() || ptr != end || text.empty()) {
            Warn("save: '{}{}' member '{}' is not a decimal integer; skipped", prefix_, dict, text);
            Repaired(dict);
            return std::nullopt;
        }
        if (value < lo || value > hi) {
            Warn("save: '{}{}' member '{}' is outside {}..{}; skipped", prefix_, dict, text, lo, hi);
            Repaired(dict);
            return std::nullopt;
        }
        return value;
    }

    void Skip(const char* key, const char* wanted, const Json& got) {
        Warn("save: '{}{}' should be {} but is {} ({}); keeping the default", prefix_, key, wanted,
             got.type_name(), Abbreviate(got));
        Repaired(key);
    }

    // Brings `field` into lo..hi; a value already inside is kept exactly.
    template <class T>
    void Clamp(const char* key, T& field, T lo, T hi) {
        if (field >= lo && field <= hi) return;
        const T clamped = field < lo ? lo : hi;
        Warn("save: '{}{}' is {}, outside {}..{}; clamped to {}", prefix_, key, field, lo, hi, clamped);
        field = clamped;
        Repaired(key);
    }

private:
    // One line a fault, up to a limit a read: a save flooded with bad items logs a page, not a
    // million lines.
    template <class... A>
    void Warn(fmt::format_string<A...> format, A&&... args) {
        constexpr int kMaxWarnings = 100;
        const int count = (*warnings_)++;
        if (count < kMaxWarnings)
            engine::Log::Warn(format, std::forward<A>(args)...);
        else if (count == kMaxWarnings)
            engine::Log::Warn("save: more faults in this save are not logged");
    }
    void Repaired(const char* key) {
        std::string name = prefix_ + key;
        if (std::find(repaired_.begin(), repaired_.end(), name) == repaired_.end())
            repaired_.push_back(std::move(name));
    }

    static std::string Abbreviate(const Json& v) {
        // Invalid UTF-8 is replaced because a strict dump would throw in the middle of a warning.
        std::string text = v.dump(-1, ' ', false, Json::error_handler_t::replace);
        // Keeps the quoted value to 40 bytes at most: 37 of text and three dots.
        if (text.size() > 40) text = text.substr(0, 37) + "...";
        return text;
    }

    const Json& object_;
    std::vector<std::string>& repaired_;
    std::string prefix_;
    int ownWarnings_ = 0;
    int* warnings_ = &ownWarnings_;  // shared by the readers of one save's nested objects
};

}  // namespace

std::string SaveJson::FormatFloat(float value) {
    if (!std::isfinite(value)) {
        engine::Log::Warn("save: float {} has no JSON form; written as null", value);
        return "null";
    }
    if (value == 0.0f) return std::signbit(value) ? "-0.0" : "0.0";

        // Shortest round-trip digits come from to_chars in scientific form: "d.ddde+XX".
#if defined(__cpp_lib_to_chars)
    char sci[32];
    auto [end, ec] = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific);
    std::string_view text(sci, static_cast<std::size_t>(end - sci));
#else
    const std::string sciText = ShortestScientific(value);
    std::string_view text(sciText);
#endif
    std::string sign;
    if (text.front() == '-') {
        sign = "-";
        text.remove_prefix(1);
    }
    std::size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.') digits += c;
    int exponent = 0;
    std::string_view expText = text.substr(e + 1);
    if (expText.front() == '+') expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);

    // n: where the decimal point falls, counted in digits from the first one.
    const int k = static_cast<int>(digits.size());
    const int n = exponent + 1;
    constexpr int kMinPoint = -4;  // 0.0001 is written plainly, 0.00001 as 1e-05
    constexpr int kMaxPoint = 15;  // whole values up to 15 digits are written plainly
    if (k <= n && n <= kMaxPoint)
        return sign + digits + std::string(static_cast<std::size_t>(n - k), '0') + ".0";
    if (0 < n && n <= kMaxPoint)
        return sign + digits.substr(0, static_cast<std::size_t>(n)) + "." +
               digits.substr(static_cast<std::size_t>(n));
    if (kMinPoint < n && n <= 0) return sign + "0." + std::string(static_cast<std::size_t>(-n), '0') + digits;
    return sign + std::string(text);
}

namespace {

using Nested = SaveField::Nested;
using D = GameSaveData;

// The order here is the order in the written text; reading looks keys up by name and does not
// depend on it. The kind of each member pointer selects how the value is written and read.
// Changing a key string makes values stored under the old one go unread, so they fall back to the
// default.
constexpr SaveField kFields[] = {
    {"currentStageIndex", &D::currentStageIndex},
    {"currentGoldCount", &D::currentGoldCount},
    {"isMenuUIGuideFinished", &D::isMenuUIGuideFinished},
    {"isStageHandleInputGuideFinished", &D::isStageHandleInputGuideFinished},
    {"basementHealth", &D::basementHealth},
    {"skillAddedHealth", &D::skillAddedHealth},
    {"maxAppliedSkillID", &D::maxAppliedSkillID},
    {"isReviveCountAdded", &D::isReviveCountAdded},
    {"soldierCount", &D::soldierCount},
    {"baseMentReviveHealthPercentage", &D::baseMentReviveHealthPercentage},
    {"currrentTiLi", &D::currrentTiLi},
    {"TimeStamp", &D::TimeStamp},
    {"countLeftSeconds", &D::countLeftSeconds},
    {"battleExpBonus", &D::battleExpBonus},
    {"isMuteSFX", &D::isMuteSFX},
    {"PlayerLevelSystem", Nested::PlayerLevelSystem},
    {"armyLevelDict", Nested::ArmyLevelDict},
    {"armyOnStageIDList", &D::armyOnStageIDList},
    {"stageHighestRecordDict", Nested::StageHighestRecordDict},
    {"halfRewardGotStageIndexList", &D::halfRewardGotStageIndexList},
    {"finishRewardGotStageIndexList", &D::finishRewardGotStageIndexList},
    {"isPowerUpSharedToday", &D::isPowerUpSharedToday},
    {"currentShareDate", &D::currentShareDate},
};

// Joins one lambda per kind of field into a single visitor. Member pointers of different types do
// not convert to each other, so each kind reaches its own lambda, and a kind without one fails to
// compile.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// `ToJson` has already written the key, so each case must produce exactly one value, here one
// object, or the text would stop being valid JSON.
void WriteNested(Writer& w, Nested which, const GameSaveData& d) {
    switch (which) {
        case Nested::PlayerLevelSystem:
            w.Open('{');
            w.Key("currentLevel").Int(d.PlayerLevelSystem.GetCurrentLevel());
            w.Key("currentExp").Int(d.PlayerLevelSystem.GetCurrentExp());
            w.Key("expRequiredForNextLevel").Int(d.PlayerLevelSystem.GetExpRequiredForNextLevel());
            w.Close('}');
            break;
        case Nested::ArmyLevelDict:
            w.Open('{');
            for (const auto& [id, card] : d.armyLevelDict) {
                // The test comes before the card's key is written; skipping after it would leave a
                // key without a value.
                if (!card) {
                    engine::Log::Warn("save: army card {} has no level object; not written", id);
                    continue;
                }
                w.Key(std::to_string(id));
                w.Open('{');
                w.Key("currentLevel").Int(card->GetCurrentLevel());
                w.Key("currentExp").Int(card->GetCurrentExp());
                w.Close('}');
            }
            w.Close('}');
            break;
        case Nested::StageHighestRecordDict:
            w.Open('{');
            for (const auto& [stage, wave] : d.stageHighestRecordDict) w.Key(std::to_string(stage)).Int(wave);
            w.Close('}');
            break;
    }
}

}  // namespace

std::span<const SaveField> SaveJson::Fields() { return kFields; }

std::string SaveJson::ToJson(const GameSaveData& d) {
    Writer w;
    w.Open('{');
    for (const SaveField& field : kFields) {
        w.Key(field.key);
        std::visit(Overloaded{[&](int D::*m) { w.Int(d.*m); }, [&](bool D::*m) { w.Bool(d.*m); },
                              [&](float D::*m) { w.Float(d.*m); }, [&](std::int64_t D::*m) { w.Int(d.*m); },
                              [&](std::vector<int> D::*m) { w.IntList(d.*m); },
                              [&](std::optional<std::string> D::*m) { w.Text(d.*m); },
                              [&](Nested which) { WriteNested(w, which, d); }},
                   field.member);
    }
    w.Close('}');
    // `out` is a member and not a local variable, so without the explicit move the whole text
    // would be copied.
    return std::move(w.out);
}

std::unique_ptr<GameSaveData> SaveJson::FromJson(std::string_view text, std::string* error,
                                                 std::vector<std::string>* repairedKeys) {
    engine::JsonProblem problem;
    std::optional<Json> root = engine::JsonText::Parse<Json>(text, &problem);
    // A number too large for a float fails the float parse; read such a file with doubles so
    // that only that value is lost (it then fails its own check below).
    if (!root && problem.kind == engine::JsonProblem::Kind::TooLarge) {
        if (auto wide = engine::JsonText::Parse<nlohmann::json>(text, &problem)) root = Json(*wide);
    }
    if (!root || !root->is_object()) {
        if (error) {
            if (!root)
                *error =
                    problem.kind == engine::JsonProblem::Kind::Syntax
                        ? "not valid JSON"
                        : "not readable: " + (problem.keyPath.empty() ? "" : "'" + problem.keyPath + "' ") +
                              problem.message;
            else
                *error = std::string("a JSON ") + root->type_name() + ", not an object";
        }
        return nullptr;
    }

    // Inside the reader (a friend of the level systems): the nested fields.
    auto readNested = [](Reader& r, const char* key, Nested which, GameSaveData& d) {
        if (which == Nested::StageHighestRecordDict) {
            r.IntDict(key, d.stageHighestRecordDict, 0, kMaxStageIndex);
            return;
        }
        const Json* v = r.Find(key);
        if (!v) return;
        if (!v->is_object()) {
            r.Skip(key, "an object", *v);
            return;
        }
        if (which == Nested::PlayerLevelSystem) {
            // The level object is filled in place, so its growth factor stays the new one's.
            Reader level = r.Below(key, *v);
            LevelSystem& p = d.PlayerLevelSystem;
            level.Int("currentLevel", p.currentLevel);
            level.Int("currentExp", p.currentExp);
            int required = p.expRequiredForNextLevel;
            level.Int("expRequiredForNextLevel", required);
            // A requirement below 1 could never be met and would stall every gain.
            if (required >= 1)
                p.expRequiredForNextLevel = required;
            else
                level.Skip("expRequiredForNextLevel", "at least 1", Json(required));
            level.Clamp("currentLevel", p.currentLevel, 1, kMaxPlayerLevel);
            level.Clamp("currentExp", p.currentExp, 0, kMaxAmount);
            level.Clamp("expRequiredForNextLevel", p.expRequiredForNextLevel, 1, kMaxAmount);
            return;
        }
        for (auto it = v->begin(); it != v->end(); ++it) {
            auto id = r.ParseKey(key, it.key(), kFirstCardId, kLastCardId);
            if (!id) continue;
            if (!it.value().is_object()) {
                r.Skip(key, "card objects", it.value());
                continue;
            }
            // Each card starts locked and takes what was stored.
            auto card = std::make_shared<ArmyLevelSystem>(0);
            Reader fields = r.Below((std::string(key) + "." + it.key()).c_str(), it.value());
            fields.Int("currentLevel", card->currentLevel);
            fields.Int("currentExp", card->currentExp);
            fields.Clamp("currentLevel", card->currentLevel, 0, ArmyLevelSystem::MaxLevel);
            fields.Clamp("currentExp", card->currentExp, 0, kMaxAmount);
            d.armyLevelDict[*id] = std::move(card);
        }
    };

    std::vector<std::string> repaired;
    auto d = std::make_unique<GameSaveData>();
    Reader r(*root, repaired);
    for (const SaveField& field : kFields) {
        const char* key = field.key;
        std::visit(
            Overloaded{[&](int D::*m) { r.Int(key, (*d).*m); }, [&](bool D::*m) { r.Bool(key, (*d).*m); },
                       [&](float D::*m) { r.Float(key, (*d).*m); },
                       [&](std::int64_t D::*m) { r.Int64(key, (*d).*m); },
                       [&](std::vector<int> D::*m) {
                           if (m == &D::armyOnStageIDList)
                               r.IntList(key, (*d).*m, kFirstCardId, kLastCardId, kOnStageSlots);
                           else
                               r.IntList(key, (*d).*m, 0, kMaxStageIndex, kMaxStageListSize);
                       },
                       [&](std::optional<std::string> D::*m) { r.Text(key, (*d).*m); },
                       [&](Nested which) { readNested(r, key, which, *d); }},
            field.member);
    }

    // Values no play can reach are brought back into reach, so that nothing computed from them
    // overflows; every value a real game writes is inside and kept as it is.
    r.Clamp("currentStageIndex", d->currentStageIndex, 0, kMaxStageIndex);
    r.Clamp("currentGoldCount", d->currentGoldCount, 0, kMaxAmount);
    r.Clamp("basementHealth", d->basementHealth, 1, kMaxHealth);
    r.Clamp("skillAddedHealth", d->skillAddedHealth, 0, kMaxHealth);
    r.Clamp("maxAppliedSkillID", d->maxAppliedSkillID, 0, kMaxId);
    r.Clamp("soldierCount", d->soldierCount, 0, kMaxSoldierCount);
    r.Clamp("baseMentReviveHealthPercentage", d->baseMentReviveHealthPercentage, 0.0f, kMaxShare);
    r.Clamp("currrentTiLi", d->currrentTiLi, -kMaxTiLi, kMaxTiLi);
    r.Clamp("TimeStamp", d->TimeStamp, std::int64_t{0}, kMaxTimeStamp);
    r.Clamp("countLeftSeconds", d->countLeftSeconds, 0, kMaxCountLeftSeconds);
    r.Clamp("battleExpBonus", d->battleExpBonus, 0.0f, kMaxShare);
    for (auto& [stage, wave] : d->stageHighestRecordDict)
        r.Clamp("stageHighestRecordDict", wave, 0, kMaxAmount);

    if (repairedKeys) *repairedKeys = std::move(repaired);
    return d;
}

}  // namespace rg
