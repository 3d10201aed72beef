#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace Vevidu::Game {

// The tier's badge, drawn onto the widget's own rectangle in place of what it showed before.
class LeagueBadgeView : public Engine::Component {
  ENGINE_COMPONENT(LeagueBadgeView)
 public:
  static constexpr const char* BadgeFolder = "UI/Leagues/Badges/";

  void Render(const std::string& leagueName);
};

}  // namespace Vevidu::Game
