/*
 * Shows the time left of a running score event and opens its screen, with one class serving both
 * event kinds. The page type in the cell data picks the switch state, the manager to ask and the
 * screen to open. Setup and OnUpdate share UpdateTimer, which lastTick_ throttles by real time.
 * The event is fetched again through Event for each write and each click, so no pointer is stored
 * in the page.
 */
#include "features/lobby/carousel/EventCarouselView.h"

#include <any>
#include <utility>

#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/StringUtils.h"
#include "engine/core/Clock.h"
#include "features/events/BaseEventScreenView.h"
#include "features/events/ScoreEventManager.h"
#include "features/events/ScoreEventScreenView.h"
#include "features/lobby/carousel/CarouselItemType.h"
#include "services/social/events/EventInstance.h"
#include "ui/core/UIManager.h"
#include "ui/scenes/BaseScene.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Services::Social::EventInstance;

// Manager is the concrete type to look for. The cast gives null when nothing or another type is
// installed, and that counts as no event, just like a manager without an active leaderboard.
template <class Manager>
const EventInstance* ActiveEvent(IScoreEventManager* installed) {
  const auto* manager = dynamic_cast<const Manager*>(installed);
  const EventInstance* event = nullptr;
  if (manager == nullptr || !manager->HasActiveLeaderboard(event)) return nullptr;
  return event;
}

// A page without data counts as high score, the fallback in Setup, Event and Play alike.
bool IsTotalScore(const CarouselScrollerItemData* page) {
  return page != nullptr && page->type == static_cast<std::int32_t>(CarouselItemType::TotalScoreEvent);
}

}  // namespace

void EventCarouselView::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
  CarouselScrollerItem::Setup(std::move(cellData));
  if (stateSwitch) stateSwitch->SetState(IsTotalScore(data.get()) ? "total_score" : "high_score");
  // May write nothing if the last write was under 0.05 seconds ago; a later OnUpdate then brings
  // the label up to date.
  UpdateTimer();
}

const EventInstance* EventCarouselView::Event() const {
  if (IsTotalScore(data.get())) return ActiveEvent<TotalScoreEventManager>(ServiceLocator::TotalScoreEventManager());
  return ActiveEvent<HighScoreEventManager>(ServiceLocator::HighScoreEventManager());
}

void EventCarouselView::OnUpdate() {
  CarouselScrollerItem::OnUpdate();
  UpdateTimer();
}

void EventCarouselView::UpdateTimer() {
  const float now = Engine::Clock::Main().RealtimeSinceStartup();
  if (lastTick_ >= 0 && now - lastTick_ < TimerPeriod) return;
  lastTick_ = now;
  // Stays empty without an event, so the labels are cleared instead of keeping the last countdown.
  std::string text;
  if (const EventInstance* event = Event()) text = Common::StringUtils::FormatTime(event->EndsOn - GameTime::Now(), 2);
  for (const auto& label : timerText) {
    if (label) label->SetText(text);
  }
}

void EventCarouselView::Play() {
  const EventInstance* event = Event();
  // The event may have gone since the page was drawn; the click then does nothing.
  if (event == nullptr) return;
  UIManager* ui = UIManager::Installed();
  BaseScene* scene = ui != nullptr ? ui->ActiveScene() : nullptr;
  if (scene == nullptr) return;
  const char* screen =
      IsTotalScore(data.get()) ? TotalScoreEventScreenKind::ScreenId : HighScoreEventScreenKind::ScreenId;
  // The screen receives the pointer looked up for this click, so it opens on the event running
  // now.
  scene->ShowScreen(screen, std::any(BaseEventScreenView::Args{event}));
}

}  // namespace Vevidu::Game
