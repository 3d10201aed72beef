/*
 * Holds the current player's profile and a cache of looked-up profiles, and fills them from the
 * replies of the social service. Init or InitDisabled has to come first: until then there is no
 * social manager, and lookups, searches, meta updates and picture URLs return empty or false
 * without sending anything. Lookups and searches post a command through the social manager and
 * store what they accept through Add. UpdateMyProfile is the way to replace the current profile
 * later, and it tells the subscribers. Picture URLs come from the storage manager, which is
 * reached through the social manager.
 */
#include "services/social/ProfileManager.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/view/IProfileImageCache.h"
#include "engine/core/Logger.h"
#include "game/player/player.pb.h"
#include "player/ports/IPlayerPreferencesManager.h"
#include "services/social/FindPlayersCommand.h"
#include "services/social/InitSocialCommand.h"
#include "services/social/ResolveProfilesCommand.h"
#include "services/social/SocialManager.h"
#include "services/social/UpdateClientMetaDataCommand.h"
#include "services/storage/DesiredUrl.h"
#include "services/storage/StorageManager.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.ProfileManager"); }

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // a plain char can hold for non-ASCII bytes.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

Storage::DesiredUrl PictureUrlRequest(Common::SignedUrlAction action, std::int64_t owner) {
  Storage::DesiredUrl url;
  url.Action = action;
  url.BlobName = ProfileManager::ProfilePictureBlobName;
  url.BlobId = ProfileManager::ProfilePictureBlobId;
  url.PlayerId = owner;
  // Zero means the caller's own picture, so no owner is named in the request.
  if (owner != 0) url.AddMeta(ProfileManager::PictureOwnerMetaKey, owner);
  return url;
}

// One signed URL of the player's picture; none when storage refuses or goes meanwhile.
Engine::Task<std::optional<Common::StorageUrl>> SignedPictureUrl(Storage::StorageManager& storage,
                                                                 Common::SignedUrlAction action, std::int64_t owner) {
  // The list is a local of the coroutine, so it stays alive while the request is awaited.
  std::vector<Storage::DesiredUrl> urls = {PictureUrlRequest(action, owner)};
  Storage::GetSignedUrlResult result = co_await storage.GetSignedUrls(urls);
  if (!result.Successful || result.StorageUrls.empty()) co_return std::nullopt;
  // One URL was asked for, so the first entry is the answer. The check for an empty map above has
  // to come first, since begin() could not be dereferenced otherwise.
  co_return result.StorageUrls.begin()->second;
}

}  // namespace

// Me() dereferences this pointer without a check, so it must not become null. That is why it
// starts as an empty profile, Start falls back to the offline player and UpdateMyProfile ignores
// null.
ProfileManager::ProfileManager() : currentPlayer_(std::make_shared<PlayerProfile>()) {}

ProfileManager::~ProfileManager() = default;

void ProfileManager::Init(SocialManager& socialManager, const InitSocialResult& result) {
  Start(socialManager, result, true);
  const Common::JsonValue& raw = result.RawResponse;
  // A response that is no object yields end() at once, so the next line handles it like a missing
  // key.
  const auto options = raw.is_object() ? raw.find("AvatarOptions") : raw.end();
  if (options == raw.end() || !options->is_array()) return;
  // Names, whichever way the service spells them: every reader builds an icon path or an avatar value from one.
  for (const Common::JsonValue& option : *options) {
    // An entry that is not text is skipped alone; the rest of the list still counts.
    if (!option.is_string()) continue;
    std::string name = Common::PlayerProfile::CannedAvatarName(option.get<std::string>());
    if (!name.empty()) availableProfileImages_.push_back(std::move(name));
  }
}

void ProfileManager::InitDisabled(SocialManager& socialManager, const InitSocialResult& result) {
  Start(socialManager, result, false);
}

void ProfileManager::Start(SocialManager& socialManager, const InitSocialResult& result, bool enabled) {
  socialManager_ = &socialManager;
  // UpdatePlayerMeta reads this flag; lookups, searches and picture URLs depend on the social
  // manager instead.
  isEnabled_ = enabled;
  // Starting again drops the profiles and signed URLs collected so far. The new current profile is
  // set without raising OnMyProfileUpdated.
  cachedProfiles_.clear();
  cachedProfilePictureGetUrls_.clear();
  currentPlayer_ = result.Me ? result.Me : PlayerProfile::CreateOfflinePlayer();
}

