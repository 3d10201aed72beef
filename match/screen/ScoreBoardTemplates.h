#pragma once

namespace Vevidu::Game {

// Reference units of the player's board: three rows of slots a fingertip high
// (48 dp at the reference density) with the top section's bar between them.
namespace ScoreBoardTemplates {
inline constexpr float PlayerBoardWidth = 1040;
inline constexpr float SlotHeight = 146;
inline constexpr float PlayerBoardHeight = 12 + SlotHeight + 8 + 56 + 8 + SlotHeight + 8 + SlotHeight + 12;
}  // namespace ScoreBoardTemplates

// The local player's and the opponent's score boards, drawn in code.
void RegisterScoreBoardTemplates();

}  // namespace Vevidu::Game
