/*
 * Connects the events tab's function slots to the game's managers. The lambdas look their manager
 * up at each call instead of keeping a pointer, so a service that appears or changes later is
 * picked up, and an absent one reads as locked, not running or without a reward. Both score-event
 * kinds are built by one template, which takes the screen id and player states from the kind and
 * the rest from its manager.
 */
#include "features/lobby/EventsTabSources.h"

#include <algorithm>

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "features/events/GameEventManager.h"
#include "features/events/ScoreEventScreenView.h"
#include "features/ladders/dueljourney/DuelJourneyManager.h"
#include "features/ladders/rankingchallenge/RankingChallengeManager.h"
#include "game/player/player.pb.h"
#include "player/Player.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/EventManager.h"

namespace Vevidu::Game {
namespace {

using EventInstance = Services::Social::EventInstance;

// A dynamic_cast of null is null, so a missing service and one of another class look the same to
// callers.
GameEventManager* Events() { return dynamic_cast<GameEventManager*>(ServiceLocator::Events()); }

DuelJourneyManager* Journey() { return dynamic_cast<DuelJourneyManager*>(ServiceLocator::DuelJourney()); }

const RankingChallengeManager* Ranking() {
  return dynamic_cast<const RankingChallengeManager*>(ServiceLocator::RankingChallenge());
}

// Reports only whether a board came back; the reward is asked of the manager separately. The
// instance is held by reference across the wait, so it must outlive the task.
Engine::Task<bool> FetchLeaderboard(const EventInstance& instance) {
  GameEventManager* events = Events();
  if (events == nullptr) co_return false;
  const Services::Social::EventLeaderboard* board = co_await events->Service().GetLeaderboardForEvent(instance);
  co_return board != nullptr;
}

template <class Manager>
Manager* ScoreManager(IScoreEventManager* slot) {
  return dynamic_cast<Manager*>(slot);
}

// The event instance belongs to the game event manager and outlives the claim.
template <class Manager>
Engine::Task<void> Claim(IScoreEventManager* slot, const EventInstance& instance, std::int32_t rank,
                         const game::BaseEventReward* tier) {
  Manager* manager = ScoreManager<Manager>(slot);
  // Without a manager the task completes normally and no reward sequence starts.
  if (manager == nullptr) co_return;
  co_await manager->TriggerRewardSequence(instance, rank, tier);
}

// `slot` is a function pointer, not a manager. The lambdas capture that pointer and call it on
// each use, so nothing here depends on the manager existing yet.
template <class Kind, class Manager>
EventsTabSources::ScoreEvents MakeScoreEvents(IScoreEventManager* (*slot)()) {
  EventsTabSources::ScoreEvents sources;
  sources.screenId = Kind::ScreenId;
  sources.featureUnlocked = [slot] {
    const Manager* manager = ScoreManager<Manager>(slot());
    return manager != nullptr && manager->IsFeatureUnlocked();
  };
  sources.runningEvent = [slot]() -> const EventInstance* {
    const Manager* manager = ScoreManager<Manager>(slot());
    const EventInstance* running = nullptr;
    // HasActiveLeaderboard hands the event back through its reference argument, which is used only
    // when the call returns true.
    if (manager == nullptr || !manager->HasActiveLeaderboard(running)) return nullptr;
    return running;
  };
  sources.stateIds = [] {
    std::vector<std::int64_t> ids;
    if (const game::Player* record = GameState::PlayerRecord())
      for (const auto& entry : Kind::States(*record)) ids.push_back(entry.first);
    // Makes the row order depend on the ids alone and not on how the states are iterated: 9, 3, 7
    // becomes 3, 7, 9. Without a player record the list is empty.
    std::sort(ids.begin(), ids.end());
    return ids;
  };
  sources.getEvent = [](std::int64_t id) -> const EventInstance* {
    GameEventManager* events = Events();
    return events != nullptr ? events->GetEvent(id) : nullptr;
  };
  sources.fetchLeaderboard = FetchLeaderboard;
  sources.getReward = [slot](const EventInstance& instance) {
    const Manager* manager = ScoreManager<Manager>(slot());
    return manager != nullptr ? manager->GetRewardForEvent(instance) : ScoreEventReward{};
  };
  sources.claim = [slot](const EventInstance& instance, std::int32_t rank, const game::BaseEventReward* tier) {
    return Claim<Manager>(slot(), instance, rank, tier);
  };
  return sources;
}

}  // namespace

EventsTabSources MakeGameEventsTabSources() {
  EventsTabSources sources;
  sources.duelJourneyAdoption = [] {
    const Player* player = GameState::Player();
    // No player gives the same 0 as the default variant, which places the duel journey below the
    // score events.
    return player != nullptr ? player->GetExperimentVariant("dj_adoption", 0) : 0;
  };
  sources.duelJourneyUnlocked = [] {
    const DuelJourneyManager* journey = Journey();
    return journey != nullptr && journey->IsUnlocked();
  };
  sources.duelJourneyRunning = [] {
    DuelJourneyManager* journey = Journey();
    if (journey == nullptr) return false;
    const EventInstance* current = journey->GetCurDuelJourneyEvent();
    // A completed journey counts as no longer running even while its event still has time left, so
    // its row is marked inactive.
    return current != nullptr && !current->HasEnded() && !journey->IsCurDuelJourneyComplete();
  };
  sources.rankingChallengeActive = [] {
    const RankingChallengeManager* ranking = Ranking();
    return ranking != nullptr && ranking->IsActive();
  };
  sources.rankingChallengeDailyEvent = []() -> const EventInstance* {
    const RankingChallengeManager* ranking = Ranking();
    return ranking != nullptr ? ranking->GetCurrentDailyEvent() : nullptr;
  };
  sources.highScore =
      MakeScoreEvents<HighScoreEventScreenKind, HighScoreEventManager>(&ServiceLocator::HighScoreEventManager);
  sources.totalScore =
      MakeScoreEvents<TotalScoreEventScreenKind, TotalScoreEventManager>(&ServiceLocator::TotalScoreEventManager);
  return sources;
}

}  // namespace Vevidu::Game
