#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/net/StorageUrl.h"
#include "common/view/IProfileManager.h"
#include "engine/core/FlowScope.h"
#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "services/social/PlayerProfile.h"

namespace Engine {
class Texture;
}

namespace Vevidu::Services::Social {

class SocialManager;
struct InitSocialResult;

// The registry of the profiles this run has seen, and the current player's own
// (`Me`, never in the cache). Entries never expire: a newer record of the same
// player replaces the older one, whose holders keep it unchanged. Unknown ids
// cost one request however many there are; a picture's signed download URL
// is asked for once per player. Remote failures never throw.
class ProfileManager : public Common::IProfileManager {
 public:
  // A team as far as the profiles show membership.
  struct TeamRoster {
    std::int64_t TeamId = 0;
    std::string Emblem;
    std::vector<std::int64_t> PlayerIds;
  };

  static constexpr const char* ProfilePictureBlobName = "ProfilePicture";
  static constexpr const char* ProfilePictureBlobId = "profile_picture";
  // The request entry's "MetaData" key naming the picture's owner, so the
  // storage service signs that player's blob rather than the caller's.
  static constexpr const char* PictureOwnerMetaKey = "PlayerId";

  ProfileManager();
  ProfileManager(const ProfileManager&) = delete;
  ProfileManager& operator=(const ProfileManager&) = delete;
  ~ProfileManager() override;

  // Takes `Me` and the avatar options of the initial reply.
  void Init(SocialManager& socialManager, const InitSocialResult& result);
  // The service is off: `Me` is the offline player and the meta update sends nothing.
  void InitDisabled(SocialManager& socialManager, const InitSocialResult& result);

  const PlayerProfile& Me() const override { return *currentPlayer_; }
  const std::shared_ptr<PlayerProfile>& MeRecord() const { return currentPlayer_; }
  std::vector<std::string> AvailableProfileImages() const override { return availableProfileImages_; }
  std::vector<std::int64_t> ReportedProfilePictures() const override;
  std::optional<Common::PlayerProfile> GetCachedProfile(std::int64_t playerId) const override;
  std::shared_ptr<PlayerProfile> GetCachedRecord(std::int64_t playerId) const;
  bool HasPlayerProfileCached(std::int64_t playerId) const { return cachedProfiles_.contains(playerId); }
  Engine::Signal<const Common::PlayerProfile&>* MyProfileUpdated() override { return &OnMyProfileUpdated; }

  void Add(std::shared_ptr<PlayerProfile> profile);
  // Replaces `Me` and raises `OnMyProfileUpdated`.
  void UpdateMyProfile(std::shared_ptr<PlayerProfile> profile);
  // Cached members get the team; cached profiles of that team that left it lose it.
  void UpdatePlayerProfilesFromTeam(const TeamRoster* team);

  // Cached profiles at once; every other id in one request (each id once).
  // On failure only the cached ones.
  Engine::Task<std::map<std::int64_t, std::shared_ptr<PlayerProfile>>> ResolvePlayerProfiles(
      std::vector<std::int64_t> playerIds);
  Engine::Task<std::map<std::int64_t, Common::PlayerProfile>> LoadPlayerProfiles(
      std::vector<std::int64_t> playerIds) override;
  // Other players only: never `Me` or a deleted player, and only those whose
  // language fits the player's locale. Empty on failure.
  Engine::Task<std::vector<std::shared_ptr<PlayerProfile>>> SearchForPlayers(std::string searchTerm, std::int32_t count,
                                                                             std::int32_t offset);
  // Whether the service took the meta; `Me` is left as it is.
  Engine::Task<bool> UpdatePlayerMeta(std::string clientMeta, std::int32_t level, std::int32_t progressionScore);
  Engine::Task<std::optional<std::string>> GetCustomProfilePictureUrl(std::int64_t playerId) override;
  Engine::Task<std::optional<Common::StorageUrl>> GetCustomProfilePicturePostUrl();
  // Null when no picture cache is installed or the load fails.
  Engine::Task<std::shared_ptr<Engine::Texture>> LoadProfileImage(const PlayerProfile& profile);
  Engine::Task<std::shared_ptr<Engine::Texture>> LoadProfileImage(std::string url);

  // The player's locale preference, "en-US" when there is none.
  static std::string PlayerLocale();
  // The search rule: a profile's language fits the player's locale.
  static bool LanguageFits(const std::string& profileLanguage, const std::string& locale);

  Engine::Signal<const Common::PlayerProfile&> OnMyProfileUpdated;

 private:
  // Expires with the manager, so that a lookup still on its way learns it.
  std::shared_ptr<const int> lifetime_ = std::make_shared<const int>(0);
  void Start(SocialManager& socialManager, const InitSocialResult& result, bool enabled);

  std::shared_ptr<PlayerProfile> currentPlayer_;
  SocialManager* socialManager_ = nullptr;
  std::unordered_map<std::int64_t, std::shared_ptr<PlayerProfile>> cachedProfiles_;
  std::unordered_map<std::int64_t, std::string> cachedProfilePictureGetUrls_;
  std::vector<std::string> availableProfileImages_;
  bool isEnabled_ = false;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Services::Social
