#include "services/social/SocialManager.h"

#include <exception>
#include <utility>

#include "common/BodyIntegrityTag.h"
#include "common/net/HttpRequestManager.h"
#include "engine/core/Logger.h"
#include "engine/device/App.h"
#include "services/accounts/ServiceCommandPost.h"
#include "services/social/BotManager.h"
#include "services/social/FriendManager.h"
#include "services/social/ProfileManager.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.SocialManager"); }

// Replies may carry push tokens: log lines show them masked.
std::string Loggable(std::string_view reply) { return Accounts::ServiceCommandPost::Masked(reply); }

}  // namespace

SocialManager::SocialManager(const Common::HttpRequestManager& requests, Storage::StorageManager* storage)
    : requests_(requests), storage_(storage) {}

SocialManager::~SocialManager() = default;

std::string SocialManager::SocialUrl(std::string_view servicesBaseUrl) {
  return std::string(servicesBaseUrl) + std::string(CompressedSocialPath);
}

void SocialManager::SetSession(SocialSession session) { session_ = std::move(session); }

Engine::Task<SocialCommandResult> SocialManager::PostCommand(BaseSocialCommand& command) {
  command.DeviceId = session_.DeviceId;
  command.AppId = session_.AppId;
  command.AppVersion = session_.AppVersion;
  command.GameSessionToken = session_.GameSessionToken;
  command.UserSessionToken = session_.UserSessionToken;
  command.DeviceLanguage = session_.Language;
  command.Platform = Engine::App::PlatformName();

  const std::string action = command.ActionName();
  Common::HttpFields query = {{std::string(ActionQueryStringArg), action}};
  command.AppendQueryArgs(query);
  // Read once: exactly this text is tagged and sent.
  std::string body = command.PostBody();
  Common::HttpFields headers = {{std::string(Common::BodyIntegrityTag::HeaderName), HashBody(body)}};
  const Common::HttpResponse response =
      co_await requests_.Post(session_.ServiceUrl, std::move(body), std::move(query), true, std::move(headers), true);

  SocialCommandResult result;
  if (!response.Success) {
    result.ErrorCode = SocialErrorCodes::RequestTimedOutErrorCode;
    co_return result;
  }
  const std::string text = response.RawText.value_or("");
  try {
    result.Response = command.ParseHttpResponse(text, response);
  } catch (const std::exception& error) {
    Log().Error(std::string("Failed to parse response ") + error.what() + " raw text " + Loggable(text));
    result.ErrorCode = SocialErrorCodes::ResponseParseError;
    co_return result;
  }
  if (!result.Response) {
    Log().Error("Failed to parse response for action " + action + " response " + Loggable(text));
    result.ErrorCode = SocialErrorCodes::ResponseParseError;
    co_return result;
  }
  result.Successful = result.Response->Successful;
  result.ErrorCode = result.Response->ErrorCode;
  co_return result;
}

ProfileManager& SocialManager::CreateProfiles() {
  profiles_ = std::make_unique<ProfileManager>();
  return *profiles_;
}

FriendManager& SocialManager::CreateFriends() {
  friends_ = std::make_unique<FriendManager>();
  return *friends_;
}

BotManager& SocialManager::CreateBots() {
  bots_ = std::make_unique<BotManager>();
  return *bots_;
}

std::string SocialManager::HashBody(std::string_view body) const {
  return Common::BodyIntegrityTag::Compute(body, session_.IntegritySalt);
}

}  // namespace Vevidu::Services::Social
