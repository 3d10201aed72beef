#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Json.h"
#include "common/time/DateTime.h"
#include "common/view/PlayerProfile.h"
#include "engine/math/Color.h"
#include "game/player/player_history.pb.h"

namespace Vevidu::Services::Social {

class TeamMemberState;
class LeagueReward;

// One device push token registered for a player.
struct PushNotificationToken {
  // The device id.
  std::string IDFA;
  std::string Token;
  // The running platform's name, "Android" for instance.
  std::string Platform;

  // None, with an error line, when any of the three texts is missing.
  static std::optional<PushNotificationToken> Parse(const Common::JsonValue& object);
};

// A Facebook user as the social service gives it.
struct FacebookUser {
  std::int64_t FacebookId = 0;
  std::string FirstName;
  std::string LastName;
  std::string Email;
  std::string Birthday;
  std::string TokenForBusiness;
  std::string ProfilePicUrl;

  static FacebookUser Parse(const Common::JsonValue& object);
};

// The social networks a profile is connected to.
struct SocialNetworkSettings {
  // None when the profile is not connected to Facebook.
  std::optional<FacebookUser> Facebook;

  static SocialNetworkSettings Parse(const Common::JsonValue& object);
};

// The social service's public record of one player, made from any reply that
// carries a player by the one parser `Parse`, which never fails on content: a
// missing or ill-typed key gives its field's default. After parsing only the
// meta decoding, the team fields and (for the current player) the
// social-network settings change; a refresh makes a new record. The client
// meta is decoded lazily, once, into `XpLevel` and `MatchStatistics`.
class PlayerProfile : public Common::PlayerProfile {
 public:
  std::int32_t XpLevel = 0;
  // The full statistics from the client meta; none until decoded. The
  // player cards' part of it is also kept in the base's `PlayerStatistics`.
  std::optional<game::PlayerStatistics> MatchStatistics;
  std::int64_t AppId = 0;
  std::string ClientTrustedRawMeta;
  // The server's meta, carried verbatim.
  std::string SecureRawMeta;
  std::string FriendCode;
  std::int32_t Level = 0;
  // "BOT" marks a bot.
  std::string Country;
  std::string Language;
  std::string Platform;
  std::string AppVersion;
  bool HasCustomScreenName = false;
  // Unix seconds; -1 when the reply had none.
  std::int64_t LastSeenTime = 0;
  // Carried; no reply fills them.
  bool CanChangeScreenName = false;
  std::int64_t LastScreennameTime = 0;
  std::int32_t LeagueSeason = 0;
  std::int32_t LeaguePoints = 0;
  // Finished seasons as the league service reports them; each reward names
  // this profile as the owner of its final board.
  std::vector<std::shared_ptr<LeagueReward>> LeagueRewards;
  std::string PrivateName;
  // A picture the player may choose as avatar.
  std::string CustomAvatarUrl;
  std::int32_t ProgressionScore = 0;
  double Relevancy = 0;
  Common::DateTime LoadedOn;
  bool IsDeleted = false;
  std::vector<PushNotificationToken> PushNotificationTokens;
  // Inviters whose invitation brought this install and can still be claimed.
  std::vector<std::int64_t> ClaimableInstallAttributions;
  bool HasAttributedInstall = false;
  std::vector<std::int64_t> FollowingPlayerIds;
  std::vector<std::int64_t> FollowerPlayerIds;
  std::optional<SocialNetworkSettings> SNSettings;
  // The player's help-request history ("TeamMemberState"); none without the key.
  std::shared_ptr<TeamMemberState> TeamState;

  // Null only for a value that is not an object.
  static std::shared_ptr<PlayerProfile> Parse(const Common::JsonValue& object);
  // The current player while the social service is off.
  static std::shared_ptr<PlayerProfile> CreateOfflinePlayer();

  // Decodes the client meta once; a non-empty `forcedMeta` is always decoded
  // and replaces the earlier decoding (the raw meta itself is kept).
  void ParseIfNecessary(std::string_view forcedMeta = {});

  // The name as screens show it; a null profile is the unknown player.
  // With a colour the suffix is wrapped in rich-text colour markup.
  static std::string GetDisplayName(const PlayerProfile* profile, bool withSuffix,
                                    std::optional<Engine::Color> colour = std::nullopt);

  // "Last seen ..." on the game clock.
  std::string LastSeenLocalized() const;
  // This is the player of the loaded player record.
  bool IsMe() const;
  bool IsValid() const;
  // The base's rule over the loaded player record's id and reported pictures.
  bool CanUseUploadedProfilePicture() const;

 private:
  // The decoded client meta; none until first decoded.
  std::optional<Common::JsonValue> parsedMeta_;
};

}  // namespace Vevidu::Services::Social
