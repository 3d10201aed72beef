#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class CanvasGroup;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class ChestOpenedRewardItem;
class ILeagueListView;

// The league panel of the match-end overlay: the leaderboard drawn as it
// stood before the match, the league points flying from their reward view
// onto the player's row, the row moving to its new place, and a continue
// button back to the main panel. The points were granted with the match.
class MatchEndLeaguePanel : public Engine::Component {
  ENGINE_COMPONENT(MatchEndLeaguePanel)
  ENGINE_REFS(Engine::Component, leaguesContinueButton, leaguesListArea)
 public:
  static constexpr float SwitchSeconds = 0.2F;
  static constexpr float FlightSeconds = 0.5F;
  static constexpr float FlightEndScale = 0.2F;
  static constexpr float MarkerPopScale = 1.2F;
  static constexpr float MarkerPopSeconds = 0.35F;
  static constexpr float ContinueFadeSeconds = 0.5F;

  Engine::Ref<Engine::CanvasGroup> leaguesContinueButton;
  // Where the layout holds its list, built there by the installed builder.
  Engine::Ref<Engine::Node> leaguesListArea;
  // A list of its own, in place of the layout's; without either there is no league panel.
  ILeagueListView* leaguesListView = nullptr;

  // Draws the leaderboard with the player's row as it stood before the
  // points of `pointsGrant`; whether the panel is ready.
  bool Setup(std::int32_t pointsGrant);
  bool IsLeaguesLeaderboardReady() const { return ready_; }
  void Reset() { ready_ = false; }

  // From the main panel to the league panel, the points' flight and back
  // once the player has pressed continue. The rewards box the table takes
  // the place of goes as the table comes, and stays gone.
  Engine::Task<void> BeginLeagueRewardsAnimation(ChestOpenedRewardItem& leaguesRewardItem,
                                                 Engine::CanvasGroup* mainContent, Engine::CanvasGroup* leaguesContent,
                                                 Engine::CanvasGroup* rewardsContent = nullptr);
  // Does nothing unless the panel waits for it.
  void OnLeaguesContinueClicked();
  bool WaitsForContinue() const { return leaguesContinuePromise_.has_value(); }

 protected:
  // A flow still waiting for continue goes with the panel.
  void OnDestroy() override { leaguesContinuePromise_.reset(); }

 private:
  // Looked up on each use: a copy of the overlay holds its own list.
  ILeagueListView* List() const;
  Engine::Task<void> FlyPointsOnto(Engine::Node& icon, Engine::Node& marker);

  bool ready_ = false;
  std::int32_t pointsGrant_ = 0;
  std::optional<Engine::Promise<bool>> leaguesContinuePromise_;
};

}  // namespace Vevidu::Game
