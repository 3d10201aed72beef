/*
 * Reports a win streak of 0 whatever the profile, through one shared instance without state.
 */
#include "player/rules/NoStreakBotManager.h"

namespace Vevidu::Game {

std::int32_t NoStreakBotManager::GetBotWinStreak(const Common::PlayerProfile& /*botProfile*/) const { return 0; }

NoStreakBotManager& NoStreakBotManager::Instance() {
  static NoStreakBotManager instance;
  return instance;
}

}  // namespace Vevidu::Game
