#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Ref.h"
#include "features/lobby/EventsTabCellData.h"
#include "features/lobby/EventsTabSources.h"
#include "ui/widgets/BaseScrollerCellView.h"

namespace Vevidu::Game {

class RankingChallengeDateLabel;
class TextLabel;

// The ranking challenge's row of the events tab: today's date, the time left
// of today's round, every frame, and the way into the challenge.
class RankingChallengeEventTabItem : public BaseScrollerCellView<EventsTabCellData> {
  ENGINE_COMPONENT(RankingChallengeEventTabItem)
  ENGINE_REFS(Engine::Component, timerLabel, dayLabel)
 public:
  static constexpr const char* ScreenId = "RankingChallenge";

  void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;
  void OnUpdate() override;
  void OnPlayClicked();

  std::function<const EventsTabSources::EventInstance*()> dailyEventSource;
  Engine::Ref<TextLabel> timerLabel;
  Engine::Ref<RankingChallengeDateLabel> dayLabel;

 private:
  // Asked at each use, never kept: a reload of the events frees the instances.
  const EventsTabSources::EventInstance* DailyEvent() const;
};

}  // namespace Vevidu::Game
