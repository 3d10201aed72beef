#pragma once

#include <string>

namespace Vevidu::Game {

// The player's preferences, as far as requirements read them. The UI
// framework implements it.
class IPlayerPreferencesManager {
 public:
  virtual ~IPlayerPreferencesManager() = default;
  // The locale preference, such as "en-US" (the default).
  virtual std::string Locale() const = 0;
};

}  // namespace Vevidu::Game
