/*
 * Starts the social services and posts their commands. Init stores the session, then either builds
 * disabled managers for offline play or sends the initial command and, if that succeeds, starts
 * the sub-managers one after another. The sub-managers receive this object, and PostCommand stamps
 * a command with the shared session, tags its body and turns the reply into a result. Until a
 * successful Init the sub-manager pointers are null, so callers must check them.
 */
#include "services/social/SocialManager.h"

#include <exception>
#include <utility>

#include "common/BodyIntegrityTag.h"
#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/net/HttpRequestManager.h"
#include "engine/core/Logger.h"
#include "engine/device/App.h"
#include "engine/device/Files.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Texture.h"
#include "services/accounts/ServiceCommandPost.h"
#include "services/social/BotManager.h"
#include "services/social/FriendManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialNetworkManager.h"
#include "services/social/chat/ChatManager.h"
#include "services/social/events/EventManager.h"
#include "services/social/images/ProfileImageCache.h"
#include "services/social/leaderboards/LeaderboardManager.h"
#include "services/social/liveops/LiveOpsManager.h"
#include "services/social/matches/MatchManager.h"
#include "services/social/push/PushNotificationManager.h"
#include "services/social/teams/TeamManager.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.SocialManager"); }

// Replies may carry push tokens: log lines show them masked.
std::string Loggable(std::string_view reply) { return Accounts::ServiceCommandPost::Masked(reply); }

}  // namespace

SocialManager::SocialManager(const Common::HttpRequestManager& requests, Storage::StorageManager* storage,
                             SocialEndpoint endpoint)
    : requests_(requests), storage_(storage), endpoint_(std::move(endpoint)) {}

// Defaulted here because destroying the owned managers needs their complete types, which the
// includes above provide.
SocialManager::~SocialManager() = default;

Engine::Task<InitSocialResult> SocialManager::Init(std::int64_t appId, std::string gameSessionToken,
                                                   std::string userSessionToken, std::string appVersion,
                                                   std::string deviceId, std::string clientMeta, std::int32_t level,
                                                   bool allowBotsInLeagues, std::string deviceLanguage,
                                                   const Common::ITimeProvider* timeProvider, bool simulatorBuild,
                                                   std::map<std::string, std::int32_t> defaultMatchmakingScores,
                                                   Accounts::UserAccountManager* accountManager, bool offlineMode) {
  // Set before the first suspension, so the mode is already right while the request is running and
  // stays so if it fails.
  isOffline_ = offlineMode;
  timeProvider_ = timeProvider;
  simulatorBuild_ = simulatorBuild;
  accountManager_ = accountManager;
  // Must come before DoInit, whose command takes its url, tokens and salt from the session.
  SetSession({.ServiceUrl = SocialUrl(endpoint_.ServicesBaseUrl),
              .AppId = appId,
              .GameSessionToken = std::move(gameSessionToken),
              .UserSessionToken = std::move(userSessionToken),
              .AppVersion = std::move(appVersion),
              .DeviceId = std::move(deviceId),
              .Language = std::move(deviceLanguage),
              .IntegritySalt = endpoint_.IntegritySalt});
  // Returns after the session is stored, so its values, such as the language, can be read offline
  // too.
  if (offlineMode) co_return InitOffline();

  InitSocialResult result =
      co_await DoInit(level, std::move(clientMeta), std::move(defaultMatchmakingScores), allowBotsInLeagues);
  // Nothing has been built yet at this point, so a failed first attempt leaves no sub-manager
  // behind.
  if (!result.Successful) co_return result;
  co_await StartSubManagers(result);
  co_return result;
}

// Builds the managers around a made-up player and sends no command itself. The picture cache, the
// matches and the social networks are not created, so their pointers stay null on this path.
InitSocialResult SocialManager::InitOffline() {
  InitSocialResult result;
  result.Successful = true;
  // Set before the managers are made, since profiles and leagues take the player from the result.
  result.Me = PlayerProfile::CreateOfflinePlayer();
  CreateProfiles().InitDisabled(*this, result);
  events_ = std::make_unique<EventManager>();
  events_->InitDisabled();
  teams_ = std::make_unique<TeamManager>();
  teams_->InitDisabled(*this);
  chat_ = std::make_unique<ChatManager>();
  chat_->InitDisabled();
  pushNotifs_ = std::make_unique<PushNotificationManager>();
  pushNotifs_->InitDisabled(*this);
  leaderboards_ = std::make_unique<LeaderboardManager>();
  leaderboards_->InitDisabled(*this);
  CreateFriends().InitDisabled(*this);
  CreateBots().InitDisabled(*this);
  leagues_ = std::make_unique<LeagueManager>();
  leagues_->InitDisabled(*this, result);
  liveOps_ = std::make_unique<LiveOpsManager>();
  liveOps_->InitDisabled();
  return result;
}

