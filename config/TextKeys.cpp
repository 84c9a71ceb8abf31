/*
 * Holds the fixed list of text keys that `TextTables::Load` demands. The list is a compile-time
 * array private to this file, and `All` hands out a read-only view of it, so a call builds and
 * copies nothing. Loading walks the view and adds a fault for both language files when neither
 * table holds a key; a key that just one table holds is caught when the two tables are compared.
 * No listed key has a prefix that `TextTables::IsDataKey` accepts ("cardface.level" does not start
 * with "card."), so one found in the English table alone is a fault too.
 */
#include "config/TextKeys.h"

namespace rg {

namespace {

// Sorted; a test reads every source file and fails on a key missing here or listed here and
// named nowhere.
constexpr std::string_view kKeys[] = {
    "ad.banner", "ad.interstitial", "ad.tag", "army.detail.levelPerks", "army.emptyPlace",
    "army.entry.barrel", "army.entry.sheep", "army.entry.torch", "army.entry.warrior", "army.info",
    "army.levelUp", "army.onStageTitle", "army.remove", "army.replaceTitle", "army.reserveTitle",
    "army.tip.noFragments", "army.tip.noGold", "army.unlock", "army.use", "battle.boss",
    "battle.day", "battle.doubleSpeed", "battle.nextBoss", "battle.nextWave", "battle.strongEnemy",
    "battle.tip.stageDataFault", "cardface.level", "cardface.locked", "cardface.maxLevel",
    "cardface.unlockAt", "chest.title", "combo.message", "common.backToMenu",
    "common.cancel", "common.ok", "common.tapToClose", "demo.tapMe", "demo.taps",
    "guide.battle.drop", "guide.battle.dropKeys", "guide.battle.left", "guide.battle.leftKeys",
    "guide.battle.right", "guide.battle.rightKeys", "guide.battle.rotate",
    "guide.battle.rotateKeys", "guide.battle.title", "guide.menu.army", "guide.menu.armyNote",
    "guide.menu.battle", "guide.menu.battleNote", "guide.menu.firstSkill",
    "guide.menu.firstSkillNote", "guide.menu.skills", "guide.menu.skillsNote", "guide.menu.title",
    "guide.menu.unlockSkill", "guide.menu.unlockSkillNote", "loading.text", "login.as",
    "login.confirm", "login.guest", "login.title", "menu.stage", "menu.start", "menu.tab.army",
    "menu.tab.battle", "menu.tab.skill", "menu.tip.needSoldier", "offer.hint",
    "offer.kind.BaseMentHealByEnemyCome", "offer.kind.BaseMentHealByLevelUp",
    "offer.kind.BaseMentMaxHealthUp", "offer.kind.BurnDamageMulti",
    "offer.kind.DamageUpToBurnTarget", "offer.kind.DamageUpToFrozenTarget",
    "offer.kind.Destroy_Row", "offer.kind.DropIntervalUp", "offer.kind.EnemyMoveSpeedDown",
    "offer.kind.ExpUp", "offer.kind.GainGoldOnce", "offer.kind.HealthUp",
    "offer.kind.I_Tetris_Easy", "offer.kind.MultiClear_Award", "offer.kind.Remove_All",
    "offer.kind.Solider_Amount", "offer.nextLevel", "offer.reroll", "offer.takeAll", "offer.title",
    "pause.continue", "pause.sound", "pause.title", "record.highest", "remind.message",
    "remind.title", "result.lost", "result.share", "result.summary", "result.won", "revive.button",
    "revive.giveUp", "revive.message", "revive.title", "reward.title", "settings.about", "settings.close",
    "settings.controls", "settings.controls.action", "settings.controls.controller",
    "settings.controls.fullscreen", "settings.controls.fullscreenKeys",
    "settings.controls.fullscreenPad", "settings.controls.keyboard", "settings.controls.space",
    "settings.controls.waiting", "settings.effects", "settings.fullscreen", "settings.language",
    "settings.music", "settings.off", "settings.on", "settings.shake", "settings.title",
    "save.failed", "share.done", "share.title", "skill.desc.battleExp", "skill.desc.farmerHealth",
    "skill.desc.reviveTower", "skill.desc.soldierCount", "skill.desc.towerHealth", "skill.unlock",
    "stamina.affordableIn", "stamina.countdown", "stamina.hint", "stamina.ready", "stamina.title",
    "stamina.watch",
    "start.alreadyRunning", "start.alreadyRunningTitle", "title.subtitle",
    "video.close", "video.countdown", "video.hint", "video.rewarded", "video.title",
};

}  // namespace

// The span takes its length from the array, whose size comes from the initialiser list, so adding
// or removing a key needs no count to be kept up. The array and the literals its views point at
// live for the whole program, so a caller may keep the span or a key from it. Loading looks the
// keys up in maps, so a key's position decides the order of the faults, not whether one is found.
std::span<const std::string_view> TextKeys::All() { return kKeys; }

}  // namespace rg
