#pragma once

// The rows of the daily and weekly boards: a player row with its medal and
// the board's points unit, a break between ranks that are not adjacent, and
// a reward tier alone (the daily preview).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "features/events/EventResultCells.h"
#include "game/competitions/tuning_events.pb.h"

namespace Vevidu::Game {

class StateSwitch;

enum class DailyLeaderboardCellType : std::int32_t {
  LeaderboardBreak = 0,
  LeaderboardPlayer = 1,
  LeaderboardRewardTier = 2,
};

// A player row or a break (a break carries no record).
struct DailyLeaderboardCellData : BaseEventResultLeaderboardCellData {
  game::DailyLeaderboardType DailyLeaderboardType = game::DailyLeaderboardType_Wins;
};

struct DailyLeaderboardResultHeaderCellData : BaseEventResultHeaderCellData {
  DailyLeaderboardResultHeaderCellData() {
    type = static_cast<std::int32_t>(DailyLeaderboardCellType::LeaderboardRewardTier);
  }
};

// "gold", "silver" and "bronze" for ranks 0 to 2, "normal" for any other.
const char* DailyLeaderboardBadge(std::int32_t rank);
// The score with the board's points unit; the single form for exactly 1.
std::string DailyLeaderboardScoreText(std::int32_t score, game::DailyLeaderboardType type);

class DailyLeaderboardCellView : public BaseEventResultLeaderboardCellView<DailyLeaderboardCellData> {
  ENGINE_COMPONENT(DailyLeaderboardCellView)
  ENGINE_REFS(BaseEventResultLeaderboardCellView<DailyLeaderboardCellData>, BadgeSwitch)
 public:
  Engine::Ref<StateSwitch> BadgeSwitch;

  void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;
};

class DailyLeaderboardHeaderCellView : public BaseEventResultHeaderCellView<DailyLeaderboardResultHeaderCellData> {
  ENGINE_COMPONENT(DailyLeaderboardHeaderCellView)
};

// A break row: nothing to draw but its gap.
class DailyLeaderboardBreakCellView : public BaseScrollerCellView<DailyLeaderboardCellData>, public IScrollerCellView {
  ENGINE_COMPONENT(DailyLeaderboardBreakCellView)
 public:
  void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override {
    BaseScrollerCellView<DailyLeaderboardCellData>::Setup(std::move(cellData));
  }
  float GetSize() const override { return BaseScrollerCellView<DailyLeaderboardCellData>::GetSize(); }
};

}  // namespace Vevidu::Game
