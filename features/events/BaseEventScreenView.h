#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/view/PlayerProfile.h"
#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ScrollerDelegate.h"
#include "game/competitions/tuning_events.pb.h"
#include "services/social/events/EventLeaderboard.h"
#include "ui/scenes/ScreenView.h"
#include "ui/widgets/BaseScrollerCellData.h"

namespace Engine {
class RecyclingScroller;
class CellView;
}  // namespace Engine

namespace Vevidu::Services::Social {
class EventInstance;
}

namespace Vevidu::Game {

class BaseEventRewardTier;
class IScrollerCellView;
class ResourceWidget;
class StateSwitch;
class TextLabel;

// The full screen of one locally played score event: the time left, a play
// button whose state says how the next try is paid, and either the reward
// tiers (no score yet) or the leaderboard laid out by tier with the
// player's row in view. When the end passes while it shows, the subclass
// claims. Leaving it by back or home opens the lobby on its events tab.
// Overlapping refreshes leave one copy of the rows: only the newest
// refresh writes them.
class BaseEventScreenView : public ScreenView, public Engine::ScrollerDelegate {
  ENGINE_REFS(ScreenView, StateSwitch, TimeLabel, TicketResourceWidget, PlayButtonSwitch, TicketCostLabel,
              RewardBandScrollItem, ResultsScroller, ResultHeaderTemplate, LeaderboardCellTemplate,
              Leaderboard1CellTemplate, Leaderboard2CellTemplate, Leaderboard3CellTemplate)
 public:
  struct Args {
    const Services::Social::EventInstance* EventInstance = nullptr;
  };

  enum CellType : std::int32_t {
    RewardTierHeader = 0,
    LeaderboardPlayer = 1,
    LeaderboardPlayerFirst = 2,
    LeaderboardPlayerSecond = 3,
    LeaderboardPlayerThird = 4,
  };

  static constexpr const char* ResultsState = "EventResultsScreen";
  static constexpr const char* RewardState = "EventRewardScreen";
  static constexpr float TickSeconds = 1.0F;
  // Real seconds between tries of an end claim whose board could not be loaded.
  static constexpr float ClaimRetrySeconds = 5.0F;

  // The rows of a leaderboard by reward tier and where the list opens (0 its
  // start, 1 its end). Members are in rank order: element k is rank k + 1.
  struct Rows {
    std::vector<std::shared_ptr<BaseScrollerCellData>> items;
    float scrollPosition = 0;
  };
  static Rows BuildRows(const std::vector<game::BaseEventReward>& rewards,
                        const std::vector<Services::Social::EventLeaderboardMember>& members,
                        const Services::Social::EventInstance* event,
                        const std::function<std::optional<Common::PlayerProfile>(std::int64_t)>& profileOf,
                        std::int64_t localPlayerId, const std::function<float(std::int32_t)>& sizeOf);
  // The play button's state: "ended", "free", "rv" or "ticket".
  static const char* PlayButtonState(bool ended, bool freePlay, bool rv);

  Engine::Ref<Vevidu::Game::StateSwitch> StateSwitch;
  Engine::Ref<TextLabel> TimeLabel;
  Engine::Ref<ResourceWidget> TicketResourceWidget;
  Engine::Ref<Vevidu::Game::StateSwitch> PlayButtonSwitch;
  std::vector<Engine::Ref<TextLabel>> TicketCostLabel;
  std::vector<Engine::Ref<BaseEventRewardTier>> RewardBandScrollItem;
  Engine::Ref<Engine::RecyclingScroller> ResultsScroller;
  Engine::Ref<Engine::CellView> ResultHeaderTemplate;
  Engine::Ref<Engine::CellView> LeaderboardCellTemplate;
  Engine::Ref<Engine::CellView> Leaderboard1CellTemplate;
  Engine::Ref<Engine::CellView> Leaderboard2CellTemplate;
  Engine::Ref<Engine::CellView> Leaderboard3CellTemplate;

  Engine::Task<void> Setup(std::any args) override;
  void OnShowing(bool back) override;
  void OnHidding(bool back) override;
  // Both lead to the lobby's events tab, where the player came from.
  void Back() override;
  void OnHomeClicked();

  Engine::Task<void> Render();
  Engine::Task<void> RefreshLeaderboardScroller(std::vector<game::BaseEventReward> eventRewards);
  void UpdateTime();

  int GetNumberOfCells(Engine::RecyclingScroller& scroller) override;
  float GetCellViewSize(Engine::RecyclingScroller& scroller, int dataIndex) override;
  Engine::CellView* GetCellView(Engine::RecyclingScroller& scroller, int dataIndex, int cellIndex) override;

  const std::vector<std::shared_ptr<BaseScrollerCellData>>& CellData() const { return _cellData; }
  const Services::Social::EventInstance* EventInstance() const { return _eventInstance; }
  bool IsOver() const { return _isOver; }

 protected:
  virtual std::int32_t GetTicketCost() const = 0;
  virtual bool IsFreePlay(bool hasScore) const = 0;
  virtual bool IsRvPlay(bool freePlay) const = 0;
  virtual std::vector<game::BaseEventReward> GetEventRewards() const = 0;
  virtual std::string GetEventLocalMatchId() const = 0;
  virtual Engine::Task<void> ClaimAsync() { co_return; }
  // An end claim that could not be settled yet: the tick after ClaimRetrySeconds claims again.
  void ClaimAgainLater();

  void OnUpdate() override;

 private:
  bool HasUnfinishedLocalMatch() const;
  IScrollerCellView* GetCellViewTemplate(int dataIndex) const;
  Engine::CellView* GetCellViewTemplateOfType(std::int32_t type) const;
  void InitTemplate(Engine::CellView* cellTemplate);

  Args _screenArgs;
  const Services::Social::EventInstance* _eventInstance = nullptr;
  std::vector<std::shared_ptr<BaseScrollerCellData>> _cellData;
  bool _isShowing = false;
  bool _isOver = false;
  float lastTick = 0;
  // Raised by each refresh; a refresh that was overtaken while it waited leaves the rows alone.
  std::uint64_t refreshGeneration_ = 0;
};

}  // namespace Vevidu::Game