// The order counts: profiles come first, and each awaited Init ends before the next manager is
// made. The result is held by reference across these waits; Init keeps it in its own frame until
// this task is done. Me must not be null, as its id is read here.
Engine::Task<void> SocialManager::StartSubManagers(const InitSocialResult& result) {
  CreateProfiles().Init(*this, result);
  CreateProfileImages();
  leaderboards_ = std::make_unique<LeaderboardManager>();
  leaderboards_->Init(*this, result.Me->PlayerId);
  pushNotifs_ = std::make_unique<PushNotificationManager>();
  // Not awaited, unlike the later managers: start-up goes on while push is still being set up, and
  // WrapErrors takes the task.
  Common::TaskExtensions::WrapErrors(pushNotifs_->Init(*this, result.Me->PlayerId, session_.AppId, session_.DeviceId));
  CreateFriends().Init(*this, result.Friends);
  CreateBots().Init(*this, result.Bots);
  socialNetworks_ = std::make_unique<SocialNetworkManager>();
  (void)co_await socialNetworks_->Init(*this, accountManager_, simulatorBuild_);
  events_ = std::make_unique<EventManager>();
  (void)co_await events_->Init(*this, result, Game::ServiceLocator::Time());
  liveOps_ = std::make_unique<LiveOpsManager>();
  (void)co_await liveOps_->Init(*this, result, timeProvider_);
  teams_ = std::make_unique<TeamManager>();
  (void)co_await teams_->Init(*this, result, timeProvider_);
  chat_ = std::make_unique<ChatManager>();
  // Chat is handed to WrapErrors as well, so the matches do not wait for it.
  Common::TaskExtensions::WrapErrors(chat_->Init(*this, session_.GameSessionToken, result, timeProvider_));
  matches_ = std::make_unique<MatchManager>();
  // Expiry counts on the game clock, as the match rules read it.
  (void)co_await matches_->Init(*this, result, Game::ServiceLocator::Time());
  leagues_ = std::make_unique<LeagueManager>();
  leagues_->Init(*this, result, timeProvider_);
}

// Sends the initial command and flattens the reply into a result. On each failure path only
// ErrorCode is set, so Successful stays false and Me null.
Engine::Task<InitSocialResult> SocialManager::DoInit(std::int32_t level, std::string clientMeta,
                                                     std::map<std::string, std::int32_t> defaultMatchmakingScores,
                                                     bool allowBotsInLeagues) {
  InitSocialCommand command;
  command.Level = level;
  command.ClientMeta = std::move(clientMeta);
  command.AllowBotsInLeagues = allowBotsInLeagues;
  for (const auto& [name, score] : defaultMatchmakingScores) command.DefaultMatchmakingScores[name] = score;
  // Separate from the device language, which PostCommand fills in for every command; the initial
  // body carries this value as its "Language".
  command.Locale = ProfileManager::PlayerLocale();
  const SocialCommandResult posted = co_await PostCommand(command);
  InitSocialResult result;
  // A lost connection, an unreadable reply and a refusal all end here, told apart by the code.
  if (!posted.Successful) {
    result.ErrorCode = posted.ErrorCode;
    co_return result;
  }
  const auto response = posted.ResponseAs<InitSocialResponse>();
  if (!response) {
    result.ErrorCode = SocialErrorCodes::ResponseParseError;
    co_return result;
  }
  // Keeps the reply beside the parsed fields, as the sub-managers are given this result and can
  // look up blocks that have no field here.
  result.RawResponse = response->RawResponse;
  result.Friends = response->Friends;
  result.Bots = response->Bots;
  result.Successful = response->Successful;
  result.ErrorCode = response->ErrorCode;
  result.Me = response->MyProfile;
  co_return result;
}

