/*
 * Sends link commands and reduces their results to an optional link or a flag. Init stores the
 * session, and PostCommand copies it into a command, has the command write its body, tags that
 * text and posts it. The public calls build a command, await PostCommand and unwrap the result.
 * Init has to come before the first send, or the commands go out with app id 0 and empty tokens.
 */
#include "services/links/LinkManager.h"

#include <utility>

#include "common/BodyIntegrityTag.h"
#include "common/net/HttpRequestManager.h"
#include "engine/core/Logger.h"
#include "engine/device/App.h"
#include "services/accounts/ServiceCommandPost.h"
#include "services/links/ClickLinkCommand.h"
#include "services/links/CreateLinkCommand.h"
#include "services/links/LogLinkSendCommand.h"

namespace Vevidu::Services::Links {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Links.LinkManager"); }

// Response has to be the type the command's ParseResponse creates. Success is tested too, because
// a refused reply still holds a default-made link that must not reach the caller.
template <class Response>
std::optional<StructuredLink> LinkOf(const LinkCommandResult& result) {
  const auto response = result.ResponseAs<Response>();
  if (!result.Successful || response == nullptr) return std::nullopt;
  return response->Link;
}

}  // namespace

// The request manager is held by reference and must outlive this object. The path is appended as
// plain text, so a base address ending in a slash would give a double slash.
LinkManager::LinkManager(const Common::HttpRequestManager& requests, std::string servicesBaseUrl,
                         std::string integritySalt)
    : requests_(requests), baseUrl_(std::move(servicesBaseUrl) + LinksPath), integritySalt_(std::move(integritySalt)) {}

void LinkManager::Init(std::int64_t appId, std::string gameSessionToken, std::string userSessionToken,
                       std::string appVersion, std::string deviceId, std::string deviceLanguage,
                       const Common::ITimeProvider* timeProvider) {
  appId_ = appId;
  gameSessionToken_ = std::move(gameSessionToken);
  userSessionToken_ = std::move(userSessionToken);
  appVersion_ = std::move(appVersion);
  deviceId_ = std::move(deviceId);
  deviceLanguage_ = std::move(deviceLanguage);
  // Kept as a bare pointer: the clock stays the caller's and must live as long as it is read
  // through TimeProvider.
  timeProvider_ = timeProvider;
}

Engine::Task<std::optional<StructuredLink>> LinkManager::CreateLink(std::string url, bool isAppLink) {
  // The command lives in this coroutine's frame, which stays until the awaited post is done; that
  // meets PostCommand's demand on its lifetime.
  CreateLinkCommand command(std::move(url), isAppLink);
  const LinkCommandResult result = co_await PostCommand(command);
  co_return LinkOf<CreateLinkCommandResponse>(result);
}

Engine::Task<std::optional<StructuredLink>> LinkManager::ClickLink(std::string uniqueId) {
  ClickLinkCommand command(std::move(uniqueId));
  const LinkCommandResult result = co_await PostCommand(command);
  co_return LinkOf<ClickLinkCommandResponse>(result);
}

Engine::Task<bool> LinkManager::LogSend(std::string uniqueId, std::string source) {
  LogLinkSendCommand command(std::move(uniqueId), std::move(source));
  const LinkCommandResult result = co_await PostCommand(command);
  co_return result.Successful;
}

Engine::Task<std::optional<StructuredLink>> LinkManager::LogClick(std::string url, bool isAppLink) {
  co_return co_await CreateLink(std::move(url), isAppLink);
}

Engine::Task<LinkCommandResult> LinkManager::PostCommand(BaseLinkCommand& command) {
  // Overwrites whatever session the caller had set, and must come before PostBody, which reads
  // these fields.
  command.DeviceId = deviceId_;
  command.AppId = appId_;
  command.AppVersion = appVersion_;
  command.GameSessionToken = gameSessionToken_;
  command.UserSessionToken = userSessionToken_;
  command.DeviceLanguage = deviceLanguage_;
  command.Platform = Engine::App::PlatformName();

  Accounts::ServiceCommandPost::Request request;
  request.Url = baseUrl_;
  request.ExtraQuery = {{LinkActionQueryStringArg, command.LinkAction()}};
  // Read once: exactly this text is tagged and sent.
  request.Body = command.PostBody();
  // Needs the body set above, since the tag is computed from the stored text itself.
  request.Headers = {{std::string(Common::BodyIntegrityTag::HeaderName), HashBody(*request.Body)}};
  co_return co_await Accounts::ServiceCommandPost::Post(requests_, command, std::move(request), Log());
}

std::string LinkManager::HashBody(std::string_view body) const {
  return Common::BodyIntegrityTag::Compute(body, integritySalt_);
}

}  // namespace Vevidu::Services::Links
