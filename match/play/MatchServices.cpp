/*
 * Keeps one static set of raw pointers that the accessors read or overwrite directly, with no
 * locking and no ownership. A plain getter hands back whatever is installed, null included, so its
 * caller has to check before use. RequirePellmora makes that check itself and throws.
 */
#include "match/play/MatchServices.h"

#include <stdexcept>
#include <string>

namespace Vevidu::Game {

// Every slot has a constant null initializer, so this object is ready before any dynamic
// initializer runs, and a setter called that early is not undone later.
MatchServices::Slots MatchServices::slots_;

PellmoraGameManager* MatchServices::Pellmora() { return slots_.pellmora; }
void MatchServices::SetPellmora(PellmoraGameManager* manager) { slots_.pellmora = manager; }

IAchievementsManager* MatchServices::Achievements() { return slots_.achievements; }
void MatchServices::SetAchievements(IAchievementsManager* manager) { slots_.achievements = manager; }

IScoreEventManager* MatchServices::HighScoreEventManager() { return slots_.highScoreEvents; }
void MatchServices::SetHighScoreEventManager(IScoreEventManager* manager) { slots_.highScoreEvents = manager; }

IScoreEventManager* MatchServices::TotalScoreEventManager() { return slots_.totalScoreEvents; }
void MatchServices::SetTotalScoreEventManager(IScoreEventManager* manager) { slots_.totalScoreEvents = manager; }

IDailyLeaderboardManager* MatchServices::DailyLeaderboardManager() { return slots_.dailyLeaderboards; }
void MatchServices::SetDailyLeaderboardManager(IDailyLeaderboardManager* manager) {
  slots_.dailyLeaderboards = manager;
}

IDuelJourneyManager* MatchServices::DuelJourneyManager() { return slots_.duelJourney; }
void MatchServices::SetDuelJourneyManager(IDuelJourneyManager* manager) { slots_.duelJourney = manager; }

IRankingChallengeManager* MatchServices::RankingChallenge() { return slots_.rankingChallenge; }
void MatchServices::SetRankingChallenge(IRankingChallengeManager* manager) { slots_.rankingChallenge = manager; }

PellmoraGameManager& MatchServices::RequirePellmora(std::string_view caller) {
  if (slots_.pellmora == nullptr) {
    // A caller of "EndTurn" gives "EndTurn needs the match-play service, and there is none".
    throw std::logic_error(std::string(caller) + " needs the match-play service, and there is none");
  }
  // The reference names the installed object, not the slot: a later SetPellmora does not redirect
  // it.
  return *slots_.pellmora;
}

}  // namespace Vevidu::Game
