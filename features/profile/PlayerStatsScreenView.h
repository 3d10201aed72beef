#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/scenes/ScreenView.h"

namespace Engine {
class Image;
class Node;
}  // namespace Engine

namespace game {
class KeepStreakTuning;
}

namespace Vevidu::Game {

class PlayerProfileWidget;
class ResourceWidget;
class StateSwitch;
class TextLabel;

// The current player's own record, re-rendered from the player each time the
// screen is about to show: match results with their bars, score records, win
// streaks with their styles, bonus tiles, duel-journey victories and the
// collection level. Nothing is fetched.
class PlayerStatsScreenView : public ScreenView {
  ENGINE_COMPONENT(PlayerStatsScreenView)
  ENGINE_REFS(ScreenView, ProfileWidget, CollectionLevel, WinStreakSwitch, GamesPlayedLabel, GamesWonLabel,
              GamesLostLabel, GamesTiedLabel, TiedObjects, GameWonFill, GameTiedFill, HighestScoreLabel,
              AverageScoreLabel, BestTurnScoreLabel, CurrentWinStreakLabel, HighestWinStreakLabel,
              CurrentStreakStateSwitch, HighestStreakStateSwitch, BonusTilesPlayedLabel, DoubleLetterPlayedLabel,
              TripleLetterPlayedLabel, DoubleWordPlayedLabel, TripleWordPlayedLabel, DoubleLetterFill, TripleLetterFill,
              TripleWordFill, DailyChallengeObjects, DuelJourneyObjects, DuelJourneyVictories)
 public:
  static constexpr const char* EmptyStreakStyle = "empty";

  Engine::Ref<PlayerProfileWidget> ProfileWidget;
  Engine::Ref<ResourceWidget> CollectionLevel;
  Engine::Ref<StateSwitch> WinStreakSwitch;
  Engine::Ref<TextLabel> GamesPlayedLabel;
  Engine::Ref<TextLabel> GamesWonLabel;
  Engine::Ref<TextLabel> GamesLostLabel;
  Engine::Ref<TextLabel> GamesTiedLabel;
  std::vector<Engine::Ref<Engine::Node>> TiedObjects;
  Engine::Ref<Engine::Image> GameWonFill;
  Engine::Ref<Engine::Image> GameTiedFill;
  Engine::Ref<TextLabel> HighestScoreLabel;
  Engine::Ref<TextLabel> AverageScoreLabel;
  Engine::Ref<TextLabel> BestTurnScoreLabel;
  std::vector<Engine::Ref<TextLabel>> CurrentWinStreakLabel;
  std::vector<Engine::Ref<TextLabel>> HighestWinStreakLabel;
  Engine::Ref<StateSwitch> CurrentStreakStateSwitch;
  Engine::Ref<StateSwitch> HighestStreakStateSwitch;
  Engine::Ref<TextLabel> BonusTilesPlayedLabel;
  Engine::Ref<TextLabel> DoubleLetterPlayedLabel;
  Engine::Ref<TextLabel> TripleLetterPlayedLabel;
  Engine::Ref<TextLabel> DoubleWordPlayedLabel;
  Engine::Ref<TextLabel> TripleWordPlayedLabel;
  Engine::Ref<Engine::Image> DoubleLetterFill;
  Engine::Ref<Engine::Image> TripleLetterFill;
  Engine::Ref<Engine::Image> TripleWordFill;
  std::vector<Engine::Ref<Engine::Node>> DailyChallengeObjects;
  std::vector<Engine::Ref<Engine::Node>> DuelJourneyObjects;
  Engine::Ref<TextLabel> DuelJourneyVictories;

  void OnShowing(bool back) override;
  void Render();
  void RenderWinStreaks();
  void RenderDailyChallenge();
  void OnEditProfile();
  void OnDuelJourneyStatsClicked();

  // The style of a streak under one tuning: the last cost whose range holds
  // it (a maximum of 0 is open), else "empty".
  static std::string StreakStyle(const game::KeepStreakTuning& tuning, std::int32_t streak);
  // A part over a whole as a bar fill; nothing of nothing fills nothing.
  static float Ratio(std::int64_t part, std::int64_t whole);
};

}  // namespace Vevidu::Game
