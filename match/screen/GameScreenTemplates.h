#pragma once

namespace Vevidu::Game {

// The two match screens drawn in code, "UI/Screens/Game" and
// "UI/Screens/Game_TurnBased": the backdrop, the board(s) above the card
// table, the control bar along the bottom, the back and settings buttons
// beside the piles, the flying ball and the overlays above everything.
namespace GameScreenTemplates {

inline constexpr const char* ClassicAsset = "UI/Screens/Game";
inline constexpr const char* TurnBasedAsset = "UI/Screens/Game_TurnBased";
inline constexpr const char* SettingsOverlayAsset = "UI/Match/GameSettingsOverlay";

}  // namespace GameScreenTemplates

void RegisterGameScreenTemplates();

}  // namespace Vevidu::Game
