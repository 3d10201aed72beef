/*
 * Turns the social service's JSON for a player into a profile and answers questions about its
 * name, identity and picture. Parsing runs in two stages: Parse reads the reply's own keys at
 * once, while the client meta stays raw text until ParseIfNecessary decodes it. Until then XpLevel
 * and the match statistics hold their initial values, so code that needs them must call
 * ParseIfNecessary first. The identity and picture checks compare the profile with the player
 * record loaded in the game-state hub, so their answers can change without the profile changing.
 */
#include "services/social/PlayerProfile.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "common/DictionaryExtensions.h"
#include "common/hub/GameState.h"
#include "common/text/Loc.h"
#include "common/text/StringUtils.h"
#include "engine/core/Logger.h"
#include "game/player/player.pb.h"
#include "game/templates/content_localization.pb.h"
#include "schema/game/player/PlayerStatistics.h"
#include "services/social/leagues/LeagueReward.h"
#include "services/social/teams/TeamMemberRequestState.h"

namespace Vevidu::Services::Social {

namespace {

using Common::DictionaryExtensions;
using Common::JsonValue;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.PlayerProfile"); }
Engine::Logger& TokenLog() { return Engine::Logger::Get("Vevidu.Services.Social.PushNotificationToken"); }

// Integer elements in reply order, each id once.
std::vector<std::int64_t> UniqueIds(const JsonValue& object, std::string_view key) {
  std::vector<std::int64_t> ids;
  const JsonValue* list = DictionaryExtensions::SafeGetList(object, key);
  if (list == nullptr) return ids;
  for (const JsonValue& element : *list) {
    if (!element.is_number_integer()) continue;
    // JSON keeps non-negative and negative integers as different kinds, so each is read as its own
    // type before becoming a signed id.
    const auto id = element.is_number_unsigned() ? static_cast<std::int64_t>(element.get<std::uint64_t>())
                                                 : element.get<std::int64_t>();
    // A linear search rather than a set, because the order of the reply must survive: [12, 11, 12]
    // gives 12, 11.
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }
  return ids;
}

// Reads the keys that need no list handling. The -1 fallbacks differ from the 0 a freshly built
// profile holds; for PlayerId and AppId they are what makes IsValid reject a reply without ids.
void ReadScalars(const JsonValue& object, PlayerProfile& profile) {
  using D = DictionaryExtensions;
  profile.PlayerId = D::SafeGetLong(object, "PlayerId", -1);
  profile.AppId = D::SafeGetLong(object, "AppId", -1);
  profile.ScreenName = D::SafeGetString(object, "ScreenName");
  profile.AvatarUrl = D::SafeGetString(object, "AvatarUrl");
  profile.ClientTrustedRawMeta = D::SafeGetString(object, "ClientTrustedMeta");
  profile.SecureRawMeta = D::SafeGetString(object, "SecureMeta");
  profile.FriendCode = D::SafeGetString(object, "FriendCode");
  profile.Level = D::SafeGetInt(object, "Level", -1);
  profile.Country = D::SafeGetString(object, "Country");
  profile.Relevancy = D::SafeGetFloat(object, "Relevancy", 0.0F);
  profile.Platform = D::SafeGetString(object, "Platform");
  profile.Language = D::SafeGetString(object, "Language");
  profile.AppVersion = D::SafeGetString(object, "AppVersion");
  profile.HasCustomScreenName = D::SafeGetBool(object, "HasCustomScreenName");
  profile.LastSeenTime = D::SafeGetLong(object, "LastSeenTimestamp", -1);
  profile.PrivateName = D::SafeGetString(object, "PrivateName");
  profile.CustomAvatarUrl = D::SafeGetString(object, "CustomAvatarUrl");
  profile.GuildId = D::SafeGetLong(object, "GuildId", 0);
  profile.GuildEmblem = D::SafeGetString(object, "GuildEmblem");
  if (const JsonValue* state = D::SafeGetDict(object, "TeamMemberState")) {
    profile.TeamState = std::make_shared<TeamMemberState>();
    profile.TeamState->BaseParse(*state);
  }
  profile.IsDeleted = D::SafeGetBool(object, "IsDeleted");
  profile.ProgressionScore = D::SafeGetInt(object, "ProgressionScore", 0);
  profile.CurrentLeague = D::SafeGetString(object, "CurrentLeague");
  profile.LeaguePoints = D::SafeGetInt(object, "LeaguePoints", 0);
  profile.LeagueSeason = D::SafeGetInt(object, "LeagueSeason", 0);
  profile.ProfilePictureTimestamp = D::SafeGetLong(object, "ProfilePictureTimestamp", 0);
  profile.HasAttributedInstall = D::SafeGetBool(object, "HasAttributedInstall");
  // Depends on Country having been read above. The comparison is exact, so "bot" does not count,
  // and the flag later keeps ParseIfNecessary from filling in the statistics.
  profile.IsBot = profile.Country == "BOT";
  profile.LoadedOn = Common::DateTime::UtcNow();
}

std::string HexByte(float channel) {
  // Clamping first keeps the result within 0 to 255 and so at two digits. A channel of 0.5 gives
  // 127.5, which rounds to 128 and prints as "80".
  const long value = std::lround(std::clamp(channel, 0.0F, 1.0F) * 255.0F);
  return fmt::format("{:02X}", value);
}

}  // namespace

std::optional<PushNotificationToken> PushNotificationToken::Parse(const JsonValue& object) {
  PushNotificationToken token;
  token.Platform = DictionaryExtensions::SafeGetString(object, "Platform");
  token.IDFA = DictionaryExtensions::SafeGetString(object, "IDFA");
  token.Token = DictionaryExtensions::SafeGetString(object, "Token");
  // The checks stop at the first gap, so a token lacking several texts logs one line only, with
  // the platform tested first.
  if (token.Platform.empty()) {
    TokenLog().Error("Token was missing platform");
    return std::nullopt;
  }
  if (token.IDFA.empty()) {
    TokenLog().Error("Token was missing device ID");
    return std::nullopt;
  }
  if (token.Token.empty()) {
    TokenLog().Error("Token was missing token literal");
    return std::nullopt;
  }
  return token;
}

// Always yields a user: missing keys leave an id of 0 and empty texts, so callers must test the
// fields they need.
FacebookUser FacebookUser::Parse(const JsonValue& object) {
  using D = DictionaryExtensions;
  FacebookUser user;
  user.FacebookId = D::SafeGetLong(object, "FacebookId", 0);
  user.FirstName = D::SafeGetString(object, "FirstName");
  user.LastName = D::SafeGetString(object, "LastName");
  user.Email = D::SafeGetString(object, "Email");
  user.Birthday = D::SafeGetString(object, "Birthday");
  user.ProfilePicUrl = D::SafeGetString(object, "ProfilePicUrl");
  user.TokenForBusiness = D::SafeGetString(object, "TokenForBusiness");
  return user;
}

SocialNetworkSettings SocialNetworkSettings::Parse(const JsonValue& object) {
  SocialNetworkSettings settings;
  // A "FacebookSettings" value that is not an object leaves Facebook empty, which reads as not
  // connected.
  if (const JsonValue* facebook = DictionaryExtensions::SafeGetDict(object, "FacebookSettings")) {
    settings.Facebook = FacebookUser::Parse(*facebook);
  }
  return settings;
}

namespace {

// A reward that is no object, or whose reward tier fails, is left out.
std::vector<std::shared_ptr<LeagueReward>> LeagueRewardsOf(const JsonValue& object, std::int64_t playerId) {
  std::vector<std::shared_ptr<LeagueReward>> rewards;
  const JsonValue* list = DictionaryExtensions::SafeGetList(object, "LeagueRewards");
  if (list == nullptr) return rewards;
  for (const JsonValue& element : *list) {
    if (!element.is_object()) {
      Log().Error("Attempted to parse league rewards, but what was provided wasn't an object");
      continue;
    }
    auto reward = std::make_shared<LeagueReward>();
    // The owner's id is handed to the reward, so the profile's PlayerId must have been read before
    // this runs.
    if (!reward->Parse(playerId, element)) {
      Log().Error("Failed to parse a league reward");
      continue;
    }
    rewards.push_back(std::move(reward));
  }
  return rewards;
}

}  // namespace

std::shared_ptr<PlayerProfile> PlayerProfile::Parse(const JsonValue& object) {
  if (!object.is_object()) return nullptr;
  auto profile = std::make_shared<PlayerProfile>();
  // Must come first: the league rewards below take PlayerId from the profile, and the
  // deleted-account step replaces names set here.
  ReadScalars(object, *profile);
  if (const JsonValue* tokens = DictionaryExtensions::SafeGetList(object, "DeviceTokens")) {
    for (const JsonValue& element : *tokens) {
      // Stray elements are skipped without a log line; an object with a missing text is logged by
      // the token's own parser.
      if (!element.is_object()) continue;
      if (auto token = PushNotificationToken::Parse(element)) profile->PushNotificationTokens.push_back(*token);
    }
  }
  profile->ClaimableInstallAttributions = UniqueIds(object, "InstallAttributions");
  profile->FollowerPlayerIds = UniqueIds(object, "FollowerPlayerIds");
  profile->FollowingPlayerIds = UniqueIds(object, "FollowingPlayerIds");
  if (const JsonValue* settings = DictionaryExtensions::SafeGetDict(object, "SocialNetworkSettings")) {
    profile->SNSettings = SocialNetworkSettings::Parse(*settings);
  }
  profile->LeagueRewards = LeagueRewardsOf(object, profile->PlayerId);
  if (profile->IsDeleted) {
    // The reply's names are overwritten for good, in the language active at parse time. Both names
    // change, so neither still shows the deleted account's own.
    profile->ScreenName = Common::Loc::alize(game::LocalizationSheet::System, "deleted_user");
    profile->PrivateName = profile->ScreenName;
  }
  return profile;
}

// PlayerId and AppId keep their initial 0, which together with the two texts set here makes the
// profile pass IsValid.
std::shared_ptr<PlayerProfile> PlayerProfile::CreateOfflinePlayer() {
  auto profile = std::make_shared<PlayerProfile>();
  profile->ScreenName = "Offline Player";
  profile->AvatarUrl = "Avatar:Anon";
  return profile;
}

void PlayerProfile::ParseIfNecessary(std::string_view forcedMeta) {
  // `parsedMeta_` being set is the "already decoded" mark, even when what it holds is an empty
  // object.
  if (parsedMeta_ && forcedMeta.empty()) return;
  const std::string text(forcedMeta.empty() ? std::string_view(ClientTrustedRawMeta) : forcedMeta);
  if (text.empty()) return;
  try {
    JsonValue meta = Common::Json::Deserialize(text);
    // Valid JSON of another kind, such as a list, is stored as an empty object, so the lookups
    // below find nothing and use their defaults.
    parsedMeta_ = meta.is_object() ? std::move(meta) : JsonValue::object();
  } catch (const std::exception& error) {
    Log().Error("Caught exception parsing client meta " + text + " " + (IsBot ? "True" : "False") + " " + error.what());
    // A failed forced decoding keeps the earlier one. A failed first decoding stores an empty
    // object, so later unforced calls return at once and don't log the same error again.
    if (!parsedMeta_) parsedMeta_ = JsonValue::object();
  }
  // For a bot the meta is decoded and kept, but XpLevel and both statistics stay as they were.
  if (IsBot) return;
  XpLevel = DictionaryExtensions::SafeGetInt(*parsedMeta_, "XpLevel", 1);
  // "MatchStats" is itself JSON written as a string inside the meta, so it needs a second
  // decoding.
  const std::string stats = DictionaryExtensions::SafeGetString(*parsedMeta_, "MatchStats");
  // Leaves statistics from an earlier decoding in place; XpLevel has already been replaced by
  // then.
  if (stats.empty()) return;
  if (auto parsed = game::ParseMatchStats(stats)) {
    MatchStatistics = std::move(parsed);
    // Reads from MatchStatistics because `parsed` has just been moved from. The two must be set
    // together so the cards agree with the full statistics.
    PlayerStatistics = Statistics{.IsVip = MatchStatistics->is_vip(),
                                  .CurrentWinStreak = MatchStatistics->current_win_streak(),
                                  .EquippedTileEtid = MatchStatistics->equipped_tile_etid(),
                                  .EquippedTileLevel = MatchStatistics->equipped_tile_level()};
  }
}

// For "Ann#4711" the results are "Ann" without the suffix, the full name with it, and
// "Ann<color=#FF0000>#4711</color>" with the suffix and pure red. The colour is ignored when no
// suffix is asked for, and its alpha never reaches the markup.
std::string PlayerProfile::GetDisplayName(const PlayerProfile* profile, bool withSuffix,
                                          std::optional<Engine::Color> colour) {
  if (profile == nullptr) return Common::Loc::alize(game::LocalizationSheet::General, "unknown_player_name");
  if (!withSuffix) return profile->ScreenNameWithoutSuffix();
  if (!colour) return profile->ScreenName;
  return profile->ScreenNameWithoutSuffix() + "<color=#" + HexByte(colour->r) + HexByte(colour->g) +
         HexByte(colour->b) + ">" + profile->ScreenNameSuffix() + "</color>";
}

std::string PlayerProfile::LastSeenLocalized() const {
  return Common::Loc::alize(game::LocalizationSheet::General, "player_profile_last_seen",
                            {{"lastSeenAgo", Common::StringUtils::FormatAgo(LastSeenTime)}});
}

bool PlayerProfile::IsMe() const {
  const game::Player* record = Game::GameState::PlayerRecord();
  // While no player record is loaded, no profile counts as the current player.
  return record != nullptr && record->id() == PlayerId;
}

// An id of 0 passes; only the negative ids left by a reply without the keys are refused.
bool PlayerProfile::IsValid() const { return PlayerId >= 0 && AppId >= 0 && !ScreenName.empty() && !AvatarUrl.empty(); }

bool PlayerProfile::CanUseUploadedProfilePicture() const {
  const game::Player* record = Game::GameState::PlayerRecord();
  if (record == nullptr) return Common::PlayerProfile::CanUseUploadedProfilePicture(-1, {});
  // Copies the record's repeated field into the vector the base rule takes. The entries are player
  // ids whose pictures the local player reported.
  const std::vector<std::int64_t> reported(record->profile_pictures_reported().begin(),
                                           record->profile_pictures_reported().end());
  return Common::PlayerProfile::CanUseUploadedProfilePicture(record->id(), reported);
}

}  // namespace Vevidu::Services::Social