std::vector<std::int64_t> ProfileManager::ReportedProfilePictures() const {
  const game::Player* record = Game::GameState::PlayerRecord();
  if (record == nullptr) return {};
  return {record->profile_pictures_reported().begin(), record->profile_pictures_reported().end()};
}

std::optional<Common::PlayerProfile> ProfileManager::GetCachedProfile(std::int64_t playerId) const {
  const auto profile = GetCachedRecord(playerId);
  if (!profile) return std::nullopt;
  // A profile cached from a list reply may not have decoded its statistics yet.
  profile->ParseIfNecessary();
  // The caller gets a copy and cannot change the cached record through it. The decoding above,
  // however, acts on the shared record, so later readers find it done.
  return Common::PlayerProfile(*profile);
}

std::shared_ptr<PlayerProfile> ProfileManager::GetCachedRecord(std::int64_t playerId) const {
  const auto found = cachedProfiles_.find(playerId);
  return found == cachedProfiles_.end() ? nullptr : found->second;
}

void ProfileManager::Add(std::shared_ptr<PlayerProfile> profile) {
  if (!profile) return;
  const std::int64_t id = profile->PlayerId;
  cachedProfiles_[id] = std::move(profile);
}

void ProfileManager::UpdateMyProfile(std::shared_ptr<PlayerProfile> profile) {
  if (!profile) return;
  currentPlayer_ = std::move(profile);
  // Raised after the swap, so a handler that calls Me() already sees the new profile.
  OnMyProfileUpdated.Raise(*currentPlayer_);
}

void ProfileManager::UpdatePlayerProfilesFromTeam(const TeamRoster* team) {
  if (team == nullptr) return;
  // Edits the shared records in place, so whoever holds one sees the change too. Listed players
  // that are not cached are passed over, and profiles of another team stay as they are.
  for (auto& [id, profile] : cachedProfiles_) {
    if (std::find(team->PlayerIds.begin(), team->PlayerIds.end(), id) != team->PlayerIds.end()) {
      profile->GuildId = team->TeamId;
      profile->GuildEmblem = team->Emblem;
    } else if (profile->GuildId == team->TeamId) {
      // Not on the roster but still marked with this team, so the player has left it.
      profile->GuildId = 0;
      profile->GuildEmblem.clear();
    }
  }
}

Engine::Task<std::map<std::int64_t, std::shared_ptr<PlayerProfile>>> ProfileManager::ResolvePlayerProfiles(
    std::vector<std::int64_t> playerIds) {
  std::map<std::int64_t, std::shared_ptr<PlayerProfile>> found;
  ResolveProfilesCommand command;
  // Splits the ids into known and unknown. With an empty cache, {5, 5, 7} becomes a request for 5
  // and 7; if 5 is cached, only 7 is asked for.
  for (const std::int64_t id : playerIds) {
    if (auto cached = GetCachedRecord(id)) {
      found[id] = std::move(cached);
    } else if (std::find(command.PlayerIds.begin(), command.PlayerIds.end(), id) == command.PlayerIds.end()) {
      command.PlayerIds.push_back(id);
    }
  }
  if (command.PlayerIds.empty() || socialManager_ == nullptr) co_return found;
  // Taken before the wait and kept in the coroutine's own frame. Afterwards the manager may be
  // destroyed, and then even reading lifetime_ would be invalid.
  const std::weak_ptr<const int> alive = lifetime_;
  const SocialCommandResult result = co_await socialManager_->PostCommand(command);
  // A reply that outlived the manager (a restart while a lookup waited) reaches none of it.
  if (alive.expired()) throw std::runtime_error("The profile manager went away before its reply came");
  const auto response = result.ResponseAs<ResolvePlayerProfilesResponse>();
  if (!result.Successful || !response) co_return found;
  for (auto& [id, profile] : response->Profiles) {
    if (!profile) continue;
    // Decoded before anyone gets the record, so callers can read the statistics straight away.
    profile->ParseIfNecessary();
    found[id] = profile;
    Add(profile);
  }
  co_return found;
}

Engine::Task<std::map<std::int64_t, Common::PlayerProfile>> ProfileManager::LoadPlayerProfiles(
    std::vector<std::int64_t> playerIds) {
  const auto records = co_await ResolvePlayerProfiles(std::move(playerIds));
  std::map<std::int64_t, Common::PlayerProfile> views;
  // ResolvePlayerProfiles leaves null entries out, so each record can be dereferenced here.
  for (const auto& [id, profile] : records) views.emplace(id, Common::PlayerProfile(*profile));
  co_return views;
}

