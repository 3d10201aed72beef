#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/widgets/FeatureHudButton.h"

namespace Engine {
class Node;
}

namespace Vevidu::Services::Social {
class EventInstance;
}

namespace Vevidu::Game {

class EventHUDButton;
class GameEventManager;

// The lobby's event strip: a button for each of at most `MaxEvents` events,
// running ones first, then ended ones the player joined and has not seen
// over, then upcoming ones. An event stays until a prune removes it, and a
// running event is never pruned. Each refresh also opens the rewards dialog
// of an ended event with an unclaimed reward and claims reached thresholds.
// Its object shows exactly while it holds a built button. It sits in the
// feature bar's events slot. Events are held by id: a reload or restart of
// the events frees their instances, and an event a reload dropped goes at
// the next refresh.
class SimpleEventHUD : public FeatureHudButton {
  ENGINE_COMPONENT(SimpleEventHUD)
  ENGINE_REFS(FeatureHudButton, EventLayoutGroup)
 public:
  using EventInstance = Services::Social::EventInstance;

  Engine::Ref<Engine::Node> EventLayoutGroup;
  std::int32_t MaxEvents = 1;

  void Init() override { Render(); }
  void Render() override;
  void PruneEvents();
  Engine::Task<void> BuildEventButton(const EventInstance& event);
  void LookForAndSpawnEventRewards();
  Engine::Task<void> LookForThresholdRewards();

  // Event ids in the order they were chosen; an event whose button asset was missing still takes its place.
  const std::vector<std::int64_t>& CurrentEvents() const { return currentEvents_; }
  // By event id.
  const std::map<std::int64_t, Engine::Ref<EventHUDButton>>& RenderedButtons() const { return renderedButtons_; }

 private:
  bool IsFull() const { return static_cast<std::int32_t>(currentEvents_.size()) >= MaxEvents; }
  bool Contains(const EventInstance* event) const;
  void PruneDroppedEvents();
  void Add(const EventInstance& event);
  template <class Predicate>
  void Prune(Predicate matches);

  std::vector<std::int64_t> currentEvents_;
  std::map<std::int64_t, Engine::Ref<EventHUDButton>> renderedButtons_;
  std::vector<std::int64_t> _toPrune;
};

}  // namespace Vevidu::Game
