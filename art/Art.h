#pragma once
// Registers every picture of the game with the engine's art registry. Called once at start-up
// by the app (and by tests that draw); calling it again replaces the same entries.

namespace rg::art {

void RegisterAllArt();

// Per-group registration, called by RegisterAllArt.
void RegisterBlockArt();
void RegisterSettingsArt();
void RegisterUnitArt();
void RegisterUiArt();
void RegisterPowerUpArt();
void RegisterGuideArt();
void RegisterBossArt();
void RegisterMenuArt();
void RegisterSkillArt();
void RegisterChestArt();
void RegisterIconArt();

}  // namespace rg::art
