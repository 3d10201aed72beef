/*
 * Answers each league call at once with an already completed false or an empty league name,
 * ignoring the arguments and keeping no state.
 */
#include "player/rules/NoLeagueManager.h"

namespace Vevidu::Game {

Engine::Task<bool> NoLeagueManager::GivePoints(std::int32_t /*points*/, std::int32_t /*baseMultiplier*/,
                                               const std::string& /*logAction*/) {
  return Engine::Task<bool>::FromResult(false);
}

Engine::Task<bool> NoLeagueManager::LogLeagueAction(const std::string& /*action*/, std::int32_t /*baseMultiplier*/,
                                                    const std::string& /*requestKey*/) {
  return Engine::Task<bool>::FromResult(false);
}

std::string NoLeagueManager::GetBotLeague(const Common::PlayerProfile& /*botProfile*/) const { return {}; }

// The local static is built on the first call and then shared, so callers may keep the reference.
NoLeagueManager& NoLeagueManager::Instance() {
  static NoLeagueManager instance;
  return instance;
}

}  // namespace Vevidu::Game
