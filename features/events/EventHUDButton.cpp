/*
 * Keeps one button in step with one event. Init stores the event's id and paints its name, then
 * Render looks the event up by that id and sets the state nodes, the countdown and the rank.
 * OnUpdate repeats Render once more than _tickRate seconds have passed since the last one. A tap
 * takes the same lookup into DisplayEventDetails, a static that needs no button, so other widgets
 * can use its choice of dialog. Until Init has run there is no id, and ticks and taps do nothing.
 */
#include "features/events/EventHUDButton.h"

#include <cstdint>
#include <optional>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "common/text/StringUtils.h"
#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "features/events/EventDetailsDialog.h"
#include "features/events/EventNotRegisteredDialog.h"
#include "features/events/GameEventManager.h"
#include "features/events/SoloEventDetailsDialog.h"
#include "game/templates/content_localization.pb.h"
#include "services/social/events/EventConfiguration.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/EventLeaderboard.h"
#include "services/social/events/EventManager.h"
#include "services/social/events/EventParticipant.h"
#include "ui/widgets/AnimatedTextLabel.h"

namespace Vevidu::Game {
namespace {

float Now() { return Engine::Clock::Main().RealtimeSinceStartup(); }

void SetActive(const Engine::Ref<Engine::Node>& node, bool active) {
  if (node) node->SetActive(active);
}

// Null also when the installed service is of another type, so callers test the result.
GameEventManager* Events() { return dynamic_cast<GameEventManager*>(ServiceLocator::Events()); }

bool IsSolo(const Services::Social::EventInstance& event) {
  return event.Configuration != nullptr && event.Configuration->Scope.IsSolo();
}

}  // namespace

void EventHUDButton::Init(const Services::Social::EventInstance& instance) {
  eventId_ = instance.UniqueId;
  if (EventNameLabel && instance.Configuration != nullptr)
    EventNameLabel->SetText(Common::Loc::alize(game::Events, instance.Configuration->Presentation.ShortNameKey));
  Render();
}

const Services::Social::EventInstance* EventHUDButton::Instance() const {
  GameEventManager* events = Events();
  return events != nullptr && eventId_ ? events->GetEvent(*eventId_) : nullptr;
}

void EventHUDButton::OnUpdate() {
  if (eventId_ && Now() - _lastTick > _tickRate) Render();
}

void EventHUDButton::Render() {
  // Stamped before the lookup, so an event that can't be found is tried again once a tick, not on
  // every frame.
  _lastTick = Now();
  const Services::Social::EventInstance* instance = Instance();
  if (instance == nullptr) return;
  GameEventManager* events = Events();
  if (IsSolo(*instance) && RewardsClaimedCheckBox) {
    // Off first: with no participant or no state for this event the mark stays hidden.
    RewardsClaimedCheckBox->SetActive(false);
    const auto* me = events != nullptr ? events->Service().Me() : nullptr;
    const auto* state = me != nullptr ? me->GetEventState(instance->UniqueId) : nullptr;
    if (state != nullptr) RewardsClaimedCheckBox->SetActive(state->HighestThresholdClaimed > 0);
  }
  const bool started = instance->HasStarted();
  const bool ended = instance->HasEnded();
  // Exactly one of the three looks is on; before the start it is the first, whatever HasEnded
  // says.
  SetActive(StartingSoonState, !started);
  SetActive(OverState, started && ended);
  SetActive(ActiveState, started && !ended);
  if (started && !ended && TimeRemainingLabel)
    TimeRemainingLabel->SetText(Common::StringUtils::FormatTimeDigital(instance->TimeRemainingToEnd()));
  if (!PositionNameLabel) return;
  const auto* board = instance->IsRegistered() && events != nullptr
                          ? events->Service().GetLeaderboardForEventImmediate(*instance)
                          : nullptr;
  // A cached board without the player's own entry hides the rank too.
  const bool ranked = board != nullptr && board->Me.has_value();
  (PositionBadge ? *PositionBadge : PositionNameLabel->GetNode()).SetActive(ranked);
  // Rank counts from 0, so a stored 0 reads "1"; the sum is done in 64 bits.
  if (ranked)
    PositionNameLabel->SetText(Common::CultureInfo::CurrentCulture().FormatN0(std::int64_t{board->Me->Rank} + 1));
}

Engine::Task<bool> EventHUDButton::DisplayEventDetails(const Services::Social::EventInstance& instance) {
  // Comes before the solo test, so a solo event that hasn't started gets this dialog as well. A
  // joined event that has ended passes on to its details.
  if (!instance.IsRegistered() || !instance.HasStarted()) return EventNotRegisteredDialog::Display(instance);
  if (IsSolo(instance)) return SoloEventDetailsDialog::Display(instance, std::nullopt);
  return EventDetailsDialog::Display(instance);
}

void EventHUDButton::OnClick() {
  if (const Services::Social::EventInstance* instance = Instance())
    Common::TaskExtensions::WrapErrors(DisplayEventDetails(*instance));
}

void EventHUDButton::CleanUp() { Engine::Object::Destroy(&GetNode()); }

}  // namespace Vevidu::Game
