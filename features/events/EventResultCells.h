#pragma once

// The rows of the score-event result lists and their views: a tier header
// and a leaderboard row, each over a data record that the list owner fills.

#include <memory>
#include <optional>

#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "features/events/BaseEventRewardTier.h"
#include "features/events/EventLeaderboardCell.h"
#include "game/competitions/tuning_events.pb.h"
#include "ui/widgets/BaseScrollerCellData.h"
#include "ui/widgets/BaseScrollerCellView.h"
#include "ui/widgets/IScrollerCellView.h"

namespace Vevidu::Game {

// A tier header; no `Reward` on the header of the unrewarded ranks.
struct BaseEventResultHeaderCellData : BaseScrollerCellData {
  std::optional<game::BaseEventReward> Reward;
};

// A member's row; `Reward` is set on the top-place rows only.
struct BaseEventResultLeaderboardCellData : BaseScrollerCellData {
  std::shared_ptr<EventLeaderboardCellData> LeaderboardCellData;
  std::optional<game::BaseEventReward> Reward;
};

struct EventHighScoreResultHeaderCellData : BaseEventResultHeaderCellData {};
struct EventHighScoreResultLeaderboardCellData : BaseEventResultLeaderboardCellData {};
struct EventTotalScoreResultHeaderCellData : BaseEventResultHeaderCellData {};
struct EventTotalScoreResultLeaderboardCellData : BaseEventResultLeaderboardCellData {};

// Draws a header: its tier when it has one, and hides the tier widget when
// it has none (the unrewarded tail).
template <class T>
class BaseEventResultHeaderCellView : public BaseScrollerCellView<T>, public IScrollerCellView {
 public:
  Engine::Ref<BaseEventRewardTier> RewardTier;

  void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override {
    BaseScrollerCellView<T>::Setup(std::move(cellData));
    if (!RewardTier || this->data == nullptr) return;
    RewardTier->GetNode().SetActive(this->data->Reward.has_value());
    if (this->data->Reward) RewardTier->Setup(*this->data->Reward);
  }
  float GetSize() const override { return BaseScrollerCellView<T>::GetSize(); }
  void VisitRefs(Engine::RefVisitor& visitor) override {
    BaseScrollerCellView<T>::VisitRefs(visitor);
    visitor.Visit(RewardTier);
  }
};

// Draws a member's row through its leaderboard cell, and the row's tier when
// it carries one.
template <class T>
class BaseEventResultLeaderboardCellView : public BaseScrollerCellView<T>, public IScrollerCellView {
 public:
  Engine::Ref<BaseEventRewardTier> RewardTier;
  Engine::Ref<EventLeaderboardCell> LeaderboardCell;

  void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override {
    BaseScrollerCellView<T>::Setup(std::move(cellData));
    if (this->data == nullptr) return;
    if (RewardTier) {
      RewardTier->GetNode().SetActive(this->data->Reward.has_value());
      if (this->data->Reward) RewardTier->Setup(*this->data->Reward);
    }
    if (LeaderboardCell && this->data->LeaderboardCellData)
      LeaderboardCell->RenderPersonalPerformance(this->data->LeaderboardCellData);
  }
  float GetSize() const override { return BaseScrollerCellView<T>::GetSize(); }
  void VisitRefs(Engine::RefVisitor& visitor) override {
    BaseScrollerCellView<T>::VisitRefs(visitor);
    visitor.Visit(RewardTier);
    visitor.Visit(LeaderboardCell);
  }
};

class EventHighScoreResultHeaderCellView : public BaseEventResultHeaderCellView<EventHighScoreResultHeaderCellData> {
  ENGINE_COMPONENT(EventHighScoreResultHeaderCellView)
};
class EventHighScoreResultLeaderboardCellView
    : public BaseEventResultLeaderboardCellView<EventHighScoreResultLeaderboardCellData> {
  ENGINE_COMPONENT(EventHighScoreResultLeaderboardCellView)
};

}  // namespace Vevidu::Game
