#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/view/IProfileManager.h"

namespace Vevidu::Game {

// The profile manager until the social service serves profiles: the local
// player's profile made from the current player record (its id and a fixed
// screen name, with the anonymous avatar), and no cached profiles of others.
class RecordProfileManager : public Common::IProfileManager {
 public:
  static constexpr const char* ScreenName = "Player";
  // The anonymous canned avatar: there is no picture to show yet.
  static constexpr const char* CannedAvatar = "Avatar:Anon";

  std::vector<std::string> AvailableProfileImages() const override { return {}; }
  const Common::PlayerProfile& Me() const override;
  std::vector<std::int64_t> ReportedProfilePictures() const override;
  Engine::Task<std::optional<std::string>> GetCustomProfilePictureUrl(std::int64_t playerId) override;
  std::optional<Common::PlayerProfile> GetCachedProfile(std::int64_t playerId) const override;

  // The one instance that readers fall back on while no profile manager is installed.
  static RecordProfileManager& Instance();

 private:
  mutable Common::PlayerProfile me_;
};

}  // namespace Vevidu::Game
