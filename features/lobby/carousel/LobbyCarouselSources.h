#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/time/DateTime.h"
#include "engine/core/Task.h"
#include "match/features/SuggestedMatch.h"

namespace Vevidu::Services::Social {
class EventInstance;
}

namespace Vevidu::Game {

// The pick-a-prize state as its carousel page reads it.
struct PickPrizeCarouselState {
  bool cooldown = false;
  Common::DateTime cooldown_timestamp;
};

// What the lobby carousel and its pages ask of the live features. Installed()
// reads the features' managers; a test fills only what it needs. An unset
// question answers "no", none or nothing, so a feature without a manager
// simply has no page.
struct LobbyCarouselSources {
  std::function<bool()> rankingChallengeActive;
  std::function<bool(std::int32_t featureEtid)> featureUnlocked;
  std::function<bool()> templeActive;
  std::function<bool()> pickPrizeUnlocked;
  // The score event of that kind whose feature is unlocked and whose leaderboard is active.
  std::function<const Services::Social::EventInstance*()> highScoreEvent;
  std::function<const Services::Social::EventInstance*()> totalScoreEvent;
  // The player's variant of the experiment, 0 when it has none.
  std::function<std::int32_t(const std::string& experiment)> experimentVariant;
  // Unlocked, with a current event that has not ended and a journey not yet complete.
  std::function<bool()> duelJourneyOpen;
  std::function<bool()> raceModeUnlocked;
  std::function<bool()> seasonalAchievementActive;
  std::function<std::vector<SuggestedMatch>(std::int32_t numActiveGames)> suggestedMatches;
  std::function<bool()> scriptActive;

  std::function<PickPrizeCarouselState()> pickPrizeState;
  std::function<Engine::Task<void>(std::string source)> pickPrizeBeginPlay;
  std::function<void(const SuggestedMatch&)> playSuggestedMatch;

  // From the service locator and the current player, read at each question.
  static LobbyCarouselSources Installed();
};

}  // namespace Vevidu::Game
