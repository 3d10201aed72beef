/*
 * Drives one event row through the states active, claim and ended, using the callbacks in
 * `events`. Setup binds the cell data and renders it; Render picks the state and fetches the
 * reward, and OnUpdate then refreshes the countdown about once per tickRate until UpdateTime finds
 * the event over. A claim runs as a coroutine with the reward stored in rewards_, and opens the
 * event screen when it succeeds. `events` has to be set before Setup for the reward to be found.
 */
#include "features/lobby/ScoreEventTabItem.h"

#include <any>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameTime.h"
#include "common/text/StringUtils.h"
#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "features/events/BaseEventScreenView.h"
#include "services/social/events/EventInstance.h"
#include "ui/core/UIManager.h"
#include "ui/scenes/BaseScene.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

void ScoreEventTabItem::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
  BaseScrollerCellView::Setup(std::move(cellData));
  Render();
}

const EventsTabSources::EventInstance* ScoreEventTabItem::Event() const {
  return data != nullptr && events.getEvent ? events.getEvent(data->EventInstanceId) : nullptr;
}

void ScoreEventTabItem::Render() {
  if (data == nullptr) return;
  const EventsTabSources::EventInstance* event = Event();
  rewards_ = {};
  isClaiming_ = false;
  if (data->IsActive) {
    if (StateSwitch) StateSwitch->SetState("active");
  } else {
    if (event != nullptr && events.getReward) rewards_ = events.getReward(*event);
    if (StateSwitch) StateSwitch->SetState(rewards_.rewardTier != nullptr ? "claim" : "ended");
  }
  GetNode().SetActive(true);
  const float now = Engine::Clock::Main().RealtimeSinceStartup();
  // lastTick_ starts at -1000, so a new row's first render is due at once: at 0.5 s, 1000.5 > 1.
  if (data->IsActive && now - lastTick_ > tickRate) {
    lastTick_ = now;
    UpdateTime();
  }
}

void ScoreEventTabItem::OnUpdate() {
  if (data == nullptr || !data->IsActive) return;
  const float now = Engine::Clock::Main().RealtimeSinceStartup();
  if (now - lastTick_ <= tickRate) return;
  lastTick_ = now;
  UpdateTime();
}

void ScoreEventTabItem::UpdateTime() {
  const EventsTabSources::EventInstance* event = Event();
  if (event == nullptr) return;
  const Common::DateTime now = GameTime::Now();
  if (event->EndsOn > now) {
    if (TimeLabel) TimeLabel->SetText(Common::StringUtils::FormatTime(event->EndsOn - now, 2));
    return;
  }
  if (StateSwitch) StateSwitch->SetState("ended");
  if (events.getReward) rewards_ = events.getReward(*event);
  // The flag lives in the cell data, so it stops OnUpdate and sends the next Render of the same
  // data down the ended branch.
  data->IsActive = false;
}

void ScoreEventTabItem::OnClick() {
  const EventsTabSources::EventInstance* event = Event();
  if (event == nullptr) return;
  UIManager* ui = UIManager::Installed();
  BaseScene* scene = ui != nullptr ? ui->ActiveScene() : nullptr;
  if (scene != nullptr) scene->ShowScreen(events.screenId, std::any(BaseEventScreenView::Args{event}));
}

void ScoreEventTabItem::OnClaimClicked() {
  if (isClaiming_) return;
  isClaiming_ = true;
  Common::TaskExtensions::WrapErrors(ClaimAsync());
}

Engine::Task<void> ScoreEventTabItem::ClaimAsync() {
  // Tells after the wait whether the component still exists.
  const Engine::Ref<ScoreEventTabItem> self(this);
  const EventsTabSources::EventInstance* instance = Event();
  // A copy, as a Render during the wait resets rewards_.
  const ScoreEventReward rewards = rewards_;
  if (instance == nullptr || !events.claim) {
    isClaiming_ = false;
    co_return;
  }
  try {
    co_await events.claim(*instance, rewards.rewardedRank, rewards.rewardTier);
  } catch (...) {
    // A failed claim leaves the button to try again.
    if (self) isClaiming_ = false;
    throw;
  }
  if (!self) co_return;
  OnClick();
  isClaiming_ = false;
}

}  // namespace Vevidu::Game
