#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "features/leagues/BaseLeagueItem.h"

namespace Engine {
class CanvasGroup;
class Image;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class LeagueBadgeView;
class LeagueProfileFrame;
class PlayerProfileWidget;
class StateSwitch;
class TextLabel;

// A member row of the league table: who, the rank, the score, the zone and
// the reward the place earns, with the league frame and badge when the
// template has them. Every render puts the content back at full
// alpha and in place, undoing the move animation on a recycled widget.
class LeagueLeaderboardCell : public BaseLeagueItem {
  ENGINE_COMPONENT(LeagueLeaderboardCell)
  ENGINE_REFS(BaseLeagueItem, Content, PlayeStateSwitch, ZoneStateSwitch, RankStateSwitch, MyScoreIcon, ScoreLabel,
              RankContainer, Ranklabels, PlayerProfile, RewardState, RewardContainer, RewardLabel, RewardImage,
              RewardIcon, QuantityContainer, Frame, Badge)
 public:
  static constexpr const char* RewardIconFolder = "UI/Leagues/Icons/";

  void OnNewDataReceived() override;
  void SetScore(std::int32_t score);
  Engine::Task<void> BeginLoadRewardicon(std::string path);
  void OnClicked() {}

  // A canvas group on the node that holds everything visible in the row.
  Engine::Ref<Engine::CanvasGroup> Content;
  Engine::Ref<StateSwitch> PlayeStateSwitch;
  Engine::Ref<StateSwitch> ZoneStateSwitch;
  Engine::Ref<StateSwitch> RankStateSwitch;
  Engine::Ref<Engine::Node> MyScoreIcon;
  std::vector<Engine::Ref<TextLabel>> ScoreLabel;
  Engine::Ref<Engine::Node> RankContainer;
  std::vector<Engine::Ref<TextLabel>> Ranklabels;
  Engine::Ref<PlayerProfileWidget> PlayerProfile;
  Engine::Ref<Engine::Node> RewardState;
  Engine::Ref<Engine::Node> RewardContainer;
  Engine::Ref<TextLabel> RewardLabel;
  Engine::Ref<Engine::Image> RewardImage;
  Engine::Ref<Engine::Node> RewardIcon;
  Engine::Ref<Engine::Node> QuantityContainer;
  // Optional: the member's tier framed around the picture, and the row's tier badge beside the player.
  Engine::Ref<LeagueProfileFrame> Frame;
  Engine::Ref<LeagueBadgeView> Badge;

 private:
  std::int64_t currPid_ = -1;
};

// A zone line of the league table: the promotion line or the demotion line.
class LeagueBreakerListItem : public LeagueLeaderboardCell {
  ENGINE_COMPONENT(LeagueBreakerListItem)
  ENGINE_REFS(LeagueLeaderboardCell, PromotionState, DemotionState)
 public:
  void OnNewDataReceived() override;

  Engine::Ref<Engine::Node> PromotionState;
  Engine::Ref<Engine::Node> DemotionState;
};

}  // namespace Vevidu::Game
