#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"
#include "player/ports/ISocialManager.h"
#include "services/social/BaseSocialCommand.h"
#include "services/social/BotManager.h"
#include "services/social/InitSocialCommand.h"
#include "services/social/ProfileActionResults.h"
#include "services/social/leagues/LeagueManager.h"

namespace Engine {
class Texture;
}

namespace Vevidu::Common {
class HttpRequestManager;
class ITimeProvider;
}  // namespace Vevidu::Common

namespace Vevidu::Services::Accounts {
class UserAccountManager;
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

// Where the social service is, from the build's settings.
struct SocialEndpoint {
  // The services host shared with the other service clients.
  std::string ServicesBaseUrl;
  // The "Session-Id" salt; never logged.
  std::string IntegritySalt;
};

class ChatManager;
class EventManager;
class FriendManager;
class LeaderboardManager;
class LiveOpsManager;
class MatchManager;
class ProfileImageCache;
class ProfileManager;
class PushNotificationManager;
class SocialNetworkManager;
class TeamManager;

// The client of the social service: every social action goes through
// `PostCommand`, which stamps the session on the command, tags its body with
// the "Session-Id" integrity header and reads the reply. Remote failures never
// throw: they come back as a result that is not successful, with 1001 for a
// failed exchange and 1003 for a reply the command cannot read. It owns the
// social sub-managers; each is absent until the initialisation makes it, and
// after an unsuccessful initial command every one stays absent.
class SocialManager : public Game::ISocialManager {
 public:
  static constexpr std::string_view ActionQueryStringArg = "Action";
  static constexpr std::string_view SocialPath = "/Social";
  static constexpr std::string_view CompressedSocialPath = "/SocialCompressed";

  // `storage` signs the profile pictures' URLs; without it there are none.
  explicit SocialManager(const Common::HttpRequestManager& requests, Storage::StorageManager* storage = nullptr,
                         SocialEndpoint endpoint = {});
  SocialManager(const SocialManager&) = delete;
  SocialManager& operator=(const SocialManager&) = delete;
  ~SocialManager() override;

  // Called once. Offline it sends nothing and makes the disabled managers
  // around the offline player. Online it posts the initial command and, when
  // that succeeds, makes and starts every sub-manager in turn, each kept in
  // its slot before its own initialisation starts. A fault of a sub-manager's
  // initialisation faults the task; the managers made before it stay.
  Engine::Task<InitSocialResult> Init(std::int64_t appId, std::string gameSessionToken, std::string userSessionToken,
                                      std::string appVersion, std::string deviceId, std::string clientMeta,
                                      std::int32_t level, bool allowBotsInLeagues, std::string deviceLanguage,
                                      const Common::ITimeProvider* timeProvider, bool simulatorBuild,
                                      std::map<std::string, std::int32_t> defaultMatchmakingScores,
                                      Accounts::UserAccountManager* accountManager, bool offlineMode);
  // Every frame. Nothing to do until the social-network manager exists.
  void Update() override;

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
  bool IsOffline() const { return isOffline_; }
  const Common::ITimeProvider* TimeProvider() const { return timeProvider_; }
  bool IsSimulatorBuild() const { return simulatorBuild_; }
  Accounts::UserAccountManager* AccountManager() const { return accountManager_; }

  ProfileManager* Profiles() const { return profiles_.get(); }
  // Online only.
  ProfileImageCache* ProfileImages() const { return profileImages_.get(); }
  LeaderboardManager* Leaderboards() const { return leaderboards_.get(); }
  PushNotificationManager* PushNotifs() const { return pushNotifs_.get(); }
  EventManager* Events() const { return events_.get(); }
  FriendManager* Friends() const { return friends_.get(); }
  BotManager* Bots() override { return bots_.get(); }
  const BotManager* Bots() const { return bots_.get(); }
  ChatManager* Chat() const { return chat_.get(); }
  TeamManager* Teams() const { return teams_.get(); }
  LeagueManager* Leagues() override { return leagues_.get(); }
  const LeagueManager* Leagues() const { return leagues_.get(); }
  // Online only.
  MatchManager* Matches() const { return matches_.get(); }
  LiveOpsManager* LiveOps() const { return liveOps_.get(); }
  // Online only: the sign-in bindings.
  SocialNetworkManager* SocialNetworks() const { return socialNetworks_.get(); }

