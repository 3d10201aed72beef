#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/time/DateTime.h"
#include "common/view/PlayerProfile.h"
#include "engine/anim/Tween.h"
#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ScrollerDelegate.h"
#include "features/lobby/TabContent.h"
#include "game/competitions/player_events.pb.h"
#include "game/competitions/tuning_events.pb.h"
#include "services/social/events/EventLeaderboard.h"
#include "services/social/leaderboards/LeaderboardRecords.h"
#include "ui/widgets/BaseScrollerCellData.h"

namespace Engine {
class CanvasGroup;
class CellView;
class RecyclingScroller;
}  // namespace Engine

namespace Vevidu::Services::Social {
class EventInstance;
}

namespace Vevidu::Game {

class DailyLeaderboardDialog;
class IScrollerCellView;
class StateSwitch;
class TextLabel;

// One tab of the daily leaderboard dialog: the daily or the weekly board's
// type texts, its countdown and its rows (gap layout on global boards, by
// tier otherwise; the daily preview of tiers before the player has a row;
// the weekly lock). An end while the dialog is open claims once per display,
// also on the hidden tab. Only the newest render writes the rows.
class DailyLeaderboardDialogTabContent : public TabContent, public Engine::ScrollerDelegate {
  ENGINE_COMPONENT(DailyLeaderboardDialogTabContent)
  ENGINE_REFS(TabContent, TimerLabel, LeaderboardTypeLabel, LederboardTypeDescLabel, LederboardTypeLockedLabel,
              StateSwitch, ScrollerCG, ResultsScroller, LeaderboardBreakTemplate, LeaderboardCellTemplate,
              LeaderboardRewardTemplate, WeeklyWinsLockedLabel)
 public:
  static constexpr std::int32_t TopMembers = 100;
  static constexpr std::int32_t NeighbourRecords = 25;
  static constexpr float FadeSeconds = 0.25F;

  std::vector<Engine::Ref<TextLabel>> TimerLabel;
  std::vector<Engine::Ref<TextLabel>> LeaderboardTypeLabel;
  std::vector<Engine::Ref<TextLabel>> LederboardTypeDescLabel;
  std::vector<Engine::Ref<TextLabel>> LederboardTypeLockedLabel;
  bool IsDaily = true;
  Engine::Ref<Vevidu::Game::StateSwitch> StateSwitch;
  Engine::Ref<Engine::CanvasGroup> ScrollerCG;
  Engine::Ref<Engine::RecyclingScroller> ResultsScroller;
  Engine::Ref<Engine::CellView> LeaderboardBreakTemplate;
  Engine::Ref<Engine::CellView> LeaderboardCellTemplate;
  Engine::Ref<Engine::CellView> LeaderboardRewardTemplate;
  Engine::Ref<TextLabel> WeeklyWinsLockedLabel;

  // What the rows of a board are built from.
  struct RowInputs {
    std::vector<game::BaseEventReward> rewards;
    std::vector<Services::Social::EventLeaderboardMember> members;
    const Services::Social::EventInstance* event = nullptr;
    bool isGlobal = false;
    game::DailyLeaderboardType type = game::DailyLeaderboardType_Wins;
    std::int64_t localPlayerId = -1;
    std::function<std::optional<Common::PlayerProfile>(std::int64_t)> profileOf;
    std::optional<Common::PlayerProfile> myProfile;
    // Gap layout: the player's "Daily" + type score in the event state, and the board's own position.
    std::optional<std::int32_t> ownScore;
    std::int32_t boardMyPosition = -1;
    std::function<float(std::int32_t)> sizeOf;
  };
  struct Rows {
    std::vector<std::shared_ptr<BaseScrollerCellData>> items;
    float scrollPosition = 0;
    std::int32_t myPosition = -1;
  };
  static Rows BuildRows(const RowInputs& inputs);
  // The cycle shown: the next one once the stored end has passed, before the manager rolls it.
  static std::int32_t CycleIndex(const game::DailyLeaderboardState* state, bool weekly, Common::DateTime now);
  static std::int32_t WeeklyWins(const game::DailyLeaderboardState* state, Common::DateTime now);
  static int SortLeaderboardRecord(const Services::Social::LeaderboardRecord& a,
                                   const Services::Social::LeaderboardRecord& b, std::int64_t localPlayerId);
  // The first members of a board the player is not on, then the sorted neighbourhood.
  static std::vector<Services::Social::EventLeaderboardMember> WithNeighbourhood(
      const std::vector<Services::Social::EventLeaderboardMember>& members, std::int32_t myPosition,
      std::vector<Services::Social::LeaderboardRecord> records, std::int64_t localPlayerId);

  void Init(TabButton& button) override;
  void SetParentDialog(DailyLeaderboardDialog* dialog) { _parentDialog = dialog; }
  void Display() override;
  void Hide() override;
  void RenderTimer();
  Engine::Task<void> Render(bool fireDisplayStat);
  Engine::Task<void> ClaimAsync(const Services::Social::EventInstance* eventInstance);

  int GetNumberOfCells(Engine::RecyclingScroller& scroller) override;
  float GetCellViewSize(Engine::RecyclingScroller& scroller, int dataIndex) override;
  Engine::CellView* GetCellView(Engine::RecyclingScroller& scroller, int dataIndex, int cellIndex) override;

  const std::vector<std::shared_ptr<BaseScrollerCellData>>& CellData() const { return _cellData; }
  std::int32_t MyPosition() const { return _myPosition; }
  bool IsOver() const { return _isOver; }

 private:
  Engine::Task<void> RenderDailyTab(std::uint64_t generation);
  Engine::Task<void> RenderWeeklyTab(std::uint64_t generation);
  Engine::Task<void> RefreshLeaderboardScroller(std::uint64_t generation, std::vector<game::BaseEventReward> rewards,
                                                const Services::Social::EventInstance* eventInstance,
                                                std::vector<Services::Social::EventLeaderboardMember> members,
                                                game::DailyLeaderboardType type);
  void SetTypeLabels(std::int32_t index);
  void ShowRewardPreview(const std::vector<game::BaseEventReward>& rewards);
  Engine::CellView* TemplateOfType(std::int32_t type) const;
  IScrollerCellView* GetCellViewTemplate(int dataIndex) const;
  void Fade(float alpha);

  std::vector<Services::Social::EventLeaderboardMember> _adjustedDailyLeaderboard;
  std::vector<Services::Social::EventLeaderboardMember> _adjustedWeeklyLeaderboard;
  DailyLeaderboardDialog* _parentDialog = nullptr;
  bool _isOver = false;
  std::vector<std::shared_ptr<BaseScrollerCellData>> _cellData;
  std::int32_t _myPosition = -1;
  Engine::Tween _scrollerCGTween;
  std::map<std::string, std::string> _subs;
  std::uint64_t renderGeneration_ = 0;
};

}  // namespace Vevidu::Game
