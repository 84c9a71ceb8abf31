/*
 * Turns the JSON text of the power-up data into linked records and the pool drawn from in battle.
 * Load fetches the text and Parse works in passes: the first builds each record through MakeKind
 * and enters it in byId, the second resolves the links between records, and the last fills the
 * profile's pool. The order matters because a record may name one that stands later in the list.
 * Reader checks presence and type as fields are read, and a fault leaves by exception, so a partly
 * filled catalogue is never returned.
 */
#include "powerups/PowerUpCatalog.h"

#include <fmt/format.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "config/DataError.h"
#include "config/DataSource.h"
#include "config/TextTables.h"
#include "engine/base/JsonText.h"
#include "powerups/BaseMentHealByEnemyCome.h"
#include "powerups/BaseMentHealByLevelUp.h"
#include "powerups/BaseMentMaxHealthUp.h"
#include "powerups/BurnDamageMulti.h"
#include "powerups/CallArcherHero.h"
#include "powerups/DamageUpToBurnTarget.h"
#include "powerups/DamageUpToFrozenTarget.h"
#include "powerups/Destroy_Row.h"
#include "powerups/DropIntervalUp.h"
#include "powerups/EnemyMoveSpeedDown.h"
#include "powerups/ExpUp.h"
#include "powerups/GainGoldOnce.h"
#include "powerups/HealthUp.h"
#include "powerups/I_Tetris_Easy.h"
#include "powerups/MultiClear_Award.h"
#include "powerups/Remove_All.h"
#include "powerups/Solider_Amount.h"
#include "powerups/TetrisSoldierAmountUp.h"

namespace rg {

namespace {

using Json = nlohmann::json;

// Reads the fields of one record, naming the key path of a fault.
struct Reader {
    // Borrowed from the parsed document, so a Reader must not outlive the Json it was made from.
    const Json& node;
    std::string label;
    std::string path;

