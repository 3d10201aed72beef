/*
 * Answers the lobby carousel's questions from the live feature managers by filling a struct of
 * callbacks. The lambdas capture nothing and look up their manager or player when they are called,
 * so the struct can be built once and kept: a manager or player installed later counts from the
 * next question on. Where a manager or player is missing, the callbacks that check for it give an
 * ordinary "no": false, null, zero, an empty list, a default state or a finished task.
 */
#include "features/lobby/carousel/LobbyCarouselSources.h"

#include <string>
#include <utility>

#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "features/achievements/SeasonalAchievementsManager.h"
#include "features/events/ScoreEventManager.h"
#include "features/ladders/dueljourney/DuelJourneyManager.h"
#include "features/ladders/racemode/RaceModeManager.h"
#include "features/ladders/rankingchallenge/RankingChallengeManager.h"
#include "features/lobby/carousel/SuggestedMatchCarouselView.h"
#include "features/rewards/pickprize/PickPrizeManager.h"
#include "features/rewards/temple/TempleManager.h"
#include "match/features/SuggestedMatchManager.h"
#include "player/Player.h"
#include "player/rules/Feature.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "services/social/events/EventInstance.h"
#include "ui/core/IUXScriptManager.h"

namespace Vevidu::Game {
namespace {

using Services::Social::EventInstance;

template <class Manager>
const EventInstance* ActiveScoreEvent(IScoreEventManager* installed) {
  // Casting a null pointer gives null, so one test covers both no installed manager and a manager
  // of another type.
  const auto* manager = dynamic_cast<const Manager*>(installed);
  if (manager == nullptr || !manager->IsFeatureUnlocked()) return nullptr;
  // HasActiveLeaderboard hands the event back through this variable, which is passed on only when
  // the call returns true.
  const EventInstance* event = nullptr;
  return manager->HasActiveLeaderboard(event) ? event : nullptr;
}

bool DuelJourneyOpen() {
  auto* journey = dynamic_cast<DuelJourneyManager*>(ServiceLocator::DuelJourney());
  if (journey == nullptr || !journey->IsUnlocked()) return false;
  const EventInstance* current = journey->GetCurDuelJourneyEvent();
  // The null test must stay first, because the later terms read through the pointer. The end
  // itself counts as closed: with EndsOn at 100, a time of 99 is open and 100 is not.
  return current != nullptr && GameTime::Now() < current->EndsOn && !journey->IsCurDuelJourneyComplete();
}

std::vector<SuggestedMatch> SuggestedMatches(std::int32_t numActiveGames) {
  std::vector<SuggestedMatch> list;
  // Without this manager the list stays empty, and the carousel gets no suggestion pages.
  if (const auto* manager = dynamic_cast<const SuggestedMatchManager*>(ServiceLocator::SuggestedMatchManager())) {
    manager->GetSuggestedMatches(&list, numActiveGames);
  }
  return list;
}

}  // namespace

LobbyCarouselSources LobbyCarouselSources::Installed() {
  LobbyCarouselSources sources;
  sources.featureUnlocked = [](std::int32_t etid) { return Feature::IsUnlocked(etid); };
  sources.rankingChallengeActive = [] {
    const RankingChallengeManager* manager = RankingChallengeManager::Installed();
    return manager != nullptr && manager->IsActive();
  };
  // The player test comes first, so no TempleManager is made while there is no player.
  sources.templeActive = [] { return GameState::Player() != nullptr && TempleManager().IsActive(); };
  sources.pickPrizeUnlocked = [] {
    const PickPrizeManager* pickPrize = ServiceLocator::PickPrize();
    return pickPrize != nullptr && GameState::Player() != nullptr && pickPrize->IsUnlocked();
  };
  sources.pickPrizeState = [] {
    const PickPrizeManager* pickPrize = ServiceLocator::PickPrize();
    // The default state says "no cooldown", so a page that reads it without a manager or player
    // sees none running.
    if (pickPrize == nullptr || GameState::Player() == nullptr) return PickPrizeCarouselState{};
    const game::PickPrizeState state = pickPrize->GetState();
    return PickPrizeCarouselState{state.cooldown(), game::ToDateTime(state.cooldown_timestamp())};
  };
  sources.pickPrizeBeginPlay = [](std::string source) {
    const PickPrizeManager* pickPrize = ServiceLocator::PickPrize();
    // Without a manager the caller still gets a task to wait on, one that is already complete.
    return pickPrize != nullptr ? pickPrize->BeginPlay(std::move(source)) : Engine::CompletedTask();
  };
  sources.highScoreEvent = [] {
    return ActiveScoreEvent<HighScoreEventManager>(ServiceLocator::HighScoreEventManager());
  };
  sources.totalScoreEvent = [] {
    return ActiveScoreEvent<TotalScoreEventManager>(ServiceLocator::TotalScoreEventManager());
  };
  sources.experimentVariant = [](const std::string& experiment) {
    const Player* player = GameState::Player();
    // Variant 0 also stands for "no player", so a caller that tests for a variant above 0 treats
    // both the same way.
    return player != nullptr ? player->GetExperimentVariant(experiment, 0) : 0;
  };
  sources.duelJourneyOpen = DuelJourneyOpen;
  sources.raceModeUnlocked = [] {
    const RaceModeManager* race = ServiceLocator::RaceMode();
    return race != nullptr && GameState::Player() != nullptr && race->IsUnlocked();
  };
  sources.seasonalAchievementActive = [] {
    const SeasonalAchievementsManager* seasonal = SeasonalAchievementsManager::Installed();
    return seasonal != nullptr && seasonal->GetActiveSeasonalAchievement(false, false) != nullptr;
  };
  sources.suggestedMatches = SuggestedMatches;
  sources.playSuggestedMatch = SuggestedMatchCarouselView::PlaySuggestion;
  sources.scriptActive = [] {
    const IUXScriptManager* scripts = ServiceLocator::UXScripts();
    return scripts != nullptr && scripts->IsScriptActive();
  };
  // Playing a suggested opponent waits for the match flow that starts a match with a chosen bot; until
  // then the page's play does nothing rather than drop a suggestion that no match replaced.
  return sources;
}

}  // namespace Vevidu::Game
