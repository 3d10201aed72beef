/*
 * Collects the rewards due from ended boards, shows their number on a badge and, on a tap, runs
 * their sequences before opening the dialog. Init fills the list through GetRewards, and a tap
 * goes through ClickAsync, which holds the clicking flag around RunRewardsAndDialog. The reward
 * list is shared by both paths, so its contents can change while either one is suspended. The
 * component may be gone after an await, so the coroutines keep a Ref to it and test that before
 * they touch members again.
 */
#include "features/leaderboards/DailyLeaderboardHudView.h"

#include <exception>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "engine/scene/Node.h"
#include "features/events/GameEventManager.h"
#include "features/leaderboards/DailyLeaderboardDialog.h"
#include "features/leaderboards/DailyLeaderboardManager.h"
#include "player/Player.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/EventManager.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

Engine::Task<void> DailyLeaderboardHudView::Init() {
  const Engine::Ref<DailyLeaderboardHudView> self(*this);
  // Hidden before the await, so the badge stays off while boards load and also when nothing is
  // due.
  if (BadgeContainer) BadgeContainer->SetActive(false);
  co_await GetRewards();
  if (!self || _scratchEventRewards.empty()) co_return;
  if (BadgeContainer) BadgeContainer->SetActive(true);
  if (BadgeLabel)
    BadgeLabel->SetText(
        Common::CultureInfo::CurrentCulture().FormatN0(static_cast<std::int64_t>(_scratchEventRewards.size())));
}

Engine::Task<void> DailyLeaderboardHudView::GetRewards() {
  const Engine::Ref<DailyLeaderboardHudView> self(*this);
  // Cleared first, so a repeated call rebuilds the list, and a player without a leaderboard state
  // ends up with an empty one.
  _scratchEventRewards.clear();
  const Player* player = GameState::Player();
  if (player == nullptr || !player->Record().has_daily_leaderboard_state()) co_return;
  // Copied: the awaits below may let a command change the record.
  const game::DailyLeaderboardState state = player->Record().daily_leaderboard_state();
  for (const bool isDaily : {true, false}) {
    const auto& states = isDaily ? state.daily_leaderboard_event_states() : state.weekly_leaderboard_event_states();
    for (const auto& [eventId, eventState] : states) {
      auto* events = dynamic_cast<GameEventManager*>(ServiceLocator::Events());
      Services::Social::EventInstance* event = events != nullptr ? events->GetEvent(eventId) : nullptr;
      if (event == nullptr || !event->HasEnded()) continue;
      // The board is only tested for null here. GetRewardForEvent reads it again through the
      // immediate getters, so this load has to come first.
      const Services::Social::EventLeaderboard* board = co_await events->Service().GetLeaderboardForEvent(*event);
      if (!self) co_return;
      auto* boards = dynamic_cast<DailyLeaderboardManager*>(ServiceLocator::DailyLeaderboardManager());
      if (board == nullptr || boards == nullptr) continue;
      const DailyLeaderboardReward reward = boards->GetRewardForEvent(*event, isDaily);
      // A null tier means no final ranking yet, a rank outside the tiers or a tier without grants.
      if (reward.rewardTier == nullptr) continue;
      _scratchEventRewards.push_back({event, reward.rewardedRank, reward.rewardTier, reward.score, isDaily});
    }
  }
}

void DailyLeaderboardHudView::OnClick() { Common::TaskExtensions::WrapErrors(ClickAsync()); }

Engine::Task<void> DailyLeaderboardHudView::ClickAsync() {
  if (_isClicking) co_return;
  _isClicking = true;
  const Engine::Ref<DailyLeaderboardHudView> self(*this);
  std::exception_ptr failure;
  try {
    co_await RunRewardsAndDialog();
  } catch (...) {
    failure = std::current_exception();
  }
  // A failed sequence or dialog must not leave the pill dead.
  if (self) _isClicking = false;
  // Rethrown only after the flag is reset, so the error still reaches WrapErrors in OnClick.
  if (failure) std::rethrow_exception(failure);
}

Engine::Task<void> DailyLeaderboardHudView::RunRewardsAndDialog() {
  const Engine::Ref<DailyLeaderboardHudView> self(*this);
  // Iterates over a copy, because GetRewards may clear the member list during an await.
  const std::vector<ScratchEventReward> rewards = _scratchEventRewards;
  for (const ScratchEventReward& reward : rewards) {
    auto* boards = dynamic_cast<DailyLeaderboardManager*>(ServiceLocator::DailyLeaderboardManager());
    if (boards == nullptr) break;
    co_await boards->TriggerRewardSequence(*reward.EventInstance, reward.Rank, reward.EventReward, reward.IsDaily,
                                           reward.Score);
    if (!self) co_return;
  }
  _scratchEventRewards.clear();
  co_await DailyLeaderboardDialog::Display("hud_pill", true);
}

}  // namespace Vevidu::Game
