#include "services/social/push/PushNotificationManager.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <memory>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "engine/core/Logger.h"
#include "engine/core/Signal.h"
#include "engine/device/App.h"
#include "platform/appplatform/FirebaseMessaging.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IStats.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/push/ClearBadgeCommand.h"
#include "services/social/push/NotificationConfigurationResponse.h"
#include "services/social/push/RegisterNotificationTokenCommand.h"
#include "services/social/push/SendTestNotificationCommand.h"

namespace Vevidu::Services::Social {

namespace {

using Platform::AppPlatform::FirebaseMessaging;
using Platform::AppPlatform::PushMessage;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.PushNotificationManager"); }

// What every manager of the process shares with the SDK's events.
struct ProcessState {
  // Made by each prompt that has to ask; a token event finishes it.
  std::optional<Engine::Promise<std::string>> permissionsPromise;
  std::string tokenFetched;
  PushNotificationManager* instance = nullptr;
  // The SDK whose events the handlers hear, subscribed once: a second prompt
  // adds no second handler, so one message clears the badge once.
  const FirebaseMessaging* listenedTo = nullptr;
  Engine::Subscription tokenReceived;
  Engine::Subscription messageReceived;
};

ProcessState& State() {
  static ProcessState state;
  return state;
}

void Count(Game::StatsAction action, const Game::StatsProperties& properties) {
  if (Game::IStats* stats = Game::ServiceLocator::Stats()) stats->Count(action, properties);
}

// Settles `first` once `task` has finished, whatever its outcome.
template <class T>
Engine::Task<void> SettleWhenDone(Engine::Task<T> task, Engine::Promise<void> first) {
  try {
    co_await task;
  } catch (...) {
    // Only the finishing counts here, not its outcome.
  }
  first.TrySetResult();
}

// Finishes as soon as either task has. A task that never finishes keeps only
// its own watcher waiting, which goes with that task's last promise.
template <class A, class B>
Engine::Task<void> FirstOf(Engine::Task<A> a, Engine::Task<B> b) {
  Engine::Promise<void> first;
  SettleWhenDone(std::move(a), first);
  SettleWhenDone(std::move(b), first);
  return first.GetTask();
}

}  // namespace

PushNotificationManager::PushNotificationManager() : PushNotificationManager(FirebaseMessaging::DefaultInstance()) {}

PushNotificationManager::PushNotificationManager(FirebaseMessaging& messaging) : messaging_(messaging) {}

PushNotificationManager::~PushNotificationManager() {
  // The SDK's events must not reach a manager that is gone.
  if (State().instance == this) State().instance = nullptr;
}

Engine::Task<bool> PushNotificationManager::Init(SocialManager& social, std::int64_t playerId, std::int64_t appId,
                                                 std::string deviceId) {
  State().instance = this;
  socialManager_ = &social;
  currentPlayerId_ = playerId;
  appId_ = appId;
  deviceId_ = std::move(deviceId);
  enabled_ = true;
  const std::optional<std::string> token = co_await GetFirebaseTokenAsync();
  State().tokenFetched = token.value_or("");
  if (token && !token->empty()) co_await RegisterTokenIfNeeded(*token);
  co_return true;
}

void PushNotificationManager::InitDisabled(SocialManager& social) {
  enabled_ = false;
  socialManager_ = &social;
}

Engine::Task<std::optional<std::string>> PushNotificationManager::GetFirebaseTokenAsync() {
  std::string error;
  try {
    co_return co_await messaging_.GetTokenAsync();
  } catch (const std::exception& fault) {
    error = fault.what();
  }
  Log().Error("Failed to fetch the push token, proceeding with a null token: " + error);
  co_return std::nullopt;
}

Engine::Task<bool> PushNotificationManager::PromptForPermissions() {
  ListenToMessaging();
  if (!State().tokenFetched.empty()) co_return true;

  const std::optional<std::string> token = co_await GetFirebaseTokenAsync();
  if (token && !token->empty()) {
    State().tokenFetched = *token;
    co_await RegisterTokenIfNeeded(*token);
    co_return true;
  }

  Count(Game::StatsAction::pn_prompt, {});
  // Only the process-wide slot holds the promise: a wait that no token ever
  // finishes goes with the slot instead of keeping this flow alive forever.
  State().permissionsPromise.emplace();
  const Engine::Task<std::string> tokenArrived = State().permissionsPromise->GetTask();
  co_await FirstOf(messaging_.RequestPermissionAsync(), tokenArrived);
  // The system may answer just before its token event: give it a moment.
  if (!tokenArrived.IsCompleted() && State().tokenFetched.empty()) {
    co_await FirstOf(Engine::Delay(250), tokenArrived);
  }
  const bool accepted = tokenArrived.IsCompleted() || !State().tokenFetched.empty();
  Count(Game::StatsAction::pn_prompt_result, {{Game::StatsProp::accepted, accepted ? 1 : 0}});
  co_return accepted;
}

void PushNotificationManager::ListenToMessaging() {
  messaging_.SetTokenRegistrationOnInitEnabled(true);
  ProcessState& state = State();
  if (state.listenedTo == &messaging_) return;
  state.listenedTo = &messaging_;
  state.tokenReceived = messaging_.TokenReceived.Subscribe(&PushNotificationManager::OnTokenReceived);
  state.messageReceived = messaging_.MessageReceived.Subscribe(&PushNotificationManager::OnMessageReceived);
}

void PushNotificationManager::OnTokenReceived(const std::string& token) {
  Log().Info("TOKEN RECEIVED");
  ProcessState& state = State();
  state.tokenFetched = token;
  if (!token.empty() && state.instance != nullptr) {
    Common::TaskExtensions::WrapErrors(state.instance->RegisterTokenIfNeeded(token));
  }
  if (state.permissionsPromise && state.permissionsPromise->IsPending()) state.permissionsPromise->TrySetResult(token);
}

void PushNotificationManager::OnMessageReceived(const PushMessage& message) {
  if (!message.NotificationPart || State().instance == nullptr) return;
  Common::TaskExtensions::WrapErrors(State().instance->ClearBadgeCount());
}

Engine::Task<bool> PushNotificationManager::RegisterTokenIfNeeded(std::string token) {
  for (const PushNotificationToken& known : Tokens()) {
    if (known.Token == token) co_return false;
  }
  co_return co_await RegisterToken(std::move(token));
}

Engine::Task<bool> PushNotificationManager::RegisterToken(std::string token) {
  if (!enabled_) {
    const auto enqueued = game::Enqueue(Game::SetFlagCommand::Create(OfflineRegistrationFlag, 1));
    if (!enqueued.IsNull()) Common::TaskExtensions::WrapErrors(enqueued);
    co_return false;
  }
  Log().Error("Push token registration succeeded on the device; registering it with the social service");
  // Listed at once, so that a second registration of it waits for this one's answer.
  const std::shared_ptr<PlayerProfile> me = CurrentProfile();
  if (me) {
    me->PushNotificationTokens.push_back({.IDFA = deviceId_, .Token = token, .Platform = Engine::App::PlatformName()});
  }
  Common::TaskExtensions::WrapErrors(SubscribeToTopic(std::to_string(currentPlayerId_)));
  Common::TaskExtensions::WrapErrors(SubscribeToTopic(marketingTopic_));
  RegisterNotificationTokenCommand command;
  command.Token = token;
  const bool registered = co_await PostNotificationCommand(command);
  // The profile outlives this manager: it is held here.
  if (!registered && me) {
    // The service does not have it: off the list again, so that the next start or token event tries once more.
    auto& tokens = me->PushNotificationTokens;
    const auto listed = std::find_if(tokens.rbegin(), tokens.rend(),
                                     [&token](const PushNotificationToken& known) { return known.Token == token; });
    if (listed != tokens.rend()) tokens.erase(std::next(listed).base());
  }
  co_return registered;
}

Engine::Task<bool> PushNotificationManager::ClearBadgeCount() {
  ClearBadgeCommand command;
  co_return co_await PostNotificationCommand(command);
}

Engine::Task<bool> PushNotificationManager::SendTestNotification(std::string title, std::string body,
                                                                 std::int32_t delayInSeconds) {
  if (!enabled_) co_return false;
  SendTestNotificationCommand command;
  command.Title = std::move(title);
  command.Body = std::move(body);
  command.Delay = delayInSeconds;
  co_return co_await PostNotificationCommand(command);
}

Engine::Task<bool> PushNotificationManager::PostNotificationCommand(BaseSocialCommand& command) const {
  if (socialManager_ == nullptr) co_return false;
  const SocialCommandResult result = co_await socialManager_->PostCommand(command);
  co_return result.Successful&& result.ResponseAs<NotificationConfigurationResponse>() != nullptr;
}

Engine::Task<void> PushNotificationManager::SubscribeToTopic(std::string topic) {
  co_await messaging_.SubscribeAsync(std::move(topic));
}

Engine::Task<void> PushNotificationManager::UnsubscribeFromTopic(std::string topic) {
  co_await messaging_.UnsubscribeAsync(std::move(topic));
}

bool PushNotificationManager::HasGrantedPerms() const {
  if (enabled_) return !Tokens().empty();
  const Game::Player* player = Game::GameState::Player();
  // An absent flag counts as -1.
  return player != nullptr && player->GetFlag(OfflineRegistrationFlag, -1) > 0;
}

std::vector<PushNotificationToken> PushNotificationManager::Tokens() const {
  const auto me = CurrentProfile();
  return me ? me->PushNotificationTokens : std::vector<PushNotificationToken>{};
}

std::shared_ptr<PlayerProfile> PushNotificationManager::CurrentProfile() const {
  if (socialManager_ == nullptr || socialManager_->Profiles() == nullptr) return nullptr;
  return socialManager_->Profiles()->MeRecord();
}

const std::string& PushNotificationManager::TokenFetched() { return State().tokenFetched; }

void PushNotificationManager::ResetProcessState() { State() = ProcessState{}; }

}  // namespace Vevidu::Services::Social