// Ticks the social networks alone. They are made only by an online start, so before Init, after a
// failed first one or offline this does nothing.
void SocialManager::Update() {
  if (socialNetworks_) socialNetworks_->Update();
}

// Joins the two parts as they are and adds no slash between them.
std::string SocialManager::SocialUrl(std::string_view servicesBaseUrl) {
  return std::string(servicesBaseUrl) + std::string(CompressedSocialPath);
}

// Replaces the session as a whole. Commands posted afterwards use the new values, while one
// already stamped keeps the old.
void SocialManager::SetSession(SocialSession session) { session_ = std::move(session); }

// Overwrites the session fields of the command, so values set there by the caller are lost. The
// command is held by reference across the wait and must live until the task ends.
Engine::Task<SocialCommandResult> SocialManager::PostCommand(BaseSocialCommand& command) {
  command.DeviceId = session_.DeviceId;
  command.AppId = session_.AppId;
  command.AppVersion = session_.AppVersion;
  command.GameSessionToken = session_.GameSessionToken;
  command.UserSessionToken = session_.UserSessionToken;
  command.DeviceLanguage = session_.Language;
  command.Platform = Engine::App::PlatformName();

  // The action goes into the query first, before the command adds its own arguments, so the url
  // begins with ?Action= and the name.
  const std::string action = command.ActionName();
  Common::HttpFields query = {{std::string(ActionQueryStringArg), action}};
  command.AppendQueryArgs(query);
  // Read once: exactly this text is tagged and sent.
  std::string body = command.PostBody();
  // Computed before the body is moved into the request below; afterwards the string could no
  // longer be relied on.
  Common::HttpFields headers = {{std::string(Common::BodyIntegrityTag::HeaderName), HashBody(body)}};
  const Common::HttpResponse response =
      co_await requests_.Post(session_.ServiceUrl, std::move(body), std::move(query), true, std::move(headers), true);

  SocialCommandResult result;
  // Every transport failure gets this one code, whatever its cause, and the command never sees the
  // response.
  if (!response.Success) {
    result.ErrorCode = SocialErrorCodes::RequestTimedOutErrorCode;
    co_return result;
  }
  const std::string text = response.RawText.value_or("");
  // An exception from the parser becomes an error code here and so does not reach the callers that
  // await this task.
  try {
    result.Response = command.ParseHttpResponse(text, response);
  } catch (const std::exception& error) {
    Log().Error(std::string("Failed to parse response ") + error.what() + " raw text " + Loggable(text));
    result.ErrorCode = SocialErrorCodes::ResponseParseError;
    co_return result;
  }
  // A parser may also report failure by returning null, which is treated like an exception.
  if (!result.Response) {
    Log().Error("Failed to parse response for action " + action + " response " + Loggable(text));
    result.ErrorCode = SocialErrorCodes::ResponseParseError;
    co_return result;
  }
  // The request may have gone through and still be refused: success and code come from the reply,
  // and Response is kept in both cases.
  result.Successful = result.Response->Successful;
  result.ErrorCode = result.Response->ErrorCode;
  co_return result;
}

// Only constructs the manager. The caller must follow with Init or InitDisabled, which lets both
// start paths share this step.
ProfileManager& SocialManager::CreateProfiles() {
  profiles_ = std::make_unique<ProfileManager>();
  return *profiles_;
}

// Unlike the other create functions this one also runs Init. The data path is read at this moment,
// so it has to be set beforehand.
ProfileImageCache& SocialManager::CreateProfileImages() {
  profileImages_ = std::make_unique<ProfileImageCache>(Engine::Files::PersistentDataPath(), Engine::HttpClient::Main());
  profileImages_->Init();
  return *profileImages_;
}

FriendManager& SocialManager::CreateFriends() {
  friends_ = std::make_unique<FriendManager>();
  return *friends_;
}

BotManager& SocialManager::CreateBots() {
  bots_ = std::make_unique<BotManager>();
  return *bots_;
}

// The salt comes from the session, which got it from the endpoint. The tag covers the exact bytes
// of the body, so a body changed afterwards would no longer match it.
std::string SocialManager::HashBody(std::string_view body) const {
  return Common::BodyIntegrityTag::Compute(body, session_.IntegritySalt);
}

}  // namespace Vevidu::Services::Social