  // Each makes a new sub-manager and keeps it in its slot before the caller
  // initialises it, as the sub-managers reach each other through this one.
  ProfileManager& CreateProfiles();
  FriendManager& CreateFriends();
  BotManager& CreateBots();
  // The profile pictures' cache, over the device's data directory; ready to use.
  ProfileImageCache& CreateProfileImages();

  // The profile actions. Each answers the player's new profile on success and
  // makes it current; a failure leaves the current profile unchanged. The
  // screen-name refusals come back as 9001 to 9005.
  Engine::Task<UpdateScreenNameResult> UpdateScreenName(std::string newScreenName, std::string profileIcon);
  Engine::Task<UpdateScreenNameResult> UpdatePrivateProfile(std::string fullName, std::string profileIconUrl);
  Engine::Task<UpdateFollowingResult> UpdateFollowingStatus(bool following, std::int64_t playerId,
                                                            bool sendPushNotification);
  // Uploads the picture through its signed URL, then tells the service its
  // version and keeps the picture as the own profile's, in memory and on the
  // device. False, without a message, when any of the three steps fails.
  Engine::Task<bool> UploadCustomProfilePicture(std::shared_ptr<Engine::Texture> picture) override;
  // Records the report of another player's picture in the player record
  // first, then tells the service; true when the service took the report.
  Engine::Task<bool> ReportProfilePicture(std::int64_t playerId);
  // Counts the profile change; an icon that is no built-in avatar counts as "custom".
  void LogUpdateScreenName(const std::string& newScreenName, const std::string& profileIcon) const;

 private:
  std::string HashBody(std::string_view body) const;
  void KeepOwnPicture(const PlayerProfile& me, std::shared_ptr<Engine::Texture> picture,
                      std::span<const std::uint8_t> png);
  Engine::Task<ProfileActionResult> PostProfileAction(BaseSocialCommand& command);
  // Posts the initial command; a result that is not successful carries its code.
  Engine::Task<InitSocialResult> DoInit(std::int32_t level, std::string clientMeta,
                                        std::map<std::string, std::int32_t> defaultMatchmakingScores,
                                        bool allowBotsInLeagues);
  InitSocialResult InitOffline();
  Engine::Task<void> StartSubManagers(const InitSocialResult& result);

  const Common::HttpRequestManager& requests_;
  Storage::StorageManager* storage_ = nullptr;
  SocialEndpoint endpoint_;
  SocialSession session_;
  bool isOffline_ = false;
  bool simulatorBuild_ = false;
  const Common::ITimeProvider* timeProvider_ = nullptr;
  Accounts::UserAccountManager* accountManager_ = nullptr;
  std::unique_ptr<ProfileManager> profiles_;
  std::unique_ptr<ProfileImageCache> profileImages_;
  std::unique_ptr<LeaderboardManager> leaderboards_;
  std::unique_ptr<EventManager> events_;
  std::unique_ptr<FriendManager> friends_;
  std::unique_ptr<BotManager> bots_;
  std::unique_ptr<ChatManager> chat_;
  std::unique_ptr<TeamManager> teams_;
  std::unique_ptr<LeagueManager> leagues_;
  std::unique_ptr<LiveOpsManager> liveOps_;
  std::unique_ptr<PushNotificationManager> pushNotifs_;
  std::unique_ptr<MatchManager> matches_;
  std::unique_ptr<SocialNetworkManager> socialNetworks_;
  // A start-up whose manager a restart freed while it waited ends without touching it.

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Services::Social
