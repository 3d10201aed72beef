#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Vevidu::Common {

// A player's social profile, as far as the picture loaders and the player
// cards read it: the social service's profile record derives from it, so the
// avatar and name rules below hold for every profile in one place.
struct PlayerProfile {
  // The part of the player's statistics that the player cards and the match's cards show.
  struct Statistics {
    bool IsVip = false;
    std::int32_t CurrentWinStreak = 0;
    // The tile style the player's cards wear: 0 for none chosen, -1 for the plain face.
    std::int32_t EquippedTileEtid = 0;
    std::int32_t EquippedTileLevel = 0;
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

  // The `AvatarUrl` of an uploaded photo.
  static constexpr const char* UploadedProfilePictureAvatarUrl = "profile_picture";

  bool IsUsingUploadedProfilePicture() const { return AvatarUrl == UploadedProfilePictureAvatarUrl; }
  bool IsUsingCannedAvatar() const { return AvatarUrl.find("Avatar:") != std::string::npos; }
  // The text between the first and the second colon (or the end), trimmed;
  // empty without a canned avatar.
  std::string CannedAvatarIcon() const;
  // The canned avatar a list entry names: a name as it is, an avatar value
  // ("Avatar:Fox") by its icon name, as the service may spell either.
  static std::string CannedAvatarName(const std::string& entry);
  // The server adds "#" and a suffix to each name: these split it at the last "#".
  std::string ScreenNameWithoutSuffix() const;
  // From the last "#" on, the "#" kept; empty when the name has none.
  std::string ScreenNameSuffix() const;
  // Whether this profile's uploaded photo may be shown to the local player:
  // never without a photo; always their own; otherwise with at most one
  // report and not reported by the local player.
  bool CanUseUploadedProfilePicture(std::int64_t localPlayerId,
                                    std::span<const std::int64_t> reportedByLocalPlayer) const;
};

}  // namespace Vevidu::Common
