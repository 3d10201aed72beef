#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace Vevidu::Tools::LocalServices {

// One player's record of the social service, as its tables keep it.
struct SocialProfile {
  struct DeviceToken {
    std::string Platform;
    std::string DeviceId;
    std::string Token;
  };

  std::int64_t PlayerId = 0;
  std::int64_t AppId = 0;
  std::string ScreenName;
  std::string AvatarUrl;
  bool HasCustomScreenName = false;
  std::int64_t ScreenNameChanged = 0;  // Unix seconds of the last chosen name
  std::string PrivateName;
  std::string CustomAvatarUrl;
  std::string ClientMeta;
  std::int64_t Level = 0;
  std::int64_t ProgressionScore = 0;
  std::string Country;
  std::string Language;
  std::string Platform;
  std::string AppVersion;
  std::int64_t LastSeen = 0;
  std::int64_t PictureTimestamp = 0;
  bool HasAttributedInstall = false;
  // Read with the record, never written through `Save`.
  std::vector<std::int64_t> Following;
  std::vector<std::int64_t> Followers;
  std::vector<std::int64_t> ClaimableInstallAttributions;
  std::vector<DeviceToken> DeviceTokens;
};

// The social service's tables, worked on inside one transaction of the
// host's store: profiles (unique screen names in any case), follows, device
// tokens, install attributions, reports and the recorded notifications.
class SocialProfiles {
 public:
  struct Notification {
    std::int64_t PlayerId = 0;
    // "Register", "ClearBadge", "TestNotif" or "Follow".
    std::string Kind;
    // The notification's own fields as a JSON object's text.
    std::string Detail;
  };

  static const std::vector<std::string>& Migrations();

  explicit SocialProfiles(sqlite3* db) : db_(db) {}

  std::optional<SocialProfile> Find(std::int64_t playerId) const;
  // Writes the record's own fields, making the row when it is new.
  void Save(const SocialProfile& profile);
  bool IsNameTaken(const std::string& screenName) const;
  // The players whose screen name holds `term` in any case, by id.
  std::vector<std::int64_t> NamesHolding(const std::string& term) const;
  // Players who follow each other.
  std::vector<std::int64_t> Friends(std::int64_t playerId) const;

  void SetFollowing(std::int64_t follower, std::int64_t followed, bool following);
  void AddDeviceToken(std::int64_t playerId, const SocialProfile::DeviceToken& token);
  void OfferInstallAttribution(std::int64_t playerId, std::int64_t inviter);
  // False when the inviter has no open offer for the player.
  bool ClaimInstallAttribution(std::int64_t playerId, std::int64_t inviter);
  void Report(std::int64_t reporter, std::int64_t reported, const std::string& kind, std::int64_t when);
  std::int64_t Reports(std::int64_t reported, const std::string& kind) const;
  void Notify(const Notification& notification);
  std::vector<Notification> Notifications() const;

 private:
  std::vector<std::int64_t> Ids(const char* sql, std::int64_t key) const;

  sqlite3* db_;
};

}  // namespace Vevidu::Tools::LocalServices
