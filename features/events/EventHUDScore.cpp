/*
 * Shows the score of one event beside a level and counts tokens up locally. Init leads to
 * FindRelevantEvent, which fixes the event's id, shows the container, starts the icon and reads
 * the first score. After that _SyncScore is the widget's own count: each token raises it by one,
 * and SyncScoreNow replaces it with the manager's figure. Each use of the event goes through
 * EventInstance, which finds it again by id.
 */
#include "features/events/EventHUDScore.h"

#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/view/AssetAddress.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "features/events/EventHUDButton.h"
#include "features/events/GameEventManager.h"
#include "services/social/events/EventConfiguration.h"
#include "services/social/events/EventInstance.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

GameEventManager* Events() { return dynamic_cast<GameEventManager*>(ServiceLocator::Events()); }

void SetActive(const Engine::Ref<Engine::Node>& node, bool active) {
  if (node) node->SetActive(active);
}

bool Running(const Services::Social::EventInstance& event) { return event.HasStarted() && !event.HasEnded(); }

// Bound to the image: one that goes meanwhile ends the wait. An absent image gets nothing.
Engine::Task<void> SetIcon(Engine::Image& image, std::string path) {
  UIManager* manager = UIManager::Installed();
  if (manager == nullptr) co_return;
  const Common::AssetAddress address{std::move(path), {}, {}};
  co_await manager->SetIcon(image, &address);
}

void StartSettingIcon(Engine::Image* image, std::string path) {
  if (image != nullptr) Common::TaskExtensions::WrapErrors(SetIcon(*image, std::move(path)));
}

}  // namespace

void EventHUDScore::Init(game::LevelType levelType) {
  _levelType = levelType;
  // Returns before an event is chosen, so a daily widget set up here keeps no id and its score
  // stays 0.
  if (_levelType == game::DailyLevelType) {
    SetActive(DisplayContainer, false);
    return;
  }
  FindRelevantEvent();
}

const Services::Social::EventInstance* EventHUDScore::EventInstance() const {
  const GameEventManager* events = Events();
  return events != nullptr && eventId_ ? events->GetEvent(*eventId_) : nullptr;
}

void EventHUDScore::FindRelevantEvent() {
  // The choice holds once made; a call that found nothing running leaves the id empty, and a later
  // call searches again.
  if (eventId_) return;
  if (GameEventManager* events = Events()) {
    const auto active = events->GetActiveEvents();
    for (const auto* event : active) {
      if (event->IsRegistered() && Running(*event)) {
        eventId_ = event->UniqueId;
        break;
      }
    }
    // Second pass, for a running event the player hasn't joined; it stops at once if the first
    // pass found one.
    for (const auto* event : active) {
      if (eventId_) break;
      if (Running(*event)) eventId_ = event->UniqueId;
    }
  }
  const Services::Social::EventInstance* event = EventInstance();
  if (event == nullptr) {
    SetActive(DisplayContainer, false);
    return;
  }
  SetActive(DisplayContainer, true);
  if (event->Configuration != nullptr)
    StartSettingIcon(ScoreIcon.Get(), event->Configuration->Presentation.ScoreIconPrefab);
  Render();
  SyncScoreNow();
}

void EventHUDScore::Render() {
  const Services::Social::EventInstance* event = EventInstance();
  if (event == nullptr) return;
  // FindRelevantEvent turns the container on before it calls this, so the daily rule is applied
  // again here.
  if (_levelType == game::DailyLevelType) SetActive(DisplayContainer, false);
  // The last writer of the label wins: a SyncScoreNow after this puts the number back.
  if (event->HasEnded() && AmountLabel) AmountLabel->SetText("Over!");
}

void EventHUDScore::SyncScoreNow() {
  _SyncScore = GetScore();
  ShowAmount();
}

void EventHUDScore::ShowAmount() {
  if (AmountLabel) AmountLabel->SetText(Common::CultureInfo::CurrentCulture().FormatN0(std::int64_t{_SyncScore}));
}

// The count rises at once but the label waits for the top of the pulse. A token that arrives
// mid-rise restarts the pulse, and its peak shows both: 1,234 goes straight to 1,236.
void EventHUDScore::ReceiveSingleScoreDoober(std::int32_t /*numInSeq*/) {
  _ScoreSectionTweener.Kill();
  ++_SyncScore;
  if (!DisplayContainer) {
    ShowAmount();
    return;
  }
  Engine::Node& container = *DisplayContainer;
  _ScoreSectionTweener = Engine::PropertyTweens::Scale(container, PulseScale, PulseUpSeconds);
  _ScoreSectionTweener.OnComplete([this, &container] {
    // Held in the same member, so a token that lands on the way down stops this tween too.
    _ScoreSectionTweener = Engine::PropertyTweens::Scale(container, 1.0F, PulseDownSeconds);
    ShowAmount();
  });
}

void EventHUDScore::OnClicked() { Common::TaskExtensions::WrapErrors(BeginDisplayEventDetails()); }

Engine::Task<void> EventHUDScore::BeginDisplayEventDetails() {
  const Services::Social::EventInstance* event = EventInstance();
  if (event == nullptr) co_return;
  co_await EventHUDButton::DisplayEventDetails(*event);
}

std::int32_t EventHUDScore::GetScore() const {
  const GameEventManager* events = Events();
  const Services::Social::EventInstance* event = EventInstance();
  return events != nullptr && event != nullptr ? events->PrimaryScore(*event) : 0;
}

}  // namespace Vevidu::Game
