#pragma once

#include <optional>
#include <string>

namespace Vevidu::Game {

// Switches the app's alternate icon by the player's language. On this
// platform the engine only records the icon; nothing shows.
class AppIconManager {
 public:
  static void UpdateAppIconBasedOnLocale(const std::string& oneSkyLocaleCode, const std::string& oldLocaleCode);
  // Sets the icon only when it differs both from the current icon and from the old one.
  static void UpdateAppIconBasedOnIconName(const std::string& iconName, const std::optional<std::string>& oldIconName);
  // Absent and empty names count as the same.
  static bool AlternateIconNameIsMeaningfullyDifferent(const std::optional<std::string>& oldIconName,
                                                       const std::optional<std::string>& iconName);
};

}  // namespace Vevidu::Game
