/*
 * Holds the list of bot ids and works out a bot's win streak from the matches the match manager
 * knows. Init or InitDisabled sets the state; until then the list is empty, so no id is a bot and
 * a streak is 0.
 */
#include "services/social/BotManager.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "player/ports/ISuggestedMatchManager.h"
#include "services/social/SocialManager.h"
#include "services/social/matches/Match.h"
#include "services/social/matches/MatchManager.h"

namespace Vevidu::Services::Social {

void BotManager::Init(SocialManager& socialManager, std::vector<std::int64_t> botPlayerIds) {
  socialManager_ = &socialManager;
  isEnabled_ = true;
  // The parameter is empty after the move, so the suggestions must be given the member.
  botPlayerIds_ = std::move(botPlayerIds);
  // The lobby's suggestions are drawn from this list each time it comes up.
  if (auto* suggested = Game::ServiceLocator::SuggestedMatchManager()) suggested->Init(botPlayerIds_);
}

void BotManager::InitDisabled(SocialManager& socialManager) {
  socialManager_ = &socialManager;
  isEnabled_ = false;
  botPlayerIds_.clear();
}

bool BotManager::IsBot(std::int64_t playerId) const {
  return std::find(botPlayerIds_.begin(), botPlayerIds_.end(), playerId) != botPlayerIds_.end();
}

std::int32_t BotManager::GetBotWinStreak(const Common::PlayerProfile& botProfile) const {
  // A null match manager is a normal state here and yields a streak of 0.
  const MatchManager* matches = socialManager_ != nullptr ? socialManager_->Matches() : nullptr;
  return matches != nullptr ? WinStreakIn(matches->AllMatches(), botProfile.PlayerId) : 0;
}

std::int32_t BotManager::WinStreakIn(const std::map<std::string, std::shared_ptr<Match>>& matches,
                                     std::int64_t botPlayerId) {
  auto holds = [](const std::vector<std::int64_t>& ids, std::int64_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  };
  std::vector<const Match*> completed;
  for (const auto& [id, match] : matches) {
    // Open matches are left out, so they neither extend nor break a streak.
    if (match != nullptr && match->Status == Match::MatchStatus_Complete && holds(match->Players, botPlayerId)) {
      completed.push_back(match.get());
    }
  }
  // Newest move first; matches with equal times keep the map's id order.
  std::stable_sort(completed.begin(), completed.end(),
                   [](const Match* a, const Match* b) { return a->LastMoveOn > b->LastMoveOn; });
  std::int32_t streak = 0;
  for (const Match* match : completed) {
    // Completed matches from newest to oldest of won, won, lost, won give 2: the loss ends the
    // count.
    if (!holds(match->WinningPlayers, botPlayerId)) break;
    ++streak;
  }
  return streak;
}

}  // namespace Vevidu::Services::Social
