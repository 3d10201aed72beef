/*
 * Fills one racer's balloon with score and profile and, if asked, places it on the track by its
 * share of the goal. The local player's profile is set at once, while another racer's is loaded in
 * a task that ends after Setup has returned.
 */
#include "features/ladders/racemode/RaceModePlayerBalloon.h"

#include <map>
#include <string>
#include <vector>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/view/IProfileManager.h"
#include "common/view/SafeSetExtensions.h"
#include "engine/scene/Node.h"
#include "features/ladders/racemode/RaceModeManager.h"
#include "player/Player.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

void RaceModePlayerBalloon::Setup(std::int64_t playerId, bool setPosition) {
  RaceModeManager* manager = ServiceLocator::RaceMode();
  if (manager == nullptr) return;
  const RaceModeRound round = manager->Round();
  const std::int32_t score = playerId <= 0 ? 0 : round.GetScore(playerId);
  const std::int32_t goal = round.GetGoalScore();
  Common::SafeSetExtensions::SafeSetText(scoreLabel, std::to_string(score));
  const game::Player* record = GameState::PlayerRecord();
  if (record != nullptr && record->id() == playerId) {
    if (profileWidget) profileWidget->SetupAsMe();
  } else {
    Common::TaskExtensions::WrapErrors(SetOtherProfile(playerId));
  }
  Engine::Node* parent = GetNode().Parent();
  // Without a positive goal there is no share to work out, and the division below would fail.
  if (!setPosition || parent == nullptr || goal <= 0) return;
  const float h = parent->Rect().GetRect().height;
  // With a height of 400 and 5 of 20 points: -200 + 400 * 5 / 20 = -100.
  GetNode().Rect().SetAnchoredPosition({0, -h / 2 + h * static_cast<float>(score) / static_cast<float>(goal)});
}

Engine::Task<void> RaceModePlayerBalloon::SetOtherProfile(std::int64_t playerId) {
  const Engine::Ref<RaceModePlayerBalloon> self = *this;
  Common::IProfileManager* profiles = ServiceLocator::Profiles();
  std::map<std::int64_t, Common::PlayerProfile> loaded;
  if (profiles != nullptr) {
    std::vector<std::int64_t> ids{playerId};
    loaded = co_await profiles->LoadPlayerProfiles(std::move(ids));
  }
  // The balloon may have gone during the load.
  if (!self || !self->profileWidget) co_return;
  const auto found = loaded.find(playerId);
  // A racer without a loaded profile is passed on as null.
  self->profileWidget->Setup(found != loaded.end() ? &found->second : nullptr);
}

}  // namespace Vevidu::Game
