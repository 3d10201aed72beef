/*
 * Builds the set of callbacks and values through which the lobby's list reads the game. The
 * callbacks look their manager up when called, so a manager registered later is still found, and a
 * missing one gives an empty list, false or a finished task. The carousel flag and the experiment
 * variants are instead read once, while the set is built.
 */
#include "features/lobby/LobbyGameSources.h"

#include <map>
#include <utility>

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/view/IProfileManager.h"
#include "features/events/ScoreEventManager.h"
#include "features/ladders/dueljourney/DuelJourneyManager.h"
#include "match/features/SuggestedMatchManager.h"
#include "match/play/GameMatchManager.h"
#include "player/Player.h"
#include "player/rules/Feature.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/events/EventInstance.h"

namespace Vevidu::Game {
namespace {

// False when the manager is missing or is not of the type asked for.
template <class Manager>
bool FreePlay(IScoreEventManager* manager) {
  const auto* events = dynamic_cast<const Manager*>(manager);
  return events != nullptr && events->HasFreePlay();
}

bool DuelJourneyOpen() {
  auto* journey = dynamic_cast<DuelJourneyManager*>(ServiceLocator::DuelJourney());
  if (journey == nullptr || !journey->IsUnlocked()) return false;
  const Services::Social::EventInstance* current = journey->GetCurDuelJourneyEvent();
  // An event that still runs does not count once its journey is complete.
  return current != nullptr && !current->HasEnded() && !journey->IsCurDuelJourneyComplete();
}

// The ids are taken by value, so the coroutine's frame owns them across the wait.
Engine::Task<void> LoadProfiles(std::vector<std::int64_t> ids) {
  if (Common::IProfileManager* profiles = ServiceLocator::Profiles()) {
    const std::map<std::int64_t, Common::PlayerProfile> loaded = co_await profiles->LoadPlayerProfiles(std::move(ids));
    // The profiles returned are dropped: the caller waits for the load itself.
    static_cast<void>(loaded);
  }
}

Engine::Task<void> RefreshAllMatches() {
  GameMatchManager* matches = ServiceLocator::GameMatches();
  // A disabled service (offline) has nothing to refresh.
  if (matches == nullptr || matches->Service() == nullptr || !matches->Service()->Enabled()) co_return;
  co_await matches->Service()->RefreshMatches(false);
}

}  // namespace

LobbyListSources MakeGameLobbySources() {
  LobbyListSources sources;
  sources.Suggestions = [](std::int32_t activeGames) {
    std::vector<SuggestedMatch> list;
    if (auto* suggested = dynamic_cast<SuggestedMatchManager*>(ServiceLocator::SuggestedMatchManager()))
      suggested->GetSuggestedMatches(&list, activeGames);
    return list;
  };
  sources.HighScoreFreePlay = [] { return FreePlay<HighScoreEventManager>(ServiceLocator::HighScoreEventManager()); };
  sources.TotalScoreFreePlay = [] {
    return FreePlay<TotalScoreEventManager>(ServiceLocator::TotalScoreEventManager());
  };
  sources.DuelJourneyOpen = DuelJourneyOpen;
  sources.ServerMatches = [] {
    std::vector<std::shared_ptr<Services::Social::Match>> matches;
    // Copies the shared pointers, so the returned list keeps its matches alive by itself.
    if (GameMatchManager* game = ServiceLocator::GameMatches())
      for (const auto& [id, match] : game->AllMatches()) matches.push_back(match);
    return matches;
  };
  sources.HasCachedProfile = [](std::int64_t id) {
    Common::IProfileManager* profiles = ServiceLocator::Profiles();
    return profiles != nullptr && profiles->GetCachedProfile(id).has_value();
  };
  sources.LoadProfiles = LoadProfiles;
  sources.RefreshAllMatches = RefreshAllMatches;
  sources.CarouselUnlocked = Feature::IsUnlocked(KnownETs::FeatureLobbyCarousel);
  // Without a player the variants keep the defaults of LobbyListSources.
  if (const Player* player = GameState::Player()) {
    sources.LobbyThingsVariant = player->GetExperimentVariant("lobby_things", 0);
    sources.DuelJourneyAdoptionVariant = player->GetExperimentVariant("dj_adoption", 0);
  }
  return sources;
}

}  // namespace Vevidu::Game
