/*
 * Keeps a short list of event ids, and the buttons built for them, in step with what the event
 * manager reports. A refresh drops ids the manager no longer knows, fills free places from active,
 * ended and upcoming events in that order, and then looks for rewards to show. The id list decides
 * whether the strip is full and what it already holds, while the button map decides whether the
 * strip is visible.
 */
#include "features/events/SimpleEventHUD.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/view/IAssetManager.h"
#include "common/view/UIUtils.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "features/events/EventHUDButton.h"
#include "features/events/EventRewardsDialog.h"
#include "features/events/GameEventManager.h"
#include "features/events/SoloEventDetailsDialog.h"
#include "player/Player.h"
#include "services/social/events/EventConfiguration.h"
#include "services/social/events/EventInstance.h"
#include "ui/core/IUXScriptManager.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.SimpleEventHUD"); }

// Null when no event service is set or it is of another type, so callers test the result.
GameEventManager* Events() { return dynamic_cast<GameEventManager*>(ServiceLocator::Events()); }

bool OverSeen(const Services::Social::EventInstance& event) {
  const Player* player = GameState::Player();
  // Event 42 reads the flag "42_OverSeen"; a flag that was never set gives -1 and counts as not
  // seen.
  return player != nullptr && player->GetFlag(std::to_string(event.UniqueId) + "_OverSeen", -1) > 0;
}

// A UX script runs or a dialog is open: the strip opens nothing over them.
bool IsBusy() {
  const IUXScriptManager* scripts = ServiceLocator::UXScripts();
  if (scripts != nullptr && scripts->IsScriptActive()) return true;
  const UIManager* manager = UIManager::Installed();
  return manager != nullptr && manager->IsDialogOpen();
}

}  // namespace

bool SimpleEventHUD::Contains(const EventInstance* event) const {
  return std::find(currentEvents_.begin(), currentEvents_.end(), event->UniqueId) != currentEvents_.end();
}

void SimpleEventHUD::Add(const EventInstance& event) {
  // The id goes in before the build, so an event whose button fails is not tried again at each
  // refresh.
  currentEvents_.push_back(event.UniqueId);
  Common::TaskExtensions::WrapErrors(BuildEventButton(event));
}

void SimpleEventHUD::Render() {
  if (GameEventManager* events = Events()) {
    // Comes first so that places freed by dropped events can be filled in this same refresh.
    PruneDroppedEvents();
    for (const EventInstance* event : events->GetActiveEvents()) {
      if (Contains(event)) continue;
      // Running events alone may push others out. The strip can still be full afterwards, when it
      // holds nothing but running events, hence the second test.
      if (IsFull()) PruneEvents();
      if (!IsFull()) Add(*event);
    }
    if (!IsFull()) {
      for (const EventInstance* event : events->GetEndedEvents()) {
        if (!event->IsRegistered() || Contains(event) || OverSeen(*event)) continue;
        if (IsFull()) break;
        Add(*event);
      }
    }
    if (!IsFull()) {
      for (const EventInstance* event : events->GetUpcomingEvents()) {
        if (Contains(event)) continue;
        if (IsFull()) break;
        Add(*event);
      }
    }
    LookForAndSpawnEventRewards();
    Common::TaskExtensions::WrapErrors(LookForThresholdRewards());
  }
  // Also reached without an event manager: buttons built earlier then stay and keep the strip
  // shown.
  GetNode().SetActive(!renderedButtons_.empty());
}

template <class Predicate>
void SimpleEventHUD::Prune(Predicate matches) {
  // Ids are collected first and erased in a second loop, because erasing from the list while
  // iterating over it would invalidate the iteration.
  const GameEventManager* events = Events();
  _toPrune.clear();
  for (const std::int64_t id : currentEvents_) {
    const EventInstance* event = events != nullptr ? events->GetEvent(id) : nullptr;
    // An id that no longer resolves goes without asking the predicate; with no event manager that
    // is every id.
    if (event == nullptr || matches(*event)) _toPrune.push_back(id);
  }
  for (const std::int64_t id : _toPrune) {
    currentEvents_.erase(std::find(currentEvents_.begin(), currentEvents_.end(), id));
    const auto button = renderedButtons_.find(id);
    // An event whose button could not be built has an id but no map entry.
    if (button == renderedButtons_.end()) continue;
    if (EventHUDButton* built = button->second.Get()) Engine::Object::Destroy(&built->GetNode());
    renderedButtons_.erase(button);
  }
}

void SimpleEventHUD::PruneDroppedEvents() {
  Prune([](const EventInstance& /*event*/) { return false; });
}

// Three passes, each removing all its matches, and the first that frees a place ends the work.
// With two places held by an upcoming event and an ended one the player joined, the first pass
// finds nothing, the second removes the upcoming one, and the ended one stays.
void SimpleEventHUD::PruneEvents() {
  Prune([](const EventInstance& event) { return event.HasEnded() && !event.IsRegistered(); });
  if (!IsFull()) return;
  Prune([](const EventInstance& event) { return !event.HasStarted(); });
  if (!IsFull()) return;
  Prune([](const EventInstance& event) { return event.HasEnded() && event.IsRegistered(); });
}

// Completes before it returns: the button is in place when the refresh goes on.
Engine::Task<void> SimpleEventHUD::BuildEventButton(const EventInstance& event) {
  Common::IAssetManager* assets = ServiceLocator::Assets();
  if (assets == nullptr || event.Configuration == nullptr) co_return;
  Engine::Node* node = assets->CreateAsset(event.Configuration->Presentation.HudIconPrefab, "", true);
  if (node == nullptr) co_return;
  auto* button = node->GetComponent<EventHUDButton>();
  if (button == nullptr) {
    Engine::Object::Destroy(node);
    Log().Error("Building event button for " + std::to_string(event.UniqueId) + " - " + event.TemplateName);
    co_return;
  }
  button->Init(event);
  if (EventLayoutGroup) Common::UIUtils::SetParent(*node, *EventLayoutGroup, false);
  // Registered last, so the early exits above leave no entry and do not make the strip visible.
  renderedButtons_[event.UniqueId] = *button;
}

void SimpleEventHUD::LookForAndSpawnEventRewards() {
  if (IsBusy()) return;
  GameEventManager* events = Events();
  if (events == nullptr) return;
  const std::vector<std::int64_t> claimable = events->CheckForRewardsDialogEvents();
  // One dialog per call: further claimable events are left alone here.
  if (!claimable.empty()) Common::TaskExtensions::WrapErrors(EventRewardsDialog::Display(claimable.front()));
}

Engine::Task<void> SimpleEventHUD::LookForThresholdRewards() {
  GameEventManager* events = Events();
  if (events == nullptr) co_return;
  const std::map<std::int64_t, Services::Social::EventRewardTier> claimed =
      co_await events->CheckForClaimableThresholdRewards();
  // Tested after the wait, since a script or dialog may have started meanwhile. The request itself
  // goes out even while the UI is busy; just the dialog is skipped.
  if (claimed.empty() || IsBusy()) co_return;
  for (const auto& [eventId, tier] : claimed) {
    if (!tier.HideQuantity) continue;
    const EventInstance* event = events->GetEvent(eventId);
    if (event == nullptr || event->Configuration == nullptr || !event->Configuration->Scope.IsSolo()) continue;
    co_await SoloEventDetailsDialog::Display(*event, tier);
    // The first solo event whose tier hides its quantity ends the search, so at most one dialog
    // opens.
    co_return;
  }
}

}  // namespace Vevidu::Game