std::string ProfileManager::PlayerLocale() {
  const Game::IPlayerPreferencesManager* preferences = Game::ServiceLocator::Preferences();
  const std::string locale = preferences != nullptr ? preferences->Locale() : std::string();
  return locale.empty() ? "en-US" : locale;
}

// An empty language counts as English. Otherwise the two must be equal apart from case, or both be
// English: "en-GB" fits "en-US" and "DE-de" fits "de-DE", but "en-US" does not fit "de-DE".
bool ProfileManager::LanguageFits(const std::string& profileLanguage, const std::string& locale) {
  const bool englishLocale = locale.starts_with("en");
  if (profileLanguage.empty()) return englishLocale;
  const std::string language = Lower(profileLanguage);
  return language == Lower(locale) || (language.starts_with("en") && englishLocale);
}

Engine::Task<std::vector<std::shared_ptr<PlayerProfile>>> ProfileManager::SearchForPlayers(std::string searchTerm,
                                                                                           std::int32_t count,
                                                                                           std::int32_t offset) {
  std::vector<std::shared_ptr<PlayerProfile>> kept;
  if (socialManager_ == nullptr) co_return kept;
  FindPlayersCommand command;
  command.SearchTerm = std::move(searchTerm);
  command.Count = count;
  command.Offset = offset;
  const SocialCommandResult result = co_await socialManager_->PostCommand(command);
  const auto response = result.ResponseAs<BaseSearchCommandResponse>();
  if (!result.Successful || !response) {
    Log().Error("Search failed - " + std::to_string(result.ErrorCode));
    co_return kept;
  }
  // Read once after the reply, so the whole result is judged by the same locale.
  const std::string locale = PlayerLocale();
  for (auto& [id, profile] : response->Profiles) {
    // Filtering happens after the service applied count and offset. A result shorter than count
    // therefore does not mean that the last page is reached. Profiles dropped here are not cached
    // either.
    if (!profile || profile->IsMe() || profile->IsDeleted || !LanguageFits(profile->Language, locale)) continue;
    kept.push_back(profile);
    Add(profile);
  }
  co_return kept;
}

Engine::Task<bool> ProfileManager::UpdatePlayerMeta(std::string clientMeta, std::int32_t level,
                                                    std::int32_t progressionScore) {
  if (!isEnabled_ || socialManager_ == nullptr) co_return false;
  UpdateClientMetaDataCommand command;
  command.ClientMeta = std::move(clientMeta);
  command.Level = level;
  command.ProgressionScore = progressionScore;
  const SocialCommandResult result = co_await socialManager_->PostCommand(command);
  co_return result.Successful;
}

Engine::Task<std::optional<std::string>> ProfileManager::GetCustomProfilePictureUrl(std::int64_t playerId) {
  if (const auto known = cachedProfilePictureGetUrls_.find(playerId); known != cachedProfilePictureGetUrls_.end()) {
    co_return known->second;
  }
  Storage::StorageManager* storage = socialManager_ != nullptr ? socialManager_->Storage() : nullptr;
  if (storage == nullptr) co_return std::nullopt;
  const auto url = co_await SignedPictureUrl(*storage, Common::SignedUrlAction::Get, playerId);
  // A failure is not remembered, so the next call asks again; only a URL that was really received
  // is stored.
  if (!url) co_return std::nullopt;
  cachedProfilePictureGetUrls_[playerId] = url->FullUrl;
  co_return url->FullUrl;
}

Engine::Task<std::optional<Common::StorageUrl>> ProfileManager::GetCustomProfilePicturePostUrl() {
  Storage::StorageManager* storage = socialManager_ != nullptr ? socialManager_->Storage() : nullptr;
  if (storage == nullptr) co_return std::nullopt;
  // Owner 0 requests the caller's own blob. This URL is not cached, so each call asks storage for
  // a new one.
  co_return co_await SignedPictureUrl(*storage, Common::SignedUrlAction::Post, 0);
}

Engine::Task<std::shared_ptr<Engine::Texture>> ProfileManager::LoadProfileImage(const PlayerProfile& profile) {
  // No coroutine itself: the address is copied into the other overload's parameter before this
  // returns, so the profile need not outlive the task.
  return LoadProfileImage(profile.AvatarUrl);
}

Engine::Task<std::shared_ptr<Engine::Texture>> ProfileManager::LoadProfileImage(std::string url) {
  Common::IProfileImageCache* cache = Game::ServiceLocator::ProfileImages();
  if (cache == nullptr) co_return nullptr;
  co_return co_await cache->LoadProfileImage(std::move(url), std::nullopt, std::nullopt);
}

}  // namespace Vevidu::Services::Social
