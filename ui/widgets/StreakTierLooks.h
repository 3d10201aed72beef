#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Node;
}

namespace game {
class KeepStreakTuning;
}

namespace Vevidu::Game {

class StateSwitch;
class TextLabel;

// The looks of a win streak's tier, beside the streak's state switch. The
// content's keep-streak costs name the tiers; the template draws a plain look
// and one look per rank (the first tier the costs name, the second, ...), so
// the switch learns its state names from the content each time it is set: a
// tier the content adds or renames still has a look (the last rank's past
// the template's). The tier's name is the sheets' text under its state name,
// and a tier the sheets lack shows no name, never the state itself.
class StreakTierLooks : public Engine::Component {
  ENGINE_COMPONENT(StreakTierLooks)
  ENGINE_REFS(Engine::Component, Plain, Looks, NameLabel)
 public:
  // The streak displays' state of a streak no range holds.
  static constexpr const char* Empty = "empty";

  // Shown for "empty"; absent where the plain look stays under the others.
  Engine::Ref<Engine::Node> Plain;
  // By rank.
  std::vector<Engine::Ref<Engine::Node>> Looks;
  // Optional: the tier's name in the player's language.
  Engine::Ref<TextLabel> NameLabel;

  // The state names the tuning's costs give, each once, in list order.
  static std::vector<std::string> TierNames(const game::KeepStreakTuning& tuning);
  // `states` set to `state`, with the tier looks beside it taught the names of `tuning` (when there are
  // both) first.
  static void SetState(StateSwitch& states, const game::KeepStreakTuning* tuning, const std::string& state);

 private:
  void Name(StateSwitch& states, const game::KeepStreakTuning& tuning) const;
  void ShowName(const std::string& state) const;
};

}  // namespace Vevidu::Game
