#pragma once
// The game's own mark, drawn by code: "title_emblem", a shield with the base tower over a row
// of board blocks, two crossed spears behind it and a gold rim - the picture on the loading
// cover, in the menu and in the window's corner. "title_glow" is the soft burst of light behind
// it on the cover. Both fill their picture and keep their look at any size.

namespace rg::art {

inline constexpr const char* TitleEmblemId = "title_emblem";
inline constexpr const char* TitleGlowId = "title_glow";

// Registers the title's pictures; called with the rest of the game's art.
void RegisterTitleArt();

}  // namespace rg::art
