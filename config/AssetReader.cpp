/*
 * Builds the game's data assets from configuration tables or JSON nodes, checking the JSON values
 * as it goes. The table converters copy records field by field and report nothing, while the JSON
 * readers list the permitted keys, read each field, check it and still keep the record, so one
 * fault does not hide the next. No reader keeps state between calls: faults go out through the
 * JsonReader, and record positions through the caller's RecordOrigins. Helpers shared by several
 * readers handle enumerations, repeated ids and unit templates. Sounds need their clips read
 * before the entries that name them, and a card's kind must be known before its keys can be
 * checked.
 */
#include "config/AssetReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <variant>

namespace rg {

namespace {

// Bounds the "level" of both a card's level entries and its level descriptions, through
// ReadCardLevel.
constexpr int kMaxCardLevel = 10;

// Notes a repeated id of a list: a fault at the record's id key when `id` was seen before.
void CheckUnique(std::set<int>& seen, const JsonReader& r, const char* key, int id) {
    // The insert fails when the number is already in the set, so the first use passes and each
    // later one is reported at its own record. Ids 3, 5, 3 give one fault, on the third record.
    // The caller owns the set and must use a fresh one per list.
    if (!seen.insert(id).second) r.Fault(key, fmt::format("{} {} is used twice", key, id));
}

// A JSON pointer of the synthesiser ("/voices/0/duration") as one of our key paths
// ("voices[0].duration").
std::string PointerToPath(const std::string& pointer) {
    std::string path;
    std::size_t at = 0;
    // Each round starts with `at` on a slash and ends on the next slash or at the end of the text,
    // so the pointer has to begin with a slash. For "/voices/0/duration" the parts are "voices",
    // "0" and "duration", found at 1, 8 and 10.
    while (at < pointer.size()) {
        const std::size_t start = at + 1;
        std::size_t end = pointer.find('/', start);
        if (end == std::string::npos) end = pointer.size();
        const std::string part = pointer.substr(start, end - start);
        if (!part.empty()) {
            // A part made only of digits is taken as a list index and gets brackets with no dot
            // before it; any other part gets a dot unless it opens the path.
            const bool index = part.find_first_not_of("0123456789") == std::string::npos;
            if (index)
                path += "[" + part + "]";
            else
                path += (path.empty() ? "" : ".") + part;
        }
        at = end;
    }
    return path;
}

// Reads an enumeration written as its name or its number.
template <class Enum, class FromText>
Enum ReadEnum(const JsonReader& r, const char* key, FromText fromText, int min, int max, const char* what) {
    if (!r.Has(key)) {
        r.Fault(key, "is missing");
        return static_cast<Enum>(min);
    }
    const nlohmann::json& v = r.Node()[key];
    if (v.is_string()) {
        if (auto e = fromText(v.get<std::string>())) return *e;
        r.Fault(key, fmt::format("\"{}\" is not {}", v.get<std::string>(), what));
        return static_cast<Enum>(min);
    }
    const int n = r.Int(key);  // a fault of its own when not a whole number
    // The range is checked only for whole numbers, so 2.5 gets the one fault from Int and not a
    // second one here. With the skill types' range of 1 to 5, a 7 gives "7 is not a skill type".
    // The is_number test comes first because get<double> throws on other kinds of value.
    const bool whole = v.is_number() && v.get<double>() == std::floor(v.get<double>());
    if (whole && (n < min || n > max)) r.Fault(key, fmt::format("{} is not {}", n, what));
    return static_cast<Enum>(n);
}

// The match is exact, including case: "reviveTowerHealth" starts with a small letter while the
// other names start with a capital. An unknown name gives nullopt, which ReadEnum turns into a
// fault.
std::optional<SkillType> SkillTypeFromText(const std::string& text) {
    if (text == "AddFarmerHealth") return SkillType::AddFarmerHealth;
    if (text == "AddTowerHealth") return SkillType::AddTowerHealth;
    if (text == "SoldierCount") return SkillType::SoldierCount;
    if (text == "reviveTowerHealth") return SkillType::reviveTowerHealth;
    if (text == "BattleExpBonus") return SkillType::BattleExpBonus;
    return std::nullopt;
}

// Compares against ArmyKindName, so the accepted spelling is whatever that function gives. A new
// kind has to be added to this list, to the switch in ReadArmyCard and to the two fault messages
// that spell out the kinds.
std::optional<ArmyKind> ArmyKindFromText(const std::string& text) {
    for (ArmyKind k : {ArmyKind::Barrel, ArmyKind::Pawn, ArmyKind::Pawn_Ice, ArmyKind::Sheep, ArmyKind::Torch,
                       ArmyKind::Warrior})
        if (text == ArmyKindName(k)) return k;
    return std::nullopt;
}

void ReadCardLevel(const JsonReader& r, int level) { r.Between("level", level, 0, kMaxCardLevel); }

}  // namespace

std::string RecordOrigins::Key(const std::string& field) const {
    // Only fields whose key differs need an entry in the map. The lookup takes one whole field
    // name, so the key path of a nested field has to be put together from one Key call per field.
    auto it = keys.find(field);
    return it == keys.end() ? field : it->second;
}

std::string RecordOrigins::At(std::size_t index, const std::string& field) const {
    // An index past the end gives an empty base, and the result is then the bare key. The
    // conditional yields a temporary string, which the const reference keeps alive until the
    // function returns. With paths[2] as "[2]" and "levelID" mapped to "id", At(2, "levelID")
    // gives "[2].id".
    const std::string& base = index < paths.size() ? paths[index] : std::string();
    if (field.empty()) return base;
    return base.empty() ? Key(field) : base + "." + Key(field);
}

// ---- the configuration tables ----

std::vector<Wave_SO> AssetReader::WavesFromTable(const cfg::LevelData& table, const std::string& file,
                                                 RecordOrigins& origins) {
    // Sets up the origins before the records are copied. Paths are appended and not cleared, so
    // the caller must pass origins with an empty path list, or the indices no longer match the
    // assets.
    origins.file = file;
    origins.keys = {{"levelID", "id"}, {"waves", "wavedata"}};
    std::vector<Wave_SO> assets;
    for (std::size_t i = 0; i < table.DataList().size(); ++i) {
        const cfg::Level& level = table.DataList()[i];
        Wave_SO asset;
        asset.levelID = level.Id;
        asset.timeBetweenWave = level.TimeBetweenWave;
        // The braces fill the wave's fields by position, so their order must follow the order in
        // which the struct declares them; ReadWaves relies on the same order.
        for (const cfg::WaveData& w : level.Wavedata)
            asset.waves.push_back({w.EnemyID, w.Count, w.TimeBetweenEnemy, w.IsStrongEnemy, w.IsBoss,
                                   w.HealthAmount, w.MoveSpeed});
        assets.push_back(std::move(asset));
        // Added once per asset, in the same round, which keeps paths[i] the origin of asset i. The
        // path is a bare index because the table is itself the list, with no key above it.
        origins.paths.push_back(fmt::format("[{}]", i));
    }
    return assets;
}

SkillTreeDataSO AssetReader::SkillsFromTable(const cfg::SkillData& table, const std::string& file,
                                             RecordOrigins& origins) {
    origins.file = file;
    // Pairs each asset field with the table's key where the two differ, if only by case as with
    // SoldierCount. Fields not listed, such as requiredLevel, are looked up under their own name.
    origins.keys = {{"ID", "id"},
                    {"requiredGoldCount", "goldCount"},
                    {"sprite", "imagePath"},
                    {"skillType", "Type"},
                    {"SoldierCount", "soldierCount"}};
    SkillTreeDataSO tree;
    for (std::size_t i = 0; i < table.DataList().size(); ++i) {
        const cfg::Skill& s = table.DataList()[i];
        Skill skill;
        skill.ID = s.Id;
        skill.requiredLevel = s.RequiredLevel;
        skill.requiredGoldCount = s.GoldCount;
        skill.sprite = s.ImagePath;
        // The two enumerations are separate types, so the value passes through int. A skill type
        // added to one must get the same number in the other.
        skill.skillType = static_cast<SkillType>(static_cast<int>(s.Type));  // the same numbers
        skill.farmerHealth = s.FarmerHealth;
        skill.towerHealth = s.TowerHealth;
        skill.SoldierCount = s.SoldierCount;
        skill.reviveTowerHealth = s.ReviveTowerHealth;
        skill.battleExpBonus = s.BattleExpBonus;
        tree.skills.push_back(std::move(skill));
        origins.paths.push_back(fmt::format("[{}]", i));
    }
    return tree;
}

StageRecordRewardDataSO AssetReader::RewardsFromTable(const cfg::StageRewards& table, const std::string& file,
                                                      RecordOrigins& origins) {
    origins.file = file;
    // The x and y entries belong to the coordinates inside the reward lists, where x carries the
    // reward id and y the count, so that a fault in a single reward can also be named with the
    // table's keys.
    origins.keys = {{"stageIndex", "id"},
                    {"halfRecordRewardList", "halfRewardData"},
                    {"finishRecordRewardList", "finishRewardData"},
                    {"x", "rewardID"},
                    {"y", "count"}};
    StageRecordRewardDataSO data;
    for (std::size_t i = 0; i < table.DataList().size(); ++i) {
        const cfg::StageReward& r = table.DataList()[i];
        StageRewardItem item;
        item.stageIndex = r.Id;
        for (const cfg::StageRewardBean& b : r.HalfRewardData)
            item.halfRecordRewardList.push_back(Coord(b.RewardID, b.Count));
        for (const cfg::StageRewardBean& b : r.FinishRewardData)
            item.finishRecordRewardList.push_back(Coord(b.RewardID, b.Count));
        data.StageRewardItemList.push_back(std::move(item));
        origins.paths.push_back(fmt::format("[{}]", i));
    }
    return data;
}

// ---- the assets' own form of waves, skills and rewards ----

std::vector<Wave_SO> AssetReader::ReadWaves(const JsonReader& root, RecordOrigins& origins) {
    // The keys map is left alone in this form: the field names are the keys, and Key falls back to
    // the name it is given.
    origins.file = root.File();
    root.OnlyKeys({"waveSOArray"});
    std::vector<Wave_SO> assets;
    root.Objects("waveSOArray", [&](const JsonReader& r, std::size_t) {
        r.OnlyKeys({"timeBetweenWave", "waves", "levelID"});
        Wave_SO asset;
        asset.timeBetweenWave = r.Float("timeBetweenWave");
        r.Objects("waves", [&](const JsonReader& w, std::size_t) {
            w.OnlyKeys({"enemyID", "count", "timeBetweenEnemy", "isStrongEnemy", "isBoss", "healthAmount",
                        "moveSpeed"});
            // Values in braces are evaluated from left to right, so the faults of one wave come
            // out in the order of the fields.
            asset.waves.push_back({w.Int("enemyID"), w.Int("count"), w.Float("timeBetweenEnemy"),
                                   w.Bool("isStrongEnemy"), w.Bool("isBoss"), w.Int("healthAmount"),
                                   w.Float("moveSpeed")});
        });
        asset.levelID = r.Int("levelID");
        assets.push_back(std::move(asset));
        // Recorded even when the record had faults, since the asset is kept as well and the two
        // lists must stay the same length.
        origins.paths.push_back(r.Path());
    });
    return assets;
}

SkillTreeDataSO AssetReader::ReadSkillTree(const JsonReader& root, RecordOrigins& origins) {
    origins.file = root.File();
    root.OnlyKeys({"skills"});
    SkillTreeDataSO tree;
    root.Objects("skills", [&](const JsonReader& r, std::size_t) {
        r.OnlyKeys({"ID", "requiredLevel", "requiredGoldCount", "sprite", "skillType", "farmerHealth",
                    "towerHealth", "SoldierCount", "reviveTowerHealth", "battleExpBonus"});
        Skill s;
        s.ID = r.Int("ID");
        s.requiredLevel = r.Int("requiredLevel");
        s.requiredGoldCount = r.Int("requiredGoldCount");
        s.sprite = r.String("sprite");
        // Accepts the type by name or by a number from 1 to 5. A missing type is reported and read
        // as 1.
        s.skillType = ReadEnum<SkillType>(r, "skillType", SkillTypeFromText, 1, 5, "a skill type");
        // Only the amount of the skill's own type counts; the others may be left out.
        s.farmerHealth = r.Int("farmerHealth", 0);
        s.towerHealth = r.Int("towerHealth", 0);
        s.SoldierCount = r.Int("SoldierCount", 0);
        s.reviveTowerHealth = r.Float("reviveTowerHealth", 0.0f);
        s.battleExpBonus = r.Float("battleExpBonus", 0.0f);
        tree.skills.push_back(std::move(s));
        origins.paths.push_back(r.Path());
    });
    return tree;
}

StageRecordRewardDataSO AssetReader::ReadStageRecordRewards(const JsonReader& root, RecordOrigins& origins) {
    origins.file = root.File();
    root.OnlyKeys({"StageRewardItemList"});
    StageRecordRewardDataSO data;
    // Reads one list of rewards into `list`, the reward id from "x" and the count from "y". Both
    // lists of a stage have this shape, so one helper serves them.
    auto readList = [](const JsonReader& r, const char* key, std::vector<Coord>& list) {
        r.Objects(key, [&](const JsonReader& c, std::size_t) {
            c.OnlyKeys({"x", "y"});
            list.push_back(Coord(c.Int("x"), c.Int("y")));
        });
    };
    root.Objects("StageRewardItemList", [&](const JsonReader& r, std::size_t) {
        r.OnlyKeys({"stageIndex", "halfRecordRewardList", "finishRecordRewardList"});
        StageRewardItem item;
        item.stageIndex = r.Int("stageIndex");
        readList(r, "halfRecordRewardList", item.halfRecordRewardList);
        readList(r, "finishRecordRewardList", item.finishRecordRewardList);
        data.StageRewardItemList.push_back(std::move(item));
        origins.paths.push_back(r.Path());
    });
    return data;
}

// ---- unit kinds ----

CharacterStageInfo AssetReader::ReadCharacter(const JsonReader& r, bool soldier) {
    // Reads a unit of either side; `soldier` decides only which kind names are accepted. The id
    // and tag come first, so they are filled in even when the template is absent and the function
    // returns early with a default one.
    r.OnlyKeys({"id", "opTag", "template"});
    CharacterStageInfo info;
    info.id = r.Int("id");
    info.opTag = r.String("opTag");
    r.NotEmpty("opTag", info.opTag);
    auto t = r.Object("template");
    if (!t) return info;
    t->OnlyKeys(
        {"kind", "artId", "scale", "colliderSize", "colliderOffset", "healthPos", "moveSpeed", "clips"});
    UnitTemplate& u = info.unitTemplate;
    u.kind = t->String("kind");
    if (soldier) {
        // The Has test keeps a missing kind from being reported a second time as an unknown one.
        // The enemy branch does the same.
        if (t->Has("kind") && !ArmyKindFromText(u.kind))
            t->Fault(
                "kind",
                fmt::format("\"{}\" is not a soldier kind (Barrel, Pawn, Pawn_Ice, Sheep, Torch, Warrior)",
                            u.kind));
    } else {
        const auto& names = EnemyKindNames();
        if (t->Has("kind") && std::find(names.begin(), names.end(), u.kind) == names.end())
            t->Fault("kind", fmt::format("\"{}\" is not Enemy or a boss kind", u.kind));
    }
    u.artId = t->String("artId");
    t->NotEmpty("artId", u.artId);
    // The member's own initial value is the fallback, so a template without "scale" keeps 1.0. The
    // same pattern serves the other optional fields, and the check that follows runs on the result
    // whether it was read or defaulted.
    u.scale = t->Float("scale", u.scale);
    t->Above("scale", u.scale, 0);
    u.colliderSize = t->Vec2("colliderSize", u.colliderSize);
    if (!(u.colliderSize.x > 0 && u.colliderSize.y > 0))
        t->Fault("colliderSize", "both sides must be above 0");
    u.colliderOffset = t->Vec2("colliderOffset", u.colliderOffset);
    u.healthPos = t->Vec2("healthPos", u.healthPos);
    u.moveSpeed = t->Float("moveSpeed", u.moveSpeed);
    t->Above("moveSpeed", u.moveSpeed, 0);
    // Leaving "clips" out gives the complete default set. Naming any clip replaces that set as a
    // whole, with no merging, which is why the three required clips are looked for afterwards.
    if (!t->Has("clips")) {
        u.clips = UnitTemplate::DefaultClips();
    } else {
        t->Objects("clips", [&](const JsonReader& c, std::size_t) {
            c.OnlyKeys({"name", "length", "frameRate", "loop"});
            UnitClip clip;
            clip.name = c.String("name");
            c.NotEmpty("name", clip.name);
            // Searches the clips stored so far, so it has to run before this clip is added;
            // otherwise each clip would find itself.
            if (u.FindClip(clip.name)) c.Fault("name", fmt::format("clip \"{}\" is named twice", clip.name));
            clip.length = c.Float("length");
            c.Above("length", clip.length, 0);
            clip.frameRate = c.Float("frameRate", clip.frameRate);
            c.Above("frameRate", clip.frameRate, 0);
            clip.loop = c.Bool("loop", false);
            u.clips.push_back(std::move(clip));
        });
        // Checked once the list is complete, because the clips may come in any order. The default
        // set needs no such check, and its 1 second "Attack" also just meets the limit for bosses
        // below.
        for (const char* needed : {"Run", "Attack", "Die"})
            if (!u.FindClip(needed)) t->Fault("clips", fmt::format("needs a clip named \"{}\"", needed));
    }
    // A boss runs again one second into its attack, so the clip must last that long.
    if (const UnitClip* attack = u.FindClip("Attack"); attack && IsBossKind(u.kind) && attack->length < 1.0f)
        t->Fault("clips",
                 fmt::format("a boss's \"Attack\" clip must last at least 1 second, not {}", attack->length));
    return info;
}

EnemyStageDataSO AssetReader::ReadEnemyKinds(const JsonReader& root) {
    root.OnlyKeys({"enemyDataList"});
    EnemyStageDataSO data;
    std::set<int> ids;
    root.Objects("enemyDataList", [&](const JsonReader& r, std::size_t) {
        // The unit is stored before its id is checked, so a repeated id is reported but its record
        // stays in the list.
        data.enemyDataList.push_back(ReadCharacter(r, false));
        CheckUnique(ids, r, "id", data.enemyDataList.back().id);
    });
    // The Has test keeps an absent list from being called an empty one. ReadArmyKinds has no such
    // rule, so an empty list of soldiers passes.
    if (root.Has("enemyDataList") && data.enemyDataList.empty())
        root.Fault("enemyDataList", "must list at least one kind");
    return data;
}

ArmyStageDataSO AssetReader::ReadArmyKinds(const JsonReader& root) {
    root.OnlyKeys({"armyDataList"});
    ArmyStageDataSO data;
    std::set<int> ids;
    root.Objects("armyDataList", [&](const JsonReader& r, std::size_t) {
        data.armyDataList.push_back(ReadCharacter(r, true));
        CheckUnique(ids, r, "id", data.armyDataList.back().id);
    });
    return data;
}

// ---- army cards ----

namespace {

// How a card number is checked.
enum class NumberRule { AtLeastZero, AboveZero, Chance, Health };

// Far above any soldier's hit points, and low enough that a card's sum over all its levels
// cannot overflow.
constexpr int kMaxCardHealth = 1'000'000;

// One number of a card kind, in the card or in one of its level entries: its key, the member
// it fills (an int or a float) and its check.
template <class Holder>
struct CardNumber {
    // A view that owns no text: the key must outlive the table, which the string literals in
    // ReadArmyCard do.
    std::string_view key;
    // A pointer to a member names the field without naming an object, so one table per kind can
    // fill whichever card or entry is being read.
    std::variant<int Holder::*, float Holder::*> member;
    NumberRule rule;
};

// Reads the numbers of `holder` from `r`: each keeps `holder`'s own value when its key is left
// out, then is checked.
template <class Holder>
void ReadNumbers(const JsonReader& r, Holder& holder, std::initializer_list<CardNumber<Holder>> numbers) {
    for (const CardNumber<Holder>& n : numbers) {
        // Both number types are widened to double, which holds every 32-bit int exactly, so one
        // switch can check either. The check also sees values that were left out, so a rule must
        // accept the holder's default unless the key is meant to be required.
        double value = 0;
        if (const auto* i = std::get_if<int Holder::*>(&n.member)) {
            holder.*(*i) = r.Int(n.key, holder.*(*i));
            value = holder.*(*i);
        } else {
            // The variant has just two alternatives, so when it holds no int member it holds a
            // float one and std::get cannot throw.
            float Holder::*f = std::get<float Holder::*>(n.member);
            holder.*f = r.Float(n.key, holder.*f);
            value = holder.*f;
        }
        switch (n.rule) {
            case NumberRule::AtLeastZero:
                r.AtLeast(n.key, value, 0);
                break;
            case NumberRule::AboveZero:
                r.Above(n.key, value, 0);
                break;
            case NumberRule::Chance:
                r.Between(n.key, value, 0, 1);
                break;
            case NumberRule::Health:
                // An int has room for 2147 amounts of this size (2,147,483,647 / 1,000,000), which
                // leaves ample space for adding up the levels.
                r.Between(n.key, value, 0, kMaxCardHealth);
                break;
        }
    }
}

// A card of one kind: the keys every card has, the kind's own numbers, and its level entries
// ("levelBindingSpecialList") with theirs (0 when left out).
template <class Card, class Entry>
std::unique_ptr<ArmyDataSO> ReadCardOfKind(const JsonReader& r, std::initializer_list<CardNumber<Card>> base,
                                           std::initializer_list<CardNumber<Entry>> perLevel) {
    // Must name every key that ReadArmyCard reads after this function returns. A shared field
    // added there and not here would be refused as an unknown key on every card.
    static constexpr std::string_view kCommon[] = {"kind",
                                                   "armyId",
                                                   "armyName",
                                                   "description",
                                                   "icon",
                                                   "baseHealthAmount",
                                                   "healthFlatBonus",
                                                   "levelDescriptionList",
                                                   "unlockStageIndex",
                                                   "levelBindingSpecialList"};
    std::vector<std::string_view> keys(std::begin(kCommon), std::end(kCommon));
    // The kind's own keys come from the same table that reads them, so a number added to the table
    // is permitted at once. A key of another kind, such as "baseBurnChance" on a Sheep, is still
    // refused.
    for (const auto& n : base) keys.push_back(n.key);
    r.OnlyKeys(keys);

    auto card = std::make_unique<Card>();
    ReadNumbers(r, *card, base);
    std::vector<std::string_view> entryKeys{"level"};
    for (const auto& n : perLevel) entryKeys.push_back(n.key);
    r.Objects(
        "levelBindingSpecialList",
        [&](const JsonReader& e, std::size_t) {
            e.OnlyKeys(entryKeys);
            // The empty braces clear the entry first. ReadNumbers uses the present values as
            // fallbacks, so without them a number left out could keep whatever was in memory.
            Entry entry{};
            ReadNumbers(e, entry, perLevel);
            // Read with no fallback, unlike the entry's other numbers: an entry has to say which
            // level it belongs to.
            entry.level = e.Int("level");
            ReadCardLevel(e, entry.level);
            card->levelBindingSpecialList.push_back(entry);
        },
        false);
    return card;
}

}  // namespace

std::unique_ptr<ArmyDataSO> AssetReader::ReadArmyCard(const JsonReader& r) {
    // The kind comes first because it decides the card's type and the keys it may have. The
    // remaining fields are the same for every kind and are filled in after the switch.
    const std::string kindText = r.String("kind");
    const auto kind = ArmyKindFromText(kindText);
    if (r.Has("kind") && !kind)
        r.Fault("kind",
                fmt::format("\"{}\" is not a card kind (Barrel, Pawn, Pawn_Ice, Sheep, Torch, Warrior)",
                            kindText));
    // Covers both a missing and an unknown kind. No card type can be chosen, so the entry's other
    // fields are not examined, and ReadArmyCards drops it.
    if (!kind) return nullptr;

    using R = NumberRule;
    std::unique_ptr<ArmyDataSO> card;
    // Each kind's numbers: in the card, then in each of its level entries.
    switch (*kind) {
        case ArmyKind::Barrel:
            // Both types are spelled out because braced lists give the compiler nothing to deduce
            // them from. The card's own range must be above 0, but the level entry's may be 0,
            // since that is the value it gets when left out; a stricter rule there would force
            // every entry to state it.
            card = ReadCardOfKind<BarrelDataSO, BarrelLevelBindingSpecial>(
                r,
                {{"baseDamageAcount", &BarrelDataSO::baseDamageAcount, R::AtLeastZero},
                 {"baseDamageRange", &BarrelDataSO::baseDamageRange, R::AboveZero}},
                {{"damageAmount", &BarrelLevelBindingSpecial::damageAmount, R::AtLeastZero},
                 {"damageRange", &BarrelLevelBindingSpecial::damageRange, R::AtLeastZero}});
            break;
        case ArmyKind::Pawn:
            // The empty list means that this kind has no numbers of its own on the card, only the
            // shared ones and those in its level entries.
            card = ReadCardOfKind<PawnDataSO, PawnLevelBindingSpecial>(
                r, {}, {{"healthBonus", &PawnLevelBindingSpecial::healthBonus, R::Health}});
            break;
        case ArmyKind::Pawn_Ice:
            card = ReadCardOfKind<PawnIceDataSO, PawnIceLevelBindingSpecial>(
                r,
                {{"baseFreezeChance", &PawnIceDataSO::baseFreezeChance, R::Chance},
                 {"baseDuration", &PawnIceDataSO::baseDuration, R::AtLeastZero}},
                {{"duration", &PawnIceLevelBindingSpecial::duration, R::AtLeastZero},
                 {"freezeChance", &PawnIceLevelBindingSpecial::freezeChance, R::Chance}});
            break;
        case ArmyKind::Sheep:
            card = ReadCardOfKind<SheepDataSO, SheepLevelBindingSpecial>(
                r,
                {{"baseKnockbackDistance", &SheepDataSO::baseKnockbackDistance, R::AtLeastZero},
                 {"baseKnockbackChance", &SheepDataSO::baseKnockbackChance, R::Chance}},
                {{"knockbackDistance", &SheepLevelBindingSpecial::knockbackDistance, R::AtLeastZero},
                 {"knockbackChance", &SheepLevelBindingSpecial::knockbackChance, R::Chance}});
            break;
        case ArmyKind::Torch:
            card = ReadCardOfKind<TorchDataSO, TorchLevelBindingSpecial>(
                r,
                {{"baseBurnChance", &TorchDataSO::baseBurnChance, R::Chance},
                 {"baseDamageCount", &TorchDataSO::baseDamageCount, R::AtLeastZero}},
                {{"damageCount", &TorchLevelBindingSpecial::damageCount, R::AtLeastZero},
                 {"burnChance", &TorchLevelBindingSpecial::burnChance, R::Chance}});
            break;
        case ArmyKind::Warrior:
            card = ReadCardOfKind<WarriorDataSO, WarriorLevelBindingSpecial>(
                r,
                {{"baseCriticalChance", &WarriorDataSO::baseCriticalChance, R::Chance},
                 {"basettackCriticalAmount", &WarriorDataSO::basettackCriticalAmount, R::AtLeastZero}},
                {{"attackCriticalChance", &WarriorLevelBindingSpecial::attackCriticalChance, R::Chance},
                 {"attackCriticalAmount", &WarriorLevelBindingSpecial::attackCriticalAmount,
                  R::AtLeastZero}});
            break;
    }

    // From here on the card is used through its base class. It is dereferenced without a test, so
    // each kind that ArmyKindFromText can return needs a case above that sets it.
    card->armyId = r.Int("armyId");
    // Reward slots treat identifiers up to 1500 as cards; 2001 and up are the other items.
    r.Between("armyId", card->armyId, 1, 1500);
    card->armyName = r.String("armyName");
    r.NotEmpty("armyName", card->armyName);
    card->description = r.String("description", "");
    card->icon = r.String("icon");
    r.NotEmpty("icon", card->icon);
    card->baseHealthAmount = r.Int("baseHealthAmount");
    // The lower bound is 1 here and 0 for the flat bonus: a card needs some health of its own,
    // while the bonus may be left out and is then 0.
    r.Between("baseHealthAmount", card->baseHealthAmount, 1, kMaxCardHealth);
    card->healthFlatBonus = r.Int("healthFlatBonus", 0);
    r.Between("healthFlatBonus", card->healthFlatBonus, 0, kMaxCardHealth);
    r.Objects(
        "levelDescriptionList",
        [&](const JsonReader& e, std::size_t) {
            e.OnlyKeys({"level", "description"});
            LevelBindingSpecialDecription d{e.Int("level"), e.String("description")};
            ReadCardLevel(e, d.level);
            card->levelDescriptionList.push_back(std::move(d));
        },
        false);
    card->unlockStageIndex = r.Int("unlockStageIndex", 0);
    r.AtLeast("unlockStageIndex", card->unlockStageIndex, 0);
    return card;
}

std::vector<std::unique_ptr<ArmyDataSO>> AssetReader::ReadArmyCards(const JsonReader& root) {
    root.OnlyKeys({"armyDataSOList"});
    std::vector<std::unique_ptr<ArmyDataSO>> cards;
    std::set<int> ids;
    root.Objects("armyDataSOList", [&](const JsonReader& r, std::size_t) {
        auto card = ReadArmyCard(r);
        // Leaves only this entry's callback, and the next card is still read. The fault was
        // already reported by ReadArmyCard, so the returned list may be shorter than the one in
        // the file and its indices need not match.
        if (!card) return;
        // Has to come before the move below, which leaves `card` null.
        CheckUnique(ids, r, "armyId", card->armyId);
        cards.push_back(std::move(card));
    });
    return cards;
}

// ---- reward pictures ----

RewardImageDataSO AssetReader::ReadRewardImages(const JsonReader& root) {
    root.OnlyKeys({"rewardSpriteList"});
    RewardImageDataSO data;
    std::set<int> ids;
    root.Objects("rewardSpriteList", [&](const JsonReader& r, std::size_t) {
        r.OnlyKeys({"ID", "sprite"});
        IDBindingSprite s{r.Int("ID"), r.String("sprite")};
        r.NotEmpty("sprite", s.sprite);
        // The picture is kept even when its id repeats, so the list may hold two entries with one
        // id once a fault has been reported.
        CheckUnique(ids, r, "ID", s.ID);
        data.rewardSpriteList.push_back(std::move(s));
    });
    return data;
}

// ---- sounds ----

SoundDetails AssetReader::ReadSoundDetails(const JsonReader& r, const SoundDetailsList_SO& sounds) {
    // Reads one sound entry for either list. `sounds` must already hold its clips, as the clip
    // name is looked up there.
    r.OnlyKeys({"soundName", "audioClip", "soundMinPitch", "soundMaxPitch", "volume"});
    SoundDetails d;
    d.soundName = ReadEnum<SoundName>(
        r, "soundName", [](const std::string& t) { return SoundNameFromText(t); }, 0, SoundNameCount - 1,
        "a sound name");
    d.audioClip = r.String("audioClip");
    // Only a name that is given and not empty is looked up; an empty one passes without a fault.
    if (r.Has("audioClip") && !d.audioClip.empty() && !sounds.clips.count(d.audioClip))
        r.Fault("audioClip", fmt::format("no clip called \"{}\" in clips", d.audioClip));
    d.soundMinPitch = r.Float("soundMinPitch", d.soundMinPitch);
    d.soundMaxPitch = r.Float("soundMaxPitch", d.soundMaxPitch);
    r.Above("soundMinPitch", d.soundMinPitch, 0);
    // Equal pitches pass. The comparison uses the values after defaults, so a minimum raised above
    // the default maximum is reported at "soundMaxPitch" even when that key was left out.
    if (d.soundMaxPitch < d.soundMinPitch)
        r.Fault("soundMaxPitch", fmt::format("must be at least soundMinPitch ({})", d.soundMinPitch));
    d.volume = r.Float("volume", d.volume);
    r.Between("volume", d.volume, 0, 1);
    return d;
}

SoundDetailsList_SO AssetReader::ReadSounds(const JsonReader& root) {
    root.OnlyKeys({"clips", "soundDetailsList", "farmerAttackDetailsList"});
    SoundDetailsList_SO sounds;
    // The clips are read ahead of both lists because ReadSoundDetails checks every clip name
    // against them.
    if (auto clips = root.Object("clips")) {
        const nlohmann::json& node = clips->Node();
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string path = clips->PathOf(it.key());
            // The try block covers a single clip, so one bad recipe does not stop the others from
            // being read. Only invalid_argument is caught; any other exception leaves ReadSounds.
            try {
                // A song has sections; anything else is read as a sound effect's recipe.
                if (it->is_object() && it->contains("sections"))
                    sounds.clips.emplace(it.key(), engine::SongSynth::FromJson(*it, ""));
                else
                    sounds.clips.emplace(it.key(), engine::SoundSynth::FromJson(*it, ""));
            } catch (const std::invalid_argument& e) {
                // The synthesisers say ": <pointer>: <problem>"; give it as one of our key paths.
                std::string text = e.what();
                // For ": /voices/0/duration: is too long", dropping the first two characters
                // leaves the next ": " at 18. The pointer before it becomes "voices[0].duration"
                // and the text from 20 on is the problem. With no second ": " the whole text is
                // the problem, and the fault is placed on the clip itself.
                if (text.rfind(": ", 0) == 0) text = text.substr(2);
                const std::size_t colon = text.find(": ");
                std::string sub = colon == std::string::npos ? "" : PointerToPath(text.substr(0, colon));
                std::string problem = colon == std::string::npos ? text : text.substr(colon + 2);
                // Goes straight to the fault list because the path is pieced together here and
                // reaches below the clip.
                root.Faults().Add(root.File(), sub.empty() ? path : fmt::format("{}.{}", path, sub), problem);
                // An empty recipe takes the failed clip's place under its name. Without it, each
                // sound entry using that clip would raise a further fault about an unknown clip.
                sounds.clips.emplace(it.key(), engine::SoundRecipe{});
            }
        }
    }
    std::set<int> names;
    root.Objects("soundDetailsList", [&](const JsonReader& r, std::size_t) {
        sounds.soundDetailsList.push_back(ReadSoundDetails(r, sounds));
        const SoundDetails& d = sounds.soundDetailsList.back();
        // A missing name has been read as number 0, so without the Has test it would clash with
        // the real entry of that number and be reported twice over. The names are kept as ints to
        // fit the set.
        if (r.Has("soundName") && !names.insert(static_cast<int>(d.soundName)).second)
            r.Fault("soundName", fmt::format("{} has an entry already", SoundNameText(d.soundName)));
    });
    root.Objects("farmerAttackDetailsList", [&](const JsonReader& r, std::size_t) {
        // No check for repeated names here: several battle cries may share one sound name.
        sounds.farmerAttackDetailsList.push_back(ReadSoundDetails(r, sounds));
    });
    // A soldier picks a battle cry at random; with none there is nothing to pick from.
    if (root.Has("farmerAttackDetailsList") && sounds.farmerAttackDetailsList.empty())
        root.Fault("farmerAttackDetailsList", "must hold at least one battle cry");
    return sounds;
}

}  // namespace rg
