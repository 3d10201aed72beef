#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Task.h"
#include "services/social/BaseSocialCommand.h"
#include "services/social/ProfileActionResults.h"

namespace Engine {
class Texture;
}

namespace Vevidu::Common {
class HttpRequestManager;
}

namespace Vevidu::Services::Storage {
class StorageManager;
}

namespace Vevidu::Services::Social {

// What every social command carries, fixed once per run: a token that
// changes later reaches the service only after a restart.
struct SocialSession {
  // The social endpoint itself (see `SocialManager::SocialUrl`).
  std::string ServiceUrl;
  std::int64_t AppId = 0;
  std::string GameSessionToken;
  std::string UserSessionToken;
  std::string AppVersion;
  std::string DeviceId;
  // Two upper-case letters, "EN" when unknown.
  std::string Language;
  // The "Session-Id" salt from the build settings; never logged.
  std::string IntegritySalt;
};

class BotManager;
class FriendManager;
class ProfileManager;

// The client of the social service: every social action goes through
// `PostCommand`, which stamps the session on the command, tags its body with
// the "Session-Id" integrity header and reads the reply. Remote failures never
// throw: they come back as a result that is not successful, with 1001 for a
// failed exchange and 1003 for a reply the command cannot read. It owns the
// social sub-managers; each is absent until the initialisation makes it.
class SocialManager {
 public:
  static constexpr std::string_view ActionQueryStringArg = "Action";
  static constexpr std::string_view SocialPath = "/Social";
  static constexpr std::string_view CompressedSocialPath = "/SocialCompressed";

  // `storage` signs the profile pictures' URLs; without it there are none.
  explicit SocialManager(const Common::HttpRequestManager& requests, Storage::StorageManager* storage = nullptr);
  SocialManager(const SocialManager&) = delete;
  SocialManager& operator=(const SocialManager&) = delete;
  ~SocialManager();

  // The endpoint on the services host: this build always asks for the
  // compressed replies. The request body is plain JSON on both paths.
  static std::string SocialUrl(std::string_view servicesBaseUrl);

  // Called once by the initialisation before the first command.
  void SetSession(SocialSession session);
  const std::string& Language() const { return session_.Language; }

  // `command` must outlive the task. A fault while building the request
  // (the command's body, the worker) faults the task.
  Engine::Task<SocialCommandResult> PostCommand(BaseSocialCommand& command);

  Storage::StorageManager* Storage() const { return storage_; }
  ProfileManager* Profiles() const { return profiles_.get(); }
  FriendManager* Friends() const { return friends_.get(); }
  BotManager* Bots() const { return bots_.get(); }
  // Each makes a new sub-manager and keeps it in its slot before the caller
  // initialises it, as the sub-managers reach each other through this one.
  ProfileManager& CreateProfiles();
  FriendManager& CreateFriends();
  BotManager& CreateBots();

  // The profile actions. Each answers the player's new profile on success and
  // makes it current; a failure leaves the current profile unchanged. The
  // screen-name refusals come back as 9001 to 9005.
  Engine::Task<UpdateScreenNameResult> UpdateScreenName(std::string newScreenName, std::string profileIcon);
  Engine::Task<UpdateScreenNameResult> UpdatePrivateProfile(std::string fullName, std::string profileIconUrl);
  Engine::Task<UpdateFollowingResult> UpdateFollowingStatus(bool following, std::int64_t playerId,
                                                            bool sendPushNotification);
  // Uploads the picture through its signed URL, then tells the service its
  // version. False, without a message, when any of the three steps fails.
  Engine::Task<bool> UploadCustomProfilePicture(const Engine::Texture& picture);
  // Counts the profile change; an icon that is no built-in avatar counts as "custom".
  void LogUpdateScreenName(const std::string& newScreenName, const std::string& profileIcon) const;

 private:
  std::string HashBody(std::string_view body) const;
  Engine::Task<ProfileActionResult> PostProfileAction(BaseSocialCommand& command);

  const Common::HttpRequestManager& requests_;
  Storage::StorageManager* storage_ = nullptr;
  SocialSession session_;
  std::unique_ptr<ProfileManager> profiles_;
  std::unique_ptr<FriendManager> friends_;
  std::unique_ptr<BotManager> bots_;
};

}  // namespace Vevidu::Services::Social
