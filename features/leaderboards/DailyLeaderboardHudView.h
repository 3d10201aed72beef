#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/competitions/tuning_events.pb.h"

namespace Engine {
class Node;
}

namespace Vevidu::Services::Social {
class EventInstance;
}

namespace Vevidu::Game {

class TextLabel;

// One ended board's reward the player has not collected.
struct ScratchEventReward {
  const Services::Social::EventInstance* EventInstance = nullptr;
  // Counted from 1.
  std::int32_t Rank = -1;
  const game::BaseEventReward* EventReward = nullptr;
  std::int32_t Score = 0;
  bool IsDaily = true;
};

// The home screen's daily leaderboard pill: a badge with the ended boards'
// rewards due, and a tap that runs their reward sequences (daily boards
// first) and then opens the dialog on its daily tab. A second tap while one
// runs is ignored; a tap that fails leaves the pill usable again.
class DailyLeaderboardHudView : public Engine::Component {
  ENGINE_COMPONENT(DailyLeaderboardHudView)
  ENGINE_REFS(Engine::Component, BadgeContainer, BadgeLabel)
 public:
  Engine::Ref<Engine::Node> BadgeContainer;
  Engine::Ref<TextLabel> BadgeLabel;

  Engine::Task<void> Init();
  Engine::Task<void> GetRewards();
  void OnClick();
  Engine::Task<void> ClickAsync();

  const std::vector<ScratchEventReward>& Rewards() const { return _scratchEventRewards; }
  bool IsClicking() const { return _isClicking; }

 private:
  Engine::Task<void> RunRewardsAndDialog();

  bool _isClicking = false;
  std::vector<ScratchEventReward> _scratchEventRewards;
};

}  // namespace Vevidu::Game
