#pragma once

#include <cstdint>
#include <optional>

#include "engine/scene/Ref.h"
#include "services/social/events/EventLeaderboard.h"
#include "ui/widgets/ListCellData.h"
#include "ui/widgets/ListCellItem.h"

namespace Vevidu::Services::Social {
class EventInstance;
}

namespace Vevidu::Game {

class PlayerProfileWidget;
class StateSwitch;
class TextLabel;

// One row of a challenge board: a member (none for a placeholder), its rank
// counted from 1, and the event whose prize tiers the row shows.
struct RankingChallengeLeaderboardItemData : ListCellData {
  const Services::Social::EventInstance* eventInstance = nullptr;
  std::optional<Services::Social::EventLeaderboardMember> member;
  std::int32_t rank = 1;
};

// A board row's view: rank badge, the member's profile and score, and the
// prize of the rank's tier; the player's own row has its own look.
class RankingChallengeLeaderboardItem : public ListCellItem {
  ENGINE_COMPONENT(RankingChallengeLeaderboardItem)
  ENGINE_REFS(ListCellItem, stateSwitch, profileWidget, rankStateSwitch, rankLabel, scoreLabel, rewardContainer,
              rewardAmountLabel, rewardIcon)
 public:
  Engine::Ref<StateSwitch> stateSwitch;
  Engine::Ref<PlayerProfileWidget> profileWidget;
  Engine::Ref<StateSwitch> rankStateSwitch;
  Engine::Ref<TextLabel> rankLabel;
  Engine::Ref<TextLabel> scoreLabel;
  Engine::Ref<Engine::Node> rewardContainer;
  Engine::Ref<TextLabel> rewardAmountLabel;
  Engine::Ref<Engine::Node> rewardIcon;

  void OnNewDataReceived() override;
};

}  // namespace Vevidu::Game
