#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

// One named state of a switch: the objects it shows.
struct StateSwitchObjects {
  std::string Name;
  std::vector<Engine::Ref<Engine::Node>> Objects;
};

// Named states of groups of objects; it shows the group of the state set last.
// `State()` remembers the last state set through `SetState` or
// `SetStateFade`, and setting it again to the same value re-applies nothing,
// even when `ShowState` or the experiment on enable changed the objects since.
// An object may belong to several states; absent objects are skipped.
class StateSwitch : public Engine::Component {
  ENGINE_COMPONENT(StateSwitch)
 public:
  // In order: the order decides what `ShowState` leaves shown.
  std::vector<StateSwitchObjects> Objects;
  // True: hide every object, then show the first entry of the state. False:
  // entry by entry, show or hide its objects, so an object listed twice ends
  // as its last entry says.
  bool setOnlyActive = true;
  // When set, enabling the switch shows the player's variant of this
  // experiment as a state ("0", "1", ...), without remembering it.
  std::string experimentName;

  // Absent until a state is set.
  const std::optional<std::string>& State() const { return state_; }
  void SetState(std::optional<std::string> state);

  // Shows the objects of `state` without remembering it; no entry of that
  // name (or none at all) hides every object.
  void ShowState(const std::optional<std::string>& state);

  // Remembers `state`, fades in the objects of its first entry and fades out
  // every other object of the switch, then waits `fadeDur` seconds (whole
  // milliseconds) when any fade started. Faded-out objects stay active.
  Engine::Task<void> SetStateFade(std::string state, float fadeDur);

  // Shows or hides one object with a fade of its canvas group, else of its
  // graphic, else by its active flag; whether a fade started.
  static bool Fade(Engine::Node* go, bool visible, float duration);

  void VisitRefs(Engine::RefVisitor& visitor) override;

 protected:
  void OnEnable() override;

 private:
  // Sets the alpha of the group or graphic on `go` (or its active flag).
  static bool FadeStep(Engine::Node& go, bool visible, float duration);

  std::optional<std::string> state_;
};

}  // namespace Vevidu::Game
