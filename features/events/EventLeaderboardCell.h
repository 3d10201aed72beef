#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/view/PlayerProfile.h"
#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "services/social/events/EventLeaderboard.h"
#include "ui/widgets/ListCellData.h"
#include "ui/widgets/ListCellItem.h"

namespace Engine {
class Image;
class Node;
}  // namespace Engine

namespace Vevidu::Services::Social {
class EventInstance;
class TeamSummary;
struct LeagueTier;
}  // namespace Vevidu::Services::Social

namespace Vevidu::Game {

class PlayerProfileWidget;
class TextLabel;

// One member of an event, league or team leaderboard as a row shows it. The
// pointers are not owned: the event, tier and team outlive the list.
struct EventLeaderboardCellData : ListCellData {
  Services::Social::EventLeaderboardMember Record;
  std::optional<Common::PlayerProfile> LoadedProfile;
  const Services::Social::EventInstance* Event = nullptr;
  const Services::Social::LeagueTier* LeagueTier = nullptr;
  // Set on team rows: the row then draws that team.
  const Services::Social::TeamSummary* LoadedTeamProfile = nullptr;
};

// The leaderboard row the event, daily, league and team lists share: rank,
// name, score, picture, the own highlight and the reward of the position. A
// recycled row drops the picture and icon of the member it drew before.
class EventLeaderboardCell : public ListCellItem {
  ENGINE_COMPONENT(EventLeaderboardCell)
  ENGINE_REFS(ListCellItem, ScoreLabel, ScreenName, MyScreenName, Ranklabels, MeBackground, NormalBackground,
              ProfilePicContainer, PlayerProfileWidget, RewardState, RewardContainer, RewardLabel, RewardImage,
              QuantityContainer, RewardIcon, _renderedTeamEmblem)
 public:
  static constexpr const char* LeagueIconPath = "UI/Leagues/Icons/";
  static constexpr const char* TeamEmblemPath = "UI/TeamEmblems/";

  Engine::Ref<TextLabel> ScoreLabel;
  Engine::Ref<TextLabel> ScreenName;
  Engine::Ref<TextLabel> MyScreenName;
  std::vector<Engine::Ref<TextLabel>> Ranklabels;
  Engine::Ref<Engine::Node> MeBackground;
  Engine::Ref<Engine::Node> NormalBackground;
  Engine::Ref<Engine::Node> ProfilePicContainer;
  Engine::Ref<Vevidu::Game::PlayerProfileWidget> PlayerProfileWidget;
  Engine::Ref<Engine::Node> RewardState;
  Engine::Ref<Engine::Node> RewardContainer;
  Engine::Ref<TextLabel> RewardLabel;
  Engine::Ref<Engine::Image> RewardImage;
  Engine::Ref<Engine::Node> QuantityContainer;
  bool DisableClick = false;

  void RenderPersonalPerformance(std::shared_ptr<EventLeaderboardCellData> data);
  void OnNewDataReceived() override;

  const EventLeaderboardCellData* CurrData() const { return currData_.get(); }

 private:
  void RenderName();
  void RenderReward();
  Engine::Task<void> BeginRenderProfilePic();
  Engine::Task<void> BeginRenderTeamPic(std::string emblem);
  Engine::Task<void> BeginLoadRewardicon(std::string iconPrefab);

  std::shared_ptr<EventLeaderboardCellData> currData_;
  std::int64_t currPid_ = -1;
  Engine::Ref<Engine::Node> RewardIcon;
  Engine::Ref<Engine::Node> _renderedTeamEmblem;
};

}  // namespace Vevidu::Game
