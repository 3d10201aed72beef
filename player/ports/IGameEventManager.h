#pragma once

#include <string>
#include <vector>

namespace Vevidu::Game {

// The events feature, as far as the view requirements read it. The events
// and leagues subsystem implements it.
class IGameEventManager {
 public:
  virtual ~IGameEventManager() = default;
  // The template name of every event running now, one entry per event; empty
  // while the social events are off or the event feature is locked.
  virtual std::vector<std::string> GetActiveEventTemplateNames() const = 0;
};

}  // namespace Vevidu::Game
