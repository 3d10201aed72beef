#pragma once

#include <limits>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class LeagueBoosterTier;
class LeagueListView;
class StateSwitch;
class TextLabel;

// The leagues tab: the player's tier and the strip of all tiers, the
// season's time left, the embedded booster offer and the league table.
// Each time it is enabled it counts the visit, offers the tutorial once,
// loads the table and then shows a waiting season result.
class LeagueView : public Engine::Component {
  ENGINE_COMPONENT(LeagueView)
  ENGINE_REFS(Component, LeaderboardContents, RemainingTime, LeagueIcons, LeagueTiers, LeagueTiersContainer,
              PointsBadge, LeagueBoosterTier, ScorePointsMessage)
 public:
  static constexpr const char* Asset = "UI/Leagues/LeagueView";
  static constexpr float RefreshSeconds = 0.5F;
  static constexpr const char* PointsInfoFlag = "league_how_to_win_cups";
  static constexpr const char* TutorialPromptFlag = "LeaguesTutorialAutoPrompt";

  Engine::Task<void> Display();
  Engine::Task<void> BeginLoad();
  void Render();
  void RenderBooster();

  void OnPointsInfoClicked();
  void OnDivisionsInfoClicked();
  void OnLeaguesTutorialClicked();
  void OnLeagueBoosterUpsellClicked();

  // Where the strip stands so that entry `index` is centred without
  // scrolling past either end: the container's x offset, never above 0.
  static float StripOffset(float entryX, float visibleWidth, float stripWidth);

  Engine::Ref<LeagueListView> LeaderboardContents;
  Engine::Ref<TextLabel> RemainingTime;
  std::vector<Engine::Ref<Engine::Node>> LeagueIcons;
  std::vector<Engine::Ref<StateSwitch>> LeagueTiers;
  Engine::Ref<Engine::Node> LeagueTiersContainer;
  Engine::Ref<Engine::Node> PointsBadge;
  Engine::Ref<Vevidu::Game::LeagueBoosterTier> LeagueBoosterTier;
  Engine::Ref<Engine::Node> ScorePointsMessage;

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  Engine::Task<void> UpsellThenRender();
  void RenderStrip();

  float lastUpdated_ = std::numeric_limits<float>::lowest();
};

}  // namespace Vevidu::Game
