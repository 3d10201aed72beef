#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Json.h"
#include "game/templates/content_grants.pb.h"
#include "services/social/events/EventLeaderboard.h"
#include "services/social/events/EventRewardStructure.h"

namespace Engine {
class Logger;
}

namespace Vevidu::Services::Social {

// Loads a league-leaderboard block ("EventId" and "Scores") into a new board
// that replaces `held` at once, with `container` naming the player's row. A
// block without an id or a score list is logged and leaves `held` as it was; a
// partly read score list stays held, with `failMessage` logged.
void LoadLeagueLeaderboardBlock(const Common::JsonValue& block, const ILeaderboardContainer& container,
                                std::shared_ptr<EventLeaderboard>& held, std::string_view failMessage,
                                Engine::Logger& log);

// One finished season of a player as the service reports it in the profile's
// "LeagueRewards": the final position, the league completed and the next
// one, the movement, the reward tier earned and the division's final board.
// Held by pointer: its final board refers to it as its owner.
class LeagueReward : public ILeaderboardContainer {
 public:
  std::int64_t OwningPlayer = 0;
  bool Claimed = false;
  std::int32_t Season = 0;
  std::int32_t Position = 0;
  std::string NewLeague;
  std::string CompletedLeague;
  bool DidDemote = false;
  bool DidPromote = false;
  std::string Note;
  std::shared_ptr<EventLeaderboard> FinalLeaderboard;
  std::optional<EventRewardTier> Reward;
  // Not filled by the parse.
  std::vector<game::Grant> RewardGrants;

  // False only when a present reward tier fails to parse; a broken final board is logged and kept out.
  bool Parse(std::int64_t owningPlayer, const Common::JsonValue& raw);
  std::optional<std::int64_t> PlayerId() const override { return OwningPlayer; }
};

}  // namespace Vevidu::Services::Social
