/*
 * Starts the crash reporter's SDK when the app's configuration resource allows it, and adds player
 * context to reports on their way out. Init reads the resource, which sets isEnabled_ and the key,
 * and starts the SDK; the same flag then gates breadcrumbs, the test error and the send hook.
 * Context is looked up when a report is sent, not at start-up, so each report shows the account,
 * place and locale known at that moment.
 */
#include "features/analytics/BugSnagManager.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <utility>

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/view/IProfileManager.h"
#include "common/view/PlayerProfile.h"
#include "engine/core/Logger.h"
#include "engine/scene/Assets.h"
#include "game/player/player.pb.h"
#include "platform/crash/BugSnagManager.h"
#include "player/ports/IPlayerPreferencesManager.h"
#include "services/accounts/UserAccountManager.h"

namespace Vevidu::Game {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.BugSnagManager"); }

// The e-mail credential's address (the last one wins), or "none".
std::string UserEmail() {
  // The cast gives null both when no account manager is registered and when it is another
  // implementation, so either case ends as "none".
  const auto* accounts =
      dynamic_cast<const Services::Accounts::UserAccountManager*>(ServiceLocator::UserAccountManager());
  if (accounts == nullptr || !accounts->ActiveAccount()) return "none";
  std::string email = "none";
  for (const auto& credential : accounts->ActiveAccount()->AccountCredentials) {
    if (credential.CredentialType == Services::Accounts::UserAccountCredentialType::EmailCredentials) {
      email = credential.CredentialKey;
    }
  }
  return email;
}

std::string ScreenName() {
  const auto* profiles = ServiceLocator::Profiles();
  return profiles != nullptr ? profiles->Me().ScreenName : "none";
}

}  // namespace

// The SDK is held by reference and must outlive this manager.
BugSnagManager::BugSnagManager(Platform::Crash::BugSnagManager& sdk, Settings settings)
    : sdk_(sdk), settings_(std::move(settings)) {}

BugSnagManager* BugSnagManager::Installed() { return ServiceLocator::BugSnag(); }

std::string BugSnagManager::ReleaseStage(bool isReleaseBuild, std::optional<bool> isProduction) {
  if (isReleaseBuild) return "release";
  // An environment not known yet counts as not production, so the stage is "dev" until it is.
  return isProduction.value_or(false) ? "staging" : "dev";
}

bool BugSnagManager::Init() {
  Log().Info("Initializing BugSnag");
  // The SDK's local trail works whether or not reporting is on.
  sdk_.Init();
  // A failure here is logged and goes no further: crash reporting must not stop the game's start.
  try {
    ReadConfiguration();
  } catch (const std::exception& error) {
    Log().Error(std::string("Caught exception deserializing offline settings ") + error.what());
  }
  return isEnabled_;
}

void BugSnagManager::ReadConfiguration() {
  const auto resource = Engine::Assets::Main().LoadText(ConfigurationResource);
  // A missing or empty resource is a normal way to leave reporting off, so no error is logged.
  if (resource == nullptr || resource->bytes.empty()) return;
  // With exceptions turned off, malformed text yields a discarded value, which the next check
  // catches.
  const auto parsed = nlohmann::json::parse(resource->Text(), nullptr, false);
  if (parsed.is_discarded()) {
    Log().Error("Failed to deserialize offline settings");
    return;
  }
  if (!parsed.is_object()) return;
  const auto section = parsed.find("BugSnag");
  if (section == parsed.end() || !section->is_object()) {
    Log().Error("Failed to deserialize offline settings - was not a dictionary");
    return;
  }
  const auto enabled = section->find("Enabled");
  // Only a JSON true enables reporting; the text "true" does not. The type test comes first
  // because get<bool> throws on other types.
  isEnabled_ = enabled != section->end() && enabled->is_boolean() && enabled->get<bool>();
  const auto token = section->find("ApiToken");
  apiToken_ = token != section->end() && token->is_string() ? token->get<std::string>() : std::string();
  if (!settings_.ApiToken.empty()) apiToken_ = settings_.ApiToken;
  // Comes last because StartSdk hands over apiToken_, which the lines above have just settled.
  if (isEnabled_) StartSdk();
}

void BugSnagManager::StartSdk() {
  Platform::Crash::CrashConfiguration configuration;
  configuration.apiKey = apiToken_;
  // IsProduction may be unset, and calling an empty std::function throws, hence the test before
  // the call.
  configuration.releaseStage =
      ReleaseStage(settings_.IsReleaseBuild, settings_.IsProduction ? settings_.IsProduction() : std::nullopt);
  configuration.autoDetectErrors = true;
  sdk_.Start(configuration);
  // The hook keeps a plain pointer to this manager, so the manager must be alive whenever the SDK
  // sends a report.
  sdk_.AddOnSend([this](Platform::Crash::CrashReport& report) { return AttachContext(&report); });
}

void BugSnagManager::LogBreadCrumb(const std::string& message) {
  if (!isEnabled_) return;
  try {
    sdk_.LeaveBreadcrumb(message);
  } catch (const std::exception& error) {
    Log().Error(std::string("Caught exception logging a bread crumb") + error.what());
  }
}

void BugSnagManager::Notify() {
  if (isEnabled_) sdk_.Notify("InvalidOperationException", "Test error");
}

bool BugSnagManager::AttachContext(Platform::Crash::CrashReport* report) const {
  if (report == nullptr || !isEnabled_) return false;
  // Indexing creates the section even if nothing ends up in it; the erase near the end removes an
  // empty one.
  auto& account = report->metadata["account"];
  if (const auto& gameAccount = GameState::GameAccount()) {
    const game::Player* record = GameState::PlayerRecord();
    // The player record's id is preferred; the account's own id fills in until there is a record.
    const std::string playerId = std::to_string(record != nullptr ? record->id() : gameAccount->GameAccountId);
    report->user = {playerId, UserEmail(), ScreenName()};
    account["player_id"] = playerId;
  }
  if (geoIp_) {
    account["country"] = geoIp_->Country;
    account["ip"] = geoIp_->Ip;
    account["city"] = geoIp_->City;
  }
  const auto* preferences = ServiceLocator::Preferences();
  if (preferences != nullptr && !preferences->Locale().empty()) account["locale"] = preferences->Locale();
  // This ends the life of the account reference, so nothing may use it below.
  if (account.empty()) report->metadata.erase("account");
  return true;
}

}  // namespace Vevidu::Game
