#pragma once

namespace Engine {
class NodeBuilder;
}

namespace Vevidu::Game {

class BaseEventRewardTier;
class EventLeaderboardCell;

// The events' dialogs, result screens and HUD drawn in code, and the two pieces
// the board lists share: the leaderboard row and the reward-tier widget.
class EventScreenTemplates {
 public:
  static constexpr const char* HighScoreScreen = "UI/Screens/HighScoreEvent";
  static constexpr const char* TotalScoreScreen = "UI/Screens/TotalScoreEvent";
  // The lobby's event strip and a level screen's score widget.
  static constexpr const char* EventStrip = "UI/Events/SimpleEventHUD";
  static constexpr const char* EventScore = "UI/Events/EventHUDScore";
  // The HUD icon our sample events name.
  static constexpr const char* SampleEventHudButton = "UI/Events/HudIcons/EventHUDButton";
  static constexpr float RowHeight = 120;
  static constexpr float HeaderHeight = 110;
  // A top place's row: the member's row with the band of its tier under it.
  static constexpr float TopPlaceTierHeight = 100;
  static constexpr float TopPlaceRowHeight = RowHeight + TopPlaceTierHeight;

  static void Register();
  // Rank, picture, name, score and the reward of the position, across `row`.
  static EventLeaderboardCell& AddLeaderboardCell(Engine::NodeBuilder& row);
  // A chest per type, the places, and the tickets and premium currency granted;
  // `compact` (beside a row, which shows its own rank) leaves the places out.
  static BaseEventRewardTier& AddRewardTier(Engine::NodeBuilder& node, bool compact = false);
  // The least width of a compact tier: its chest and one amount side by side.
  static constexpr float CompactRewardTierWidth = 270;
};

}  // namespace Vevidu::Game
