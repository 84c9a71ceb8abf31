#pragma once
// The names of the notifications the game posts through the notification center, each spelt
// once here and included by the poster and every observer alike (the classes keep their own
// named fields, which read these). The texts are exact, three of them with a trailing blank.

namespace rg::Notifications {

inline constexpr const char* MyBaseDown = "MyBaseDown";
inline constexpr const char* ApplyBaseMentMaxHealthUp = "ApplyBaseMentMaxHealthUp";
inline constexpr const char* apply_CallArcherHero = "apply_CallArcherHero";
inline constexpr const char* ApplyBaseMentHealByEnemyCome = "ApplyBaseMentHealByEnemyCome";
inline constexpr const char* ApplyBaseMentHealByLevelUp = "ApplyBaseMentHealByLevelUp";
inline constexpr const char* applyHealthup = "applyHealthup";
inline constexpr const char* applyDamageUpToBurnTarget =
    "applyDamageUpToBurnTarget ";  // with a trailing blank
inline constexpr const char* applyDamageUpToFrozenTarget =
    "applyDamageUpToFrozenTarget ";  // with a trailing blank
inline constexpr const char* GameOver = "GameOver";
inline constexpr const char* Remove_All = "Remove_All";
inline constexpr const char* Revive = "Revive";
inline constexpr const char* apply_Destory_Row = "apply_Destory_Row";
inline constexpr const char* apply_I_Tetris_Easy = "apply_I_Tetris_Easy";
inline constexpr const char* ApplyDropIntervalUp = "ApplyDropIntervalUp";
inline constexpr const char* ApplyTetrisSoldierAmountUp = "ApplyTetrisSoldierAmountUp";
inline constexpr const char* EnemiesAllDie = "EnemiesAllDie";
inline constexpr const char* ConfirmSelection = "ConfirmSelection";
inline constexpr const char* ApplyExpUp = "ApplyExpUp";
inline constexpr const char* applyGainGoldOnce = "applyGainGoldOnce";
inline constexpr const char* ApplyEnemyMoveSpeedDown = "ApplyEnemyMoveSpeedDown";
inline constexpr const char* ApplySoldierAmount = "ApplySoldierAmount";
inline constexpr const char* ApplyMultiClear_Award = "ApplyMultiClear_Award";
inline constexpr const char* applyBurnDamageMulti = "applyBurnDamageMulti ";  // with a trailing blank
// Posted by a skill button when tapped; observed by the skill column.
inline constexpr const char* ShowSkillDetail = "ShowSkillDetail";

}  // namespace rg::Notifications
