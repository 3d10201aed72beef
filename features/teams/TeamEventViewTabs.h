#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "features/events/EventLeaderboardCell.h"
#include "features/lobby/TabContent.h"
#include "services/social/teams/TeamSummary.h"

namespace Vevidu::Services::Social {
class EventInstance;
class EventLeaderboard;
}  // namespace Vevidu::Services::Social

namespace Vevidu::Game {

class ScrollingListView;
class StateSwitch;
class TeamEventView;

// A leaderboard tab of the team event page: it shows the event's cached
// board at once ("failed" when there is none), then asks for a fresh one when
// the cached one is dirty or stale and draws again. Loads are not awaited by
// their callers; overlapping ones each refill the same list.
class TeamEventLeaderboardTab : public TabContent {
  ENGINE_COMPONENT(TeamEventLeaderboardTab)
  ENGINE_REFS(TabContent, LoadedLeaderboardState, LeaderboardContents)
 public:
  static constexpr const char* StateLoaded = "loaded";
  static constexpr const char* StateFailed = "failed";

  Engine::Ref<StateSwitch> LoadedLeaderboardState;
  Engine::Ref<ScrollingListView> LeaderboardContents;

  // The tab bar's own set-up of the panel stays as it is.
  using TabContent::Init;
  void Init(TeamEventView* view, const Services::Social::EventInstance* event);
  void Render();
  void Display() override;
  Engine::Task<void> LoadAndRenderLeaderboard();

  const std::vector<std::shared_ptr<EventLeaderboardCellData>>& Cells() const { return _cells; }
  const Engine::Task<void>& LastLoad() const { return lastLoad_; }

 protected:
  virtual Services::Social::EventLeaderboard* Board(const Services::Social::EventInstance& event) const;
  // Loads what the rows show beside the records and draws them.
  virtual Engine::Task<void> LoadDetailsAndRender(const Services::Social::EventLeaderboard& board);
  void RenderRows(const Services::Social::EventLeaderboard& board,
                  const std::function<void(EventLeaderboardCellData&)>& addDetails);
  void StartLoad();
  bool StillShows(const Services::Social::EventInstance* event, std::int64_t eventId) const;

  TeamEventView* _teamEventView = nullptr;
  const Services::Social::EventInstance* _activeEventInstance = nullptr;
  std::vector<std::shared_ptr<EventLeaderboardCellData>> _cells;

 private:
  Engine::Task<void> lastLoad_ = Engine::CompletedTask();
};

// The members' scores in the running team event, with their profiles.
class TeamEventViewTab_TeamLeaderboardView : public TeamEventLeaderboardTab {
  ENGINE_COMPONENT(TeamEventViewTab_TeamLeaderboardView)
 protected:
  Engine::Task<void> LoadDetailsAndRender(const Services::Social::EventLeaderboard& board) override;

 private:
  std::vector<std::int64_t> _playerIds;
};

// The ranking of teams in the running team event; a row's id is a team id.
class TeamEventViewTab_GlobalLeaderboardView : public TeamEventLeaderboardTab {
  ENGINE_COMPONENT(TeamEventViewTab_GlobalLeaderboardView)
 protected:
  Services::Social::EventLeaderboard* Board(const Services::Social::EventInstance& event) const override;
  Engine::Task<void> LoadDetailsAndRender(const Services::Social::EventLeaderboard& board) override;

 private:
  std::vector<std::int64_t> _teamIds;
  std::map<std::int64_t, Services::Social::TeamSummary> _teamSummaries;
};

}  // namespace Vevidu::Game
