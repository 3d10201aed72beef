/*
 * Runs the team event page: Render looks up the running and the upcoming event and picks one of
 * three states, while OnUpdate refreshes the countdown and calls Render again when the shown event
 * ends, the awaited one starts or the catalogue replaces them. The instance pointers are borrowed
 * from the event service and are looked up anew at each Render.
 */
#include "features/teams/TeamEventView.h"

#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/StringUtils.h"
#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "features/events/GameEventManager.h"
#include "features/lobby/TabButton.h"
#include "features/lobby/TabContainer.h"
#include "features/teams/GameTeamManager.h"
#include "features/teams/TeamEventManager.h"
#include "features/teams/TeamEventViewTabs.h"
#include "services/social/events/EventConfiguration.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/EventTypes.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Services::Social::EventActionType;
using Services::Social::EventType;

// Spaces the ticks only; countdowns are measured against GameTime.
float Now() { return Engine::Clock::Main().RealtimeSinceStartup(); }

// Also false when no GameTeamManager is registered.
bool PlayerHasTeam() {
  const auto* teams = dynamic_cast<GameTeamManager*>(ServiceLocator::Teams());
  return teams != nullptr && teams->MyTeamRecord() != nullptr;
}

void ShowCountdown(const Engine::Ref<TextLabel>& label, Common::DateTime to) {
  if (label) label->SetText(Common::StringUtils::FormatTime(to - GameTime::Now()));
}

}  // namespace

// Without a team the first Render is skipped. While both instance pointers are null, OnUpdate has
// nothing to count down.
void TeamEventView::Init(TeamDialog* dialog) {
  ContainingDialog = dialog;
  if (PlayerHasTeam()) Render();
}

void TeamEventView::RefreshEventInstances() {
  // Cleared before the early return, so a missing manager leaves no instance of an earlier lookup
  // behind.
  _activeEventInstance = nullptr;
  _upcomingEventInstance = nullptr;
  const TeamEventManager* events = ServiceLocator::TeamEventManager();
  if (events == nullptr) return;
  _activeEventInstance = events->TryGetActiveEvent(EventType::TeamEventBest, EventActionType::TeamEventBest);
  if (_activeEventInstance == nullptr)
    _activeEventInstance = events->TryGetActiveEvent(EventType::TeamEventTotal, EventActionType::TeamEventTotal);
  _upcomingEventInstance = events->TryGetUpcomingEvent(EventType::TeamEventBest, EventActionType::TeamEventBest);
  if (_upcomingEventInstance == nullptr)
    _upcomingEventInstance = events->TryGetUpcomingEvent(EventType::TeamEventTotal, EventActionType::TeamEventTotal);
}

void TeamEventView::Render() {
  RefreshEventInstances();
  if (_activeEventInstance == nullptr) {
    if (TeamEventActiveState)
      TeamEventActiveState->SetState(_upcomingEventInstance != nullptr ? StateSoonEvent : StateNoEvent);
    return;
  }
  if (TeamEventActiveState) TeamEventActiveState->SetState(StateEvent);
  // The tabs get their event before the container is set up, as a tab displayed without one loads
  // nothing.
  if (TeamLeaderboardView) TeamLeaderboardView->Init(this, _activeEventInstance);
  if (GlobalLeaderboardView) GlobalLeaderboardView->Init(this, _activeEventInstance);
  if (TabContainer) TabContainer->Init("");
  const auto* configuration = _activeEventInstance->Configuration.get();
  const bool interTeam = configuration != nullptr && configuration->TeamConfiguration != nullptr &&
                         configuration->TeamConfiguration->HasInterTeamLeaderboard;
  if (InterTeamTab) InterTeamTab->SetActive(interTeam);
  // With the inter-team tab hidden, the team tab is chosen so that the page does not stay on a tab
  // without a button.
  if (!interTeam && TeamTab) {
    if (auto* tab = TeamTab->GetComponent<TabButton>()) tab->OnClicked();
  }
}

// Compares addresses, not just ids: a new object under the same id counts as a replacement. Null
// pointers are skipped, and without an event manager the instances count as listed.
bool TeamEventView::InstancesStillListed() const {
  const auto* events = dynamic_cast<GameEventManager*>(ServiceLocator::Events());
  if (events == nullptr) return true;
  for (const auto* instance : {_activeEventInstance, _upcomingEventInstance}) {
    if (instance != nullptr && events->GetEvent(instance->UniqueId) != instance) return false;
  }
  return true;
}

void TeamEventView::OnUpdate() {
  const float now = Now();
  // With a rate of 0.5, a tick at 10.0 skips the update at 10.3 and lets the one at 10.5 through.
  // _lastTick starts at the lowest float, so the first update passes.
  if (now - _lastTick < _tickRate) return;
  _lastTick = now;
  // A catalogue refresh replaces the instances found at the last render.
  if (!InstancesStillListed()) {
    Render();
    // The countdown of the newly found event follows at the next tick.
    return;
  }
  if (_activeEventInstance != nullptr) {
    ShowCountdown(ActiveEventTimer, _activeEventInstance->EndsOn);
    if (_activeEventInstance->HasEnded()) Render();
  } else if (_upcomingEventInstance != nullptr) {
    ShowCountdown(UpcomingEventTimer, _upcomingEventInstance->StartsOn);
    if (_upcomingEventInstance->HasStarted()) Render();
  }
}

}  // namespace Vevidu::Game
