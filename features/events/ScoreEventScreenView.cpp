/*
 * Connects the result screen of a score event to the player's record, the event's tuning and the
 * score event manager, with one template serving both kinds of event. The manager, the tuning and
 * the player's state are looked up anew on each call and are null when absent, so the hooks fall
 * back to defaults and the play handlers do nothing. A play is counted as a stat and then runs on
 * its own in the manager. The coroutines hold a Ref to the screen and test it after waiting, since
 * it may be gone by then.
 */
#include "features/events/ScoreEventScreenView.h"

#include <optional>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/time/DateTime.h"
#include "features/analytics/Stats.h"
#include "features/events/GameEventManager.h"
#include "features/events/ScoreEventCommands.h"
#include "features/shop/TicketPurchaseDialog.h"
#include "match/screen/IRewardedVideoAds.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/ads/AdPromptResult.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/EventLeaderboard.h"
#include "services/social/events/EventManager.h"
#include "ui/dialogs/AlertDialog.h"

namespace Vevidu::Game {

// Gives null both when no manager is installed and when the installed one is not the concrete type
// for this kind, so callers have to check.
template <class Kind>
typename ScoreEventScreenView<Kind>::Manager* ScoreEventScreenView<Kind>::EventManager() const {
  return dynamic_cast<Manager*>(Kind::Installed());
}

template <class Kind>
const typename Kind::Component* ScoreEventScreenView<Kind>::Tuning() const {
  const Manager* manager = EventManager();
  const game::EntityTemplate* et = manager != nullptr ? manager->EventEt() : nullptr;
  return et != nullptr ? &Kind::Tuning(*et) : nullptr;
}

// Null also means that the player has no entry for this event. The pointer leads into the player's
// record and must not be kept across a wait, since a collect removes the entry.
template <class Kind>
const typename Kind::State* ScoreEventScreenView<Kind>::State() const {
  const Player* player = GameState::Player();
  const Services::Social::EventInstance* event = EventInstance();
  if (player == nullptr || event == nullptr) return nullptr;
  const auto& states = Kind::States(player->Record());
  const auto found = states.find(event->UniqueId);
  return found != states.end() ? &found->second : nullptr;
}

// The base is told false whatever the caller passed, and a return to the screen counts as a view
// too.
template <class Kind>
void ScoreEventScreenView<Kind>::OnShowing(bool /*back*/) {
  BaseEventScreenView::OnShowing(false);
  Stats::Count(Kind::ViewStat);
}

template <class Kind>
std::int32_t ScoreEventScreenView<Kind>::GetTicketCost() const {
  const auto* tuning = Tuning();
  return tuning != nullptr ? tuning->ticket_cost() : 0;
}

// A score rules the free play out first, and no entry means no try yet. With one free try and
// num_tries at 1, 1 < 1 fails and the play is no longer free. Missing tuning counts as zero free
// tries.
template <class Kind>
bool ScoreEventScreenView<Kind>::IsFreePlay(bool hasScore) const {
  if (hasScore) return false;
  const auto* state = State();
  if (state == nullptr) return true;
  const auto* tuning = Tuning();
  return state->num_tries() < (tuning != nullptr ? tuning->num_free_tries() : 0);
}

// The video is offered only after the free play is gone, and once per entry: the first video play
// raises num_rv and ends the offer.
template <class Kind>
bool ScoreEventScreenView<Kind>::IsRvPlay(bool freePlay) const {
  if (freePlay) return false;
  const auto* state = State();
  return state == nullptr || state->num_rv() == 0;
}

template <class Kind>
std::vector<game::BaseEventReward> ScoreEventScreenView<Kind>::GetEventRewards() const {
  const auto* tuning = Tuning();
  if (tuning == nullptr) return {};
  return {tuning->rewards().begin(), tuning->rewards().end()};
}

template <class Kind>
void ScoreEventScreenView<Kind>::OnPlayEvent() {
  Manager* manager = EventManager();
  const Services::Social::EventInstance* event = EventInstance();
  if (manager == nullptr || event == nullptr) return;
  Stats::Count(Kind::PlayStat, {{StatsProp::entry, "free"}});
  Common::TaskExtensions::WrapErrors(manager->Play("event_screen", event->UniqueId, false));
}

template <class Kind>
void ScoreEventScreenView<Kind>::OnPlayEventRV() {
  Common::TaskExtensions::WrapErrors(OnPlayRvAsync());
}

template <class Kind>
Engine::Task<void> ScoreEventScreenView<Kind>::OnPlayRvAsync() {
  const Engine::Ref<ScoreEventScreenView> self(*this);
  IRewardedVideoAds* ads = ServiceLocator::RewardedVideos();
  if (ads == nullptr || !ads->IsRewardedVideoAvailable()) co_return;
  game::AdPromptResult verdict;
  verdict.ShouldShow = true;
  verdict.Reason = Kind::MatchId;
  const VideoAdDisplayResult result = co_await ads->Spawn(verdict, Kind::MatchId, "", -1, true);
  // The screen may have closed during the video; then, or without a reward, no try starts.
  if (!self || !result.ShouldReward || AlertDialog::ShowsSkipItRefusal(result.SkipItSource)) co_return;
  // Looked up only after the video, because the event may have changed while it ran.
  Manager* manager = EventManager();
  const Services::Social::EventInstance* event = EventInstance();
  if (manager == nullptr || event == nullptr) co_return;
  Stats::Count(Kind::PlayStat, {{StatsProp::entry, "RV"}});
  Common::TaskExtensions::WrapErrors(manager->Play("event_screen", event->UniqueId, true, result.SkipItSource));
}

template <class Kind>
void ScoreEventScreenView<Kind>::OnPlayEventTicket() {
  Player* player = GameState::Player();
  Manager* manager = EventManager();
  const Services::Social::EventInstance* event = EventInstance();
  if (player == nullptr || manager == nullptr || event == nullptr) return;
  const std::int32_t tickets = player->GetResourceValue(KnownETs::ResourceEventTicket, GameTime::Now(), true);
  // With a cost of 2 and one ticket held, this opens the purchase dialog. Otherwise the play goes
  // on, and its "event_screen_ticket" source is what sets it apart from a free one; no tickets are
  // taken here.
  if (tickets < GetTicketCost()) {
    // A purchase does not start the try: the player taps again.
    Common::TaskExtensions::WrapErrors(TicketPurchaseDialog::Display());
    return;
  }
  Stats::Count(Kind::PlayStat, {{StatsProp::entry, "ticket"}});
  Common::TaskExtensions::WrapErrors(manager->Play("event_screen_ticket", event->UniqueId, false));
}

template <class Kind>
Engine::Task<void> ScoreEventScreenView<Kind>::ClaimAsync() {
  const Engine::Ref<ScoreEventScreenView> self(*this);
  const Services::Social::EventInstance* event = EventInstance();
  Manager* manager = EventManager();
  // A claim removes the entry, so a repeated call ends here.
  if (State() == nullptr || event == nullptr || manager == nullptr) co_return;
  // The rank paid is the final one: a board loaded while the event ran may rank others below the player who
  // passed the player before the end, and a reply whose rows did not all parse is no board.
  if (auto* events = dynamic_cast<GameEventManager*>(ServiceLocator::Events())) {
    (void)co_await events->Service().GetFinalLeaderboardForEvent(*event);
    if (!self) co_return;
    // Everything is read again after the wait: the event may have been replaced, or another claim
    // may have taken the entry.
    event = EventInstance();
    manager = EventManager();
    if (State() == nullptr || event == nullptr || manager == nullptr) co_return;
  }
  const ScoreEventReward reward = manager->GetRewardForEvent(*event);
  if (!reward.boardSeen) {
    // Collecting without the final rank would erase the entry and pay the wrong tier: the claim waits for a board.
    ClaimAgainLater();
    co_return;
  }
  if (reward.rewardTier != nullptr) {
    co_await manager->TriggerRewardSequence(*event, reward.rewardedRank, reward.rewardTier);
  } else {
    // No tier pays this rank, so there is no chest to show. The entry is still collected, with -1
    // for the rank, so that the event does not stay open to claim.
    co_await game::Enqueue(ScoreEventCollectCommand<typename Kind::EventKind>::Create(event->UniqueId, -1));
  }
  if (!self) co_return;
  Common::TaskExtensions::WrapErrors(Render());
}

// These match the extern template declarations in the header. A further kind needs a line in both
// places, as the member definitions are visible only here.
template class ScoreEventScreenView<HighScoreEventScreenKind>;
template class ScoreEventScreenView<TotalScoreEventScreenKind>;

}  // namespace Vevidu::Game
