#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Vevidu::Game {

class PlayerProfileWidget;
class TextLabel;

// One racer on the race dialog's vertical track: a profile and a score,
// climbing from the track's bottom at 0 to its top at the goal.
class RaceModePlayerBalloon : public Engine::Component {
  ENGINE_COMPONENT(RaceModePlayerBalloon)
  ENGINE_REFS(Engine::Component, profileWidget, scoreLabel)
 public:
  Engine::Ref<PlayerProfileWidget> profileWidget;
  Engine::Ref<TextLabel> scoreLabel;

  void Setup(std::int64_t playerId, bool setPosition);
  Engine::Task<void> SetOtherProfile(std::int64_t playerId);
};

}  // namespace Vevidu::Game
