#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Vevidu::Common {

// A player's social profile, as far as the picture loaders and the player
// cards read it.
struct PlayerProfile {
  // The part of the player's statistics that the player cards show.
  struct Statistics {
    bool IsVip = false;
    std::int32_t CurrentWinStreak = 0;
  };

  std::int64_t PlayerId = 0;
  // "profile_picture" for an uploaded photo, "Avatar:" and a name for a canned avatar, else a picture URL.
  std::string AvatarUrl;
  bool IsBot = false;
  // The player's team; 0 when he has none.
  std::int64_t GuildId = 0;
  std::string GuildEmblem;
  // 0 when no photo was uploaded.
  std::int64_t ProfilePictureTimestamp = 0;
  std::string ScreenName;
  int ProfilePictureReports = 0;
  // May be empty.
  std::string CurrentLeague;
  // None when the profile carries no statistics.
  std::optional<Statistics> PlayerStatistics;

  bool IsUsingUploadedProfilePicture() const { return AvatarUrl == "profile_picture"; }
  bool IsUsingCannedAvatar() const { return AvatarUrl.find("Avatar:") != std::string::npos; }
  // The text after the colon, trimmed; empty without a canned avatar.
  std::string CannedAvatarIcon() const;
  // Whether this profile's uploaded photo may be shown to the local player:
  // never without a photo; always their own; otherwise with at most one
  // report and not reported by the local player.
  bool CanUseUploadedProfilePicture(std::int64_t localPlayerId,
                                    std::span<const std::int64_t> reportedByLocalPlayer) const;
};

}  // namespace Vevidu::Common
