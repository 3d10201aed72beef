/*
 * Keeps the pill's badge and countdown in step with the player's daily tasks. Setup subscribes to
 * claim events, takes a fresh reading of the progress, fills the badge and starts the countdown,
 * which OnUpdate then redraws at intervals. A claim that concerns the daily tasks runs Setup
 * again, so both parts are rebuilt from one reading. Disabling or destroying the pill drops the
 * subscriptions.
 */
#include "features/lobby/DailyTasksPill.h"

#include <algorithm>
#include <limits>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/text/CultureInfo.h"
#include "common/text/StringUtils.h"
#include "common/view/SafeSetExtensions.h"
#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "features/achievements/AchievementsManager.h"
#include "features/achievements/screens/DailyTasksDialog.h"
#include "features/achievements/screens/DailyTasksProgress.h"
#include "player/Player.h"
#include "player/rules/Feature.h"
#include "schema/game/events/ModelEvents.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Common::SafeSetExtensions;

}  // namespace

void DailyTasksPill::OnEnable() {
  if (Feature::IsUnlocked(KnownETs::FeatureDailyTasks))
    Setup();
  else
    GetNode().SetActive(false);
}

void DailyTasksPill::OnDisable() { Unsubscribe(); }

void DailyTasksPill::OnDestroy() { Unsubscribe(); }

void DailyTasksPill::Setup() {
  Subscribe();
  const std::optional<Common::DateTime> countdown = DailyTasksProgress::Countdown();
  _updateTimer = countdown.has_value();
  if (countdown) _timer = *countdown;
  // The lowest float makes any elapsed time exceed the tick, so the OnUpdate call that ends Setup
  // writes the label at once instead of up to half a second later.
  _lastTick = std::numeric_limits<float>::lowest();
  const DailyTasksProgress progress = DailyTasksProgress::Read();
  // Every task done: the group reward is the one thing left to claim, unless it was.
  int waiting = progress.Claimable;
  // Replaces the count instead of adding to it: with five of five tasks done and the group reward
  // unpaid, the badge shows 1.
  if (progress.EveryTaskDone() && !progress.State->group_reward_claimed()) waiting = 1;
  SafeSetExtensions::SafeSetActive(badgeContainer, waiting > 0);
  SafeSetExtensions::SafeSetText(badgeLabel, Common::N0(waiting));
  OnUpdate();
}

void DailyTasksPill::OnUpdate() {
  if (!_updateTimer) return;
  const float now = Engine::Clock::Main().RealtimeSinceStartup();
  // Real time paces the redraw while game time gives the text. After a tick at 10.0 s, a frame at
  // 10.3 s returns here and one at 10.5 s draws.
  if (now - _lastTick < TickRateSeconds) return;
  _lastTick = now;
  const Common::DateTime gameNow = GameTime::Now();
  // Past its time the label keeps its last text until the next set-up.
  if (gameNow > _timer) {
    _updateTimer = false;
    return;
  }
  SafeSetExtensions::SafeSetText(timerLabel, Common::StringUtils::FormatTimeShort(_timer - gameNow, true));
}

void DailyTasksPill::OnClicked() { Common::TaskExtensions::WrapErrors(DailyTasksDialog::Display()); }

void DailyTasksPill::Subscribe() {
  // Setup runs again after a claim, so the earlier handlers go before new ones are added.
  Unsubscribe();
  Player* player = GameState::Player();
  if (player == nullptr) return;
  game::SubscribeAchievementTierClaimedModelEvent(*player,
                                                  ModelEventCallback(this, &DailyTasksPill::OnAchievementClaimed));
  game::SubscribeAchievementGroupRewardClaimedModelEvent(
      *player, ModelEventCallback(this, &DailyTasksPill::OnAchievementGroupClaimed));
  subscribedPlayer_ = player;
}

void DailyTasksPill::Unsubscribe() {
  // The stored pointer is only compared until it proves to be the current player; once another
  // player has taken its place, it is dropped without being dereferenced.
  if (subscribedPlayer_ != nullptr && GameState::Player() == subscribedPlayer_) {
    game::UnsubscribeAchievementTierClaimedModelEvent(*subscribedPlayer_,
                                                      ModelEventCallback(this, &DailyTasksPill::OnAchievementClaimed));
    game::UnsubscribeAchievementGroupRewardClaimedModelEvent(
        *subscribedPlayer_, ModelEventCallback(this, &DailyTasksPill::OnAchievementGroupClaimed));
  }
  subscribedPlayer_ = nullptr;
}

void DailyTasksPill::OnAchievementClaimed(game::ModelEvent& event) {
  const game::AchievementGroupState* state =
      AchievementsManager::GetAchievementGroupState(KnownETs::DailyTaskAchievementGroup);
  if (state == nullptr) return;
  const std::int32_t claimed = event.achievement_tier_claimed().entity_template_id();
  const auto& active = state->active_achievement_etids();
  // Claims of achievements outside the active daily set leave the pill as it is.
  if (std::find(active.begin(), active.end(), claimed) != active.end()) Setup();
}

void DailyTasksPill::OnAchievementGroupClaimed(game::ModelEvent& event) {
  if (event.achievement_group_claimed().entity_template_id() == KnownETs::DailyTaskAchievementGroup) Setup();
}

}  // namespace Vevidu::Game
