#include "services/social/BotManager.h"

#include <algorithm>
#include <utility>

#include "common/hub/ServiceLocator.h"
#include "player/ports/ISuggestedMatchManager.h"

namespace Vevidu::Services::Social {

void BotManager::Init(SocialManager& socialManager, std::vector<std::int64_t> botPlayerIds) {
  socialManager_ = &socialManager;
  isEnabled_ = true;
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

std::int32_t BotManager::GetBotWinStreak(const Common::PlayerProfile& /*botProfile*/) const { return 0; }

}  // namespace Vevidu::Services::Social
