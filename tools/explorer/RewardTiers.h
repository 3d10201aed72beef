#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <google/protobuf/repeated_ptr_field.h>

#include "tools/explorer/TierGoods.h"

namespace game {
class BaseEventReward;
}

namespace Vevidu::Tools::Explorer {

// The reward tiers of one kind of end, read by the walk itself from where the game pays them from: the content's
// lists for the daily and weekly boards and the score events, the services' tiers of an event as their seed holds
// them. The walk reads them and picks the tier a place takes with none of the game's code, so a fault in the game's
// reading or in its rule of which tier a rank takes shows as a tier the walk owes and the game did not pay. A rank
// is 1-based; the first tier that covers it is the one it takes, with goods or not.
class RewardTiers {
 public:
  struct Tier {
    std::string Name;  // "the tier of ranks 2 to 10"
    TierGoods Goods;
    std::int64_t First = 0;
    std::int64_t Last = 0;  // -1: open below on a board, none at all on a score event or in the services' tiers
  };
  // What a last rank of -1 covers: the boards' tiers run on to every rank below, the others cover none.
  enum class Below { CoversNone, CoversAll };

  static RewardTiers FromContent(const google::protobuf::RepeatedPtrField<game::BaseEventReward>& tiers, Below below);
  // The services' tiers in their seed's form: places from 0, both ends inclusive, each tier's grants naming their
  // resources by template name.
  static RewardTiers FromServices(const nlohmann::ordered_json& tiers);
  // The content's daily or weekly board tiers; the high-score or total-score event's. None without the content.
  static RewardTiers OfBoards(bool weekly);
  static RewardTiers OfScoreEvent(bool highScore);

  const std::vector<Tier>& Tiers() const { return tiers_; }
  // The index of the first tier that covers the rank; -1 for none, and for rank -1 (no place).
  int Covering(std::int64_t rank) const;

 private:
  Below below_ = Below::CoversNone;
  std::vector<Tier> tiers_;
};

}  // namespace Vevidu::Tools::Explorer
