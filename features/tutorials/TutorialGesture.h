#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "game/events/content_ux_scripts.pb.h"

namespace Vevidu::Game {

// A pointing gesture variant of the tutorial overlay, chosen by its name.
class TutorialGesture : public Engine::Component {
  ENGINE_COMPONENT(TutorialGesture)
 public:
  std::string GestureName;
  // The gesture's animation plays from its template; nothing calls this.
  void Play(const game::UXScriptAction& /*action*/) {}
};

}  // namespace Vevidu::Game
