/*
 * Derives display names, avatar names and photo permission from the plain fields of a profile.
 * Nothing is cached, so each answer follows the fields as they are at the call.
 */
#include "common/view/PlayerProfile.h"

#include <algorithm>

namespace Vevidu::Common {

namespace {

std::string Trim(std::string_view text) {
  const auto isSpace = [](unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  };
  while (!text.empty() && isSpace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && isSpace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return std::string(text);
}

}  // namespace

std::string PlayerProfile::CannedAvatarIcon() const {
  if (!IsUsingCannedAvatar()) return {};
  const std::string_view url(AvatarUrl);
  // The guard above ensures that there is a colon to find. In "Avatar: Fox :2" the colons are at 6
  // and 12, so the five characters between them are trimmed to "Fox".
  const auto first = url.find(':');
  const auto second = url.find(':', first + 1);
  return Trim(second == std::string_view::npos ? url.substr(first + 1) : url.substr(first + 1, second - first - 1));
}

std::string PlayerProfile::CannedAvatarName(const std::string& entry) {
  // A temporary profile lets a list entry go through the same parsing as a real avatar value.
  PlayerProfile value;
  value.AvatarUrl = entry;
  return value.IsUsingCannedAvatar() ? value.CannedAvatarIcon() : entry;
}

std::string PlayerProfile::ScreenNameWithoutSuffix() const {
  // Searching from the end keeps a "#" inside the name: "Ann#1#42" splits into "Ann#1" and "#42".
  const auto hash = ScreenName.rfind('#');
  return hash == std::string::npos ? ScreenName : ScreenName.substr(0, hash);
}

std::string PlayerProfile::ScreenNameSuffix() const {
  const auto hash = ScreenName.rfind('#');
  return hash == std::string::npos ? std::string() : ScreenName.substr(hash);
}

bool PlayerProfile::CanUseUploadedProfilePicture(std::int64_t localPlayerId,
                                                 std::span<const std::int64_t> reportedByLocalPlayer) const {
  if (ProfilePictureTimestamp <= 0) return false;
  // Tested before the reports, so players still see their own photo however often it was reported.
  if (PlayerId == localPlayerId) return true;
  return ProfilePictureReports <= 1 &&
         std::find(reportedByLocalPlayer.begin(), reportedByLocalPlayer.end(), PlayerId) == reportedByLocalPlayer.end();
}

}  // namespace Vevidu::Common
