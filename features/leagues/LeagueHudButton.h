#pragma once

#include <limits>

#include "engine/scene/Ref.h"
#include "ui/widgets/FeatureHudButton.h"

namespace Vevidu::Game {

class TextLabel;

// The leagues button of the feature bar and the home tab: the player's
// position, tier name and the season's time left; it leads to the lobby's
// leagues tab and pulses once after the league points changed.
class LeagueHudButton : public FeatureHudButton {
  ENGINE_COMPONENT(LeagueHudButton)
  ENGINE_REFS(FeatureHudButton, Position, LeagueLabel, RemainingTime)
 public:
  static constexpr const char* Asset = "UI/Leagues/LeagueHudButton";
  static constexpr float RefreshSeconds = 0.5F;
  static constexpr const char* PointsUpdatedFlag = "league_points_updated";

  void Init() override;
  // Refreshes the labels; whoever shows the button decides whether it shows.
  void Render() override;
  void OnLeaguesButtonClicked();
  void OnClicked() override { OnLeaguesButtonClicked(); }
  void PlayPulseSequence();
  void OnViewLobby();

  Engine::Ref<TextLabel> Position;
  Engine::Ref<TextLabel> LeagueLabel;
  Engine::Ref<TextLabel> RemainingTime;

  bool pulseText = true;
  float pulseDuration = 0.5F;
  int pulseVibrato = 8;
  float pulseElasticity = 0.1F;
  float pulseAmount = 0.6F;
  bool pulseTransform = true;
  float pulseDurationT = 0.5F;
  int pulseVibratoT = 8;
  float pulseElasticityT = 0.1F;
  float pulseAmountT = 0.6F;

 protected:
  void OnUpdate() override;

 private:
  float lastUpdated_ = std::numeric_limits<float>::lowest();
};

}  // namespace Vevidu::Game
