#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "content/StatsAction.h"
#include "features/events/BaseEventScreenView.h"
#include "features/events/ScoreEventKind.h"
#include "features/events/ScoreEventManager.h"

namespace Vevidu::Game {

// The names and values in which the high-score and total-score screens differ.
struct HighScoreEventScreenKind : HighScoreEventKind {
  using EventKind = HighScoreEventKind;
  static constexpr const char* ScreenId = "HighScoreEvent";
  static constexpr const char* ViewTypeName = "HighScoreEventScreenView";
  static constexpr StatsAction ViewStat = StatsAction::high_score_event_view;
  static constexpr StatsAction PlayStat = StatsAction::high_score_event_play;
  static IScoreEventManager* Installed() { return ServiceLocator::HighScoreEventManager(); }
};
struct TotalScoreEventScreenKind : TotalScoreEventKind {
  using EventKind = TotalScoreEventKind;
  static constexpr const char* ScreenId = "TotalScoreEvent";
  static constexpr const char* ViewTypeName = "TotalScoreEventScreenView";
  static constexpr StatsAction ViewStat = StatsAction::total_score_event_view;
  static constexpr StatsAction PlayStat = StatsAction::total_score_event_play;
  static IScoreEventManager* Installed() { return ServiceLocator::TotalScoreEventManager(); }
};

// The result screen of one kind of score event: its tuning and the
// player's event state fill the base's hooks; a try starts free, after a
// rewarded video or for tickets; an end while it shows claims the rank
// reward once (the claim removes the state, so a second end check finds
// nothing). It keeps no data of its own.
template <class Kind>
class ScoreEventScreenView : public BaseEventScreenView {
 public:
  // One template serves both screens, so each reports the name of its own kind.
  std::string_view TypeName() const override { return Kind::ViewTypeName; }
  std::shared_ptr<Engine::Component> CloneComponent() const override {
    return std::make_shared<ScoreEventScreenView>(*this);
  }

  using Manager = ScoreEventManager<typename Kind::EventKind>;

  void OnShowing(bool back) override;

  // The "free", "rv" and "ticket" states of the play button.
  void OnPlayEvent();
  void OnPlayEventRV();
  void OnPlayEventTicket();
  Engine::Task<void> OnPlayRvAsync();

  std::int32_t GetTicketCost() const override;
  bool IsFreePlay(bool hasScore) const override;
  bool IsRvPlay(bool freePlay) const override;
  std::vector<game::BaseEventReward> GetEventRewards() const override;
  std::string GetEventLocalMatchId() const override { return Kind::MatchId; }
  Engine::Task<void> ClaimAsync() override;

 private:
  Manager* EventManager() const;
  const typename Kind::Component* Tuning() const;
  const typename Kind::State* State() const;
};

using HighScoreEventScreenView = ScoreEventScreenView<HighScoreEventScreenKind>;
using TotalScoreEventScreenView = ScoreEventScreenView<TotalScoreEventScreenKind>;

extern template class ScoreEventScreenView<HighScoreEventScreenKind>;
extern template class ScoreEventScreenView<TotalScoreEventScreenKind>;

}  // namespace Vevidu::Game
