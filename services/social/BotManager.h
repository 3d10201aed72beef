#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "player/ports/IBotManager.h"

namespace Vevidu::Services::Social {

class Match;
class SocialManager;

// The player ids of the server's bots, in the order of the initial reply;
// whatever needs a bot opponent or entry draws it from here.
class BotManager : public Game::IBotManager {
 public:
  void Init(SocialManager& socialManager, std::vector<std::int64_t> botPlayerIds);
  void InitDisabled(SocialManager& socialManager);

  bool IsEnabled() const { return isEnabled_; }
  std::int32_t BotCount() const { return static_cast<std::int32_t>(botPlayerIds_.size()); }
  const std::vector<std::int64_t>& BotPlayerIds() const { return botPlayerIds_; }
  bool IsBot(std::int64_t playerId) const;
  // Bots keep no statistics: the streak comes from the completed matches this
  // client knows, and there are none until the social match cache exists.
  std::int32_t GetBotWinStreak(const Common::PlayerProfile& botProfile) const override;
  // The bot's wins in a row among the completed matches, counted from the
  // newest move back to its first loss.
  static std::int32_t WinStreakIn(const std::map<std::string, std::shared_ptr<Match>>& matches,
                                  std::int64_t botPlayerId);

 private:
  SocialManager* socialManager_ = nullptr;
  std::vector<std::int64_t> botPlayerIds_;
  bool isEnabled_ = false;
};

}  // namespace Vevidu::Services::Social