    // Joins the record's path and the key: path "powerUps[3]" with key "rowCount" gives
    // "powerUps[3].rowCount". An empty key blames the record as a whole. Being noreturn, it lets
    // callers go on as if the check had passed.
    [[noreturn]] void Fail(const std::string& key, const std::string& problem) const {
        throw DataError(DataFault{label, key.empty() ? path : path + "." + key, problem});
    }
    const Json& Need(const std::string& key) const {
        if (!node.contains(key)) Fail(key, "missing");
        return node.at(key);
    }
    // Whole numbers are accepted too, so 1 in the data reads as 1.0f.
    float Float(const std::string& key) const {
        const Json& v = Need(key);
        if (!v.is_number()) Fail(key, "not a number");
        return v.get<float>();
    }
    // Stricter than Float: a number written with a fraction part, even 2.0, is refused.
    int Int(const std::string& key) const {
        const Json& v = Need(key);
        if (!v.is_number_integer()) Fail(key, "not a whole number");
        return v.get<int>();
    }
    // With `required` false a missing key gives an empty text, but a key that is present with
    // another type is still a fault.
    std::string Text(const std::string& key, bool required = true) const {
        if (!node.contains(key)) {
            if (required) Fail(key, "missing");
            return {};
        }
        if (!node.at(key).is_string()) Fail(key, "not a text");
        return node.at(key).get<std::string>();
    }
};

// Fills the record while its concrete type is still known, then hands it on as a PowerUp. T cannot
// be deduced from a lambda, so each caller names it, and the lambda's `auto&` becomes T&.
template <class T>
std::unique_ptr<PowerUp> New(const Reader&, const std::function<void(T&)>& fill) {
    auto p = std::make_unique<T>();
    fill(*p);
    return p;
}

// Creates the record for `kind` and sets only the fields that kind adds; Parse sets the common
// ones afterwards. The comparison is exact, including case. A new kind needs a branch here as well
// as its class.
std::unique_ptr<PowerUp> MakeKind(const std::string& kind, const Reader& r) {
    if (kind == "BaseMentHealByEnemyCome")
        return New<BaseMentHealByEnemyCome>(
            r, [&](auto& p) { p.RevivePercentByEnemyCome = r.Float("RevivePercentByEnemyCome"); });
    if (kind == "BaseMentHealByLevelUp")
        return New<BaseMentHealByLevelUp>(
            r, [&](auto& p) { p.RevivePercentByLevelUp = r.Float("RevivePercentByLevelUp"); });
    if (kind == "BaseMentMaxHealthUp")
        return New<BaseMentMaxHealthUp>(r, [&](auto& p) { p.addAmount = r.Int("addAmount"); });
    // This kind reads no fields of its own from the record.
    if (kind == "BurnDamageMulti") return std::make_unique<BurnDamageMulti>();
    if (kind == "CallArcherHero")
        return New<CallArcherHero>(r, [&](auto& p) {
            p.arrowCount = r.Int("arrowCount");
            p.arrowDamage = r.Int("arrowDamage");
            // Required for this kind, so a record without it fails to load.
            p._description = r.Text("_description");
        });
    if (kind == "DamageUpToBurnTarget")
        return New<DamageUpToBurnTarget>(r, [&](auto& p) { p.damageBonus = r.Float("damageBonus"); });
    if (kind == "DamageUpToFrozenTarget")
        return New<DamageUpToFrozenTarget>(r, [&](auto& p) { p.damageBonus = r.Float("damageBonus"); });
    if (kind == "Destroy_Row") return New<Destroy_Row>(r, [&](auto& p) { p.rowCount = r.Int("rowCount"); });
    if (kind == "DropIntervalUp")
        return New<DropIntervalUp>(r, [&](auto& p) { p.dropIntervalBonus = r.Float("dropIntervalBonus"); });
    if (kind == "EnemyMoveSpeedDown")
        return New<EnemyMoveSpeedDown>(r, [&](auto& p) { p.reduction = r.Float("reduction"); });
    if (kind == "ExpUp") return New<ExpUp>(r, [&](auto& p) { p.expBonus = r.Float("expBonus"); });
    if (kind == "GainGoldOnce") return New<GainGoldOnce>(r, [&](auto& p) { p.count = r.Int("count"); });
    if (kind == "HealthUp") return New<HealthUp>(r, [&](auto& p) { p.healthBonus = r.Float("healthBonus"); });
    if (kind == "I_Tetris_Easy")
        return New<I_Tetris_Easy>(r, [&](auto& p) { p.tetrisCount = r.Int("tetrisCount"); });
    if (kind == "MultiClear_Award")
        return New<MultiClear_Award>(r, [&](auto& p) { p.healthAmount = r.Int("healthAmount"); });
    if (kind == "Remove_All") return std::make_unique<Remove_All>();
    if (kind == "Solider_Amount")
        return New<Solider_Amount>(r, [&](auto& p) { p.soldierAmount = r.Int("soldierAmount"); });
    if (kind == "TetrisSoldierAmountUp")
        return New<TetrisSoldierAmountUp>(r, [&](auto& p) {
            p.tetrisIndex = r.Int("tetrisIndex");
            p._description = r.Text("_description");
        });
    // Reached only when no branch matched; Fail throws, so no return value is needed.
    r.Fail("kind", fmt::format("unknown power-up kind \"{}\"", kind));
}

}  // namespace

// Uses find rather than operator[], which would add a null entry for an unknown id. The caller
// borrows the pointer; `records` keeps ownership.
PowerUp* PowerUpCatalog::Find(const std::string& id) const {
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second;
}

// Works from the list gathered by Parse, so each fault can name the key path where the text stood
// although the JSON is gone by now.
void PowerUpCatalog::CheckTexts(const TextTables& texts, const std::string& label, DataFaults& faults) const {
    for (const DataText& t : dataTexts) texts.CheckDataText(label, t.keyPath, t.key, t.chinese, faults);
}

PowerUpCatalog PowerUpCatalog::Load(const DataSource& source) {
    std::optional<std::string> text = source.Text("powerups");
    if (!text) throw DataError(DataFault{source.Label("powerups"), "", "file missing"});
    return Parse(*text, source.Label("powerups"));
}

PowerUpCatalog PowerUpCatalog::Parse(const std::string& text, const std::string& label) {
    engine::JsonProblem problem;
    std::optional<Json> parsed = engine::JsonText::Parse<Json>(text, &problem);
    if (!parsed) {
        // Broken syntax has no key path to name, so the position in the text takes its place;
        // other problems do have a path.
        if (problem.kind == engine::JsonProblem::Kind::Syntax)
            throw DataError(DataFault{label, problem.position, "not valid JSON: " + problem.message});
        throw DataError(DataFault{label, problem.keyPath, problem.message});
    }
    const Json& root = *parsed;
    // The order of the tests matters: operator[] on a const Json must not be used with a key that
    // is absent.
    if (!root.is_object() || !root.contains("powerUps") || !root["powerUps"].is_array())
        throw DataError(DataFault{label, "powerUps", "missing or not a list"});

    PowerUpCatalog catalog;
    const Json& list = root["powerUps"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        Reader r{list[i], label, fmt::format("powerUps[{}]", i)};
        if (!r.node.is_object()) r.Fail("", "not an object");
        const std::string id = r.Text("id");
        std::unique_ptr<PowerUp> p = MakeKind(r.Text("kind"), r);
        // Without this check a second record would take over the id in byId, and links to the
        // first would silently lead to the second.
        if (catalog.byId.count(id)) r.Fail("id", fmt::format("\"{}\" is used twice", id));
        p->icon = r.Text("icon", false);
        p->nameString = r.Text("nameString");
        p->levelText = r.Text("levelText", false);
        p->id = id;
        // The key must match the one PowerUp::Name builds: id "a1" gives "powerup.a1.name" in both
        // places.
        catalog.dataTexts.push_back({r.path + ".nameString", "powerup." + id + ".name", p->nameString});
        // LevelLabel does not look up an empty level text, so there is no translation to check.
        if (!p->levelText.empty())
            catalog.dataTexts.push_back({r.path + ".levelText", "powerup." + id + ".level", p->levelText});
        // Registered for whichever kind carries the key, not just the kinds that read it in
        // MakeKind.
        if (r.node.contains("_description"))
            catalog.dataTexts.push_back(
                {r.path + "._description", "powerup." + id + ".desc", r.Text("_description")});
        // When absent, the default 0 stays, which ties the power-up to no soldier kind.
        if (r.node.contains("requiredArmyID")) p->requiredArmyID = r.Int("requiredArmyID");
        if (r.node.contains("isRepeatable")) {
            if (!r.node["isRepeatable"].is_boolean()) r.Fail("isRepeatable", "not true or false");
            p->isRepeatable = r.node["isRepeatable"].get<bool>();
        }
        // The raw pointer is taken before the move empties `p`. The record itself stays where it
        // is on the heap, so the pointer holds even when the vector grows.
        catalog.byId[id] = p.get();
        catalog.records.push_back(std::move(p));
    }
    // Links by id, once every record exists.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Reader r{list[i], label, fmt::format("powerUps[{}]", i)};
        // Index i fits both lists because the first pass pushed exactly one record per entry or
        // threw.
        PowerUp* p = catalog.records[i].get();
        // Turns an id into the record it names. `key` is passed in so that a bad list entry is
        // reported with its index, as in "prereqs[1]".
        auto resolve = [&](const Json& v, const std::string& key) {
            if (!v.is_string()) r.Fail(key, "not a text");
            PowerUp* other = catalog.Find(v.get<std::string>());
            if (!other) r.Fail(key, fmt::format("no power-up has the id \"{}\"", v.get<std::string>()));
            return other;
        };
        if (r.node.contains("nextLevelPower"))
            p->nextLevelPower = resolve(r.node["nextLevelPower"], "nextLevelPower");
        // The order of the list is kept and matters, since PowerUpGenerator::PrereqsMet looks at
        // the front entry alone.
        if (r.node.contains("prereqs")) {
            const Json& prereqs = r.node["prereqs"];
            if (!prereqs.is_array()) r.Fail("prereqs", "not a list");
            for (std::size_t k = 0; k < prereqs.size(); ++k)
                p->prereqs.push_back(resolve(prereqs[k], fmt::format("prereqs[{}]", k)));
        }
    }
    // The pool is optional; without it the catalogue still loads, with an empty pool. An id listed
    // twice is entered twice, which makes GetRandom draw it more often.
    if (root.contains("PowerUpPool")) {
        const Json& pool = root["PowerUpPool"];
        if (!pool.is_array()) throw DataError(DataFault{label, "PowerUpPool", "not a list"});
        for (std::size_t k = 0; k < pool.size(); ++k) {
            const std::string key = fmt::format("PowerUpPool[{}]", k);
            if (!pool[k].is_string()) throw DataError(DataFault{label, key, "not a text"});
            PowerUp* p = catalog.Find(pool[k].get<std::string>());
            if (!p)
                throw DataError(DataFault{
                    label, key, fmt::format("no power-up has the id \"{}\"", pool[k].get<std::string>())});
            catalog.profile.PowerUpPool.push_back(p);
        }
    }
    // The records live on the heap, so the pointers in byId, the links and the pool stay valid
    // when the catalogue is moved to the caller.
    return catalog;
}

}  // namespace rg
