#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Vevidu::Services::Social {
class EventInstance;
}

namespace Vevidu::Game {

class PlayerProfileWidget;
class RankingChallengeLeaderboardItem;
struct RankingChallengeLeaderboardItemData;
class ScrollingListView;
class TextLabel;

// A day's or the week's merged board: the first rows in fixed items above a
// recycling list of the rest, which glides to the player's row; the
// player's own row below when the player is not among the rows. Without a
// board it shows 200 placeholder rows.
class RankingChallengeLeaderboardView : public Engine::Component {
  ENGINE_COMPONENT(RankingChallengeLeaderboardView)
  ENGINE_REFS(Component, loadingScreen, scrollingListView, topLeaderboardItems, playerContainer, playerProfileWidget,
              playerRankLabel, playerScoreLabel)
 public:
  using Rows = std::vector<std::shared_ptr<RankingChallengeLeaderboardItemData>>;
  static constexpr std::int32_t PlaceholderRows = 200;
  static constexpr float ScrollSeconds = 1.0F;

  Engine::Ref<Engine::Node> loadingScreen;
  Engine::Ref<ScrollingListView> scrollingListView;
  std::vector<Engine::Ref<RankingChallengeLeaderboardItem>> topLeaderboardItems;
  Engine::Ref<Engine::Node> playerContainer;
  Engine::Ref<PlayerProfileWidget> playerProfileWidget;
  Engine::Ref<TextLabel> playerRankLabel;
  Engine::Ref<TextLabel> playerScoreLabel;

  Engine::Task<void> Setup(const Services::Social::EventInstance* weeklyEvent,
                           const Services::Social::EventInstance* dailyEvent);

  // The rows handed to the scrolling list, and the list row it glided to (-1: none).
  const Rows& ListRows() const { return listRows_; }
  std::int32_t ScrollIndex() const { return scrollIndex_; }

 private:
  Rows listRows_;
  std::int32_t scrollIndex_ = -1;
  bool listReady_ = false;
  // Each setup counts; an older one that resumes late leaves the view alone.
  std::int32_t setups_ = 0;
};

}  // namespace Vevidu::Game
