/*
 * Fills the callback tables through which the settings dialog, the soft prompts and the
 * message-of-the-day layout reach the running game. The callbacks capture nothing and look up
 * their service each time they run, so installing needs no game or social service yet, and a
 * service that is replaced later is picked up. Small lookup helpers give null when a link of the
 * chain is absent, and each callback turns that null into a plain answer such as false, an empty
 * optional or no action. Facebook connects and support mail from the different screens meet in one
 * shared function each.
 */
#include "app/lobby/FeatureHooksInstall.h"

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/AppServices.h"
#include "app/core/GameConstants.h"
#include "app/core/MainGame.h"
#include "app/environment/Environment.h"
#include "app/localization/LocalizationManager.h"
#include "app/logging/LogSpooler.h"
#include "common/RecordingEmailComposer.h"
#include "common/SupportEmail.h"
#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "features/analytics/ComplianceManager.h"
#include "features/analytics/PromotionCodeEntryDialog.h"
#include "features/devtools/DeveloperSettingsDialog.h"
#include "features/motd/MOTDDialog.h"
#include "features/profile/EditPlayerProfileDialog.h"
#include "features/profile/PlayerDetailsDialog.h"
#include "features/profile/ProfileServices.h"
#include "features/settings/SettingsDialog.h"
#include "features/shop/SubscriptionInformationDialog.h"
#include "features/softprompts/SoftPromptHooks.h"
#include "player/rules/SupportMailFactsReader.h"
#include "services/accounts/UserAccountManager.h"
#include "services/social/FacebookBindings.h"
#include "services/social/SocialManager.h"
#include "services/social/SocialNetworkManager.h"
#include "services/social/chat/ChatManager.h"
#include "services/social/push/PushNotificationManager.h"
#include "services/trace/Trace.h"

namespace Vevidu::Game {
namespace {

// Null until a main game exists and has its services; callers must test the result on every call
// rather than keep it.
LocalizationManager* RunningLocalization() {
  MainGame* game = MainGame::Instance();
  return game != nullptr && game->Services() != nullptr ? game->Services()->Localization() : nullptr;
}

// The cast gives null both when no social service is registered and when the registered one is of
// another type, so a single null test in the callers covers both cases.
Services::Social::SocialManager* RunningSocial() {
  return dynamic_cast<Services::Social::SocialManager*>(ServiceLocator::Social());
}

Services::Social::FacebookBindings* RunningFacebook() {
  Services::Social::SocialManager* social = RunningSocial();
  const auto* networks = social != nullptr ? social->SocialNetworks() : nullptr;
  return networks != nullptr ? networks->Facebook() : nullptr;
}

// The connect with the build's permissions and conflict switch; without a binding, a login backed out of.
Engine::Task<Services::Social::FacebookConnectResult> ConnectFacebook() {
  Services::Social::FacebookBindings* facebook = RunningFacebook();
  if (facebook == nullptr) co_return Services::Social::FacebookConnectResult{};
  // The task is held in a local, so it lives in this coroutine's frame until the await below has
  // finished.
  Engine::Task<Services::Social::FacebookConnectResult> connecting = facebook->Connect(
      Shell::Environment::FacebookTokenPermissions(), Shell::Environment::AutoConfirmSocialNetworkConflict);
  co_return co_await connecting;
}

// Uploads the recent log once the support mail is composed, so support can match the two.
class RecentLogUpload : public Common::ILogSpooler {
 public:
  Engine::Task<bool> UploadLogs() override {
    const Common::HttpRequestManager* requests = ServiceLocator::Requests();
    // Without a request manager nothing is sent, and the caller gets an already finished task
    // holding false.
    if (requests == nullptr) return Engine::Task<bool>::FromResult(false);
    return LogSpooler::UploadLogs(*requests);
  }
};

// Where discovery placed the device; none until its reply came with geo data.
std::optional<Common::SupportMailGeo> DiscoveredGeo() {
  const Shell::Environment* environment = Shell::Environment::Current();
  if (environment == nullptr || !environment->Geo) return std::nullopt;
  // The two fields have different sources: the country comes from the environment, the ISO code
  // from the game state. The code can therefore be empty while the country is filled.
  return Common::SupportMailGeo{.Country = environment->Geo->Country,
                                .CountryIso = GameState::GeoIpCountryIso().value_or("")};
}

// The push messaging token of the running social service; none without one.
Engine::Task<std::optional<std::string>> PushToken() {
  Services::Social::SocialManager* social = RunningSocial();
  Services::Social::PushNotificationManager* push = social != nullptr ? social->PushNotifs() : nullptr;
  // This function is no coroutine: it hands back either a finished task with no token or the push
  // manager's own task.
  if (push == nullptr) return Engine::Task<std::optional<std::string>>::FromResult(std::nullopt);
  return push->GetFirebaseTokenAsync();
}

// The device has no composer of ours: the stand-in keeps the mail and opens it as a mailto: link.
void OpenSupportMail(std::optional<std::string> subject) {
  // These statics are built on the first call and kept until the program ends, because the mail
  // refers to the other three and its prompt may still be running after this function returns. The
  // mail is declared last so that it is built after them and destroyed before them. Name, id and
  // address are fixed at that first call, while location and push token are passed as functions,
  // to be read when a mail needs them.
  static SupportMailFactsReader facts(GameConstants::AppDisplayName, std::to_string(GameConstants::AppId),
                                      GameConstants::SupportEmail(), {.Geo = DiscoveredGeo, .PushToken = PushToken});
  static Common::RecordingEmailComposer composer(true);
  static RecentLogUpload logs;
  static Common::SupportEmail mail(facts, composer, &logs);
  // Nobody awaits the prompt, so the wrapper takes over the task and its errors.
  Common::TaskExtensions::WrapErrors(mail.Prompt(std::move(subject)));
}

// Gives no text in three cases: no account manager, no active account, or an account whose only
// active credential is the device's own.
std::optional<std::string> AccountDescription() {
  Services::Social::SocialManager* social = RunningSocial();
  const Services::Accounts::UserAccountManager* accounts = social != nullptr ? social->AccountManager() : nullptr;
  if (accounts == nullptr || !accounts->ActiveAccount() || !accounts->ActiveAccount()->HasActiveNonDeviceCredential())
    return std::nullopt;
  return accounts->ActiveAccount()->GetActiveAccountDescriptionText();
}

// Empty until the chat has measured a latency, so status and player count are withheld until then
// too. The cast to milliseconds cuts off fractions: a reading of 87.9 ms is reported as 87.
std::optional<SettingsDialogHooks::ChatReading> ChatStatus() {
  Services::Social::SocialManager* social = RunningSocial();
  const Services::Social::ChatManager* chat = social != nullptr ? social->Chat() : nullptr;
  if (chat == nullptr || !chat->LastLatencyReading()) return std::nullopt;
  return SettingsDialogHooks::ChatReading{
      .SocketStatus = chat->SocketStatus(),
      .PlayersOnline = chat->LastCCUCount(),
      .LatencyMilliseconds =
          std::chrono::duration_cast<std::chrono::milliseconds>(*chat->LastLatencyReading()).count()};
}

void InstallAccountAndSocialHooks(SettingsDialogHooks& hooks) {
  hooks.AccountDescription = AccountDescription;
  hooks.SocialOffline = [] {
    const Services::Social::SocialManager* social = RunningSocial();
    // A missing social service counts as offline.
    return social == nullptr || social->IsOffline();
  };
  hooks.FacebookConnected = [] {
    const Services::Social::FacebookBindings* facebook = RunningFacebook();
    return facebook != nullptr && facebook->IsConnected();
  };
  // Copies the outcome into the dialog's own result type, so the dialog needs no social service
  // type. The lambda must stay free of captures: a coroutine's captures live in the lambda object,
  // not in its frame, and could be gone after the await.
  hooks.ConnectFacebook = []() -> Engine::Task<SettingsDialogHooks::ConnectResult> {
    const Services::Social::FacebookConnectResult result = co_await ConnectFacebook();
    co_return SettingsDialogHooks::ConnectResult{.Successful = result.Successful,
                                                 .PlayerApproved = result.PlayerApproved};
  };
  hooks.ChatStatus = ChatStatus;
}

void InstallConsentAndPromotionHooks(SettingsDialogHooks& hooks) {
  hooks.ShouldShowPrivacySettings = [] {
    const ComplianceManager* compliance = ComplianceManager::Installed();
    // Without an installed compliance manager the privacy entry stays hidden, and the opener below
    // does nothing.
    return compliance != nullptr && compliance->ShouldShowPrivacySettingsButton();
  };
  hooks.OpenPrivacySettings = [] {
    if (ComplianceManager* compliance = ComplianceManager::Installed())
      Common::TaskExtensions::WrapErrors(compliance->OnPrivacySettingsClicked());
  };
  hooks.OpenPromotionCodes = [] { Common::TaskExtensions::WrapErrors(PromotionCodeEntryDialog::Display()); };
  // No subject is given here, unlike the mails from the soft prompts and the message of the day.
  hooks.SupportMail = [] { OpenSupportMail(std::nullopt); };
  hooks.Breadcrumb = [](const std::string& text) { Services::Trace::Trace::Log(text, true); };
}

}  // namespace

// The account screen's entries are filled by the account boot.
void InstallSettingsHooks() {
  // A reference to the dialog's shared table, filled field by field. Assigning a whole new table
  // here would wipe entries that other boot steps have set.
  SettingsDialogHooks& hooks = SettingsDialog::Hooks();
  // The build flag and the two page addresses are plain values, read once at install; a later
  // change to them would not reach the dialog.
  hooks.IsReleaseBuild = GameConstants::IsReleaseBuild();
  hooks.TermsOfUseUrl = GameConstants::TermsOfUseUrl();
  hooks.PrivacyPolicyUrl = GameConstants::PrivacyPolicyUrl();
  hooks.AppVersion = []() -> std::optional<std::string> {
    MainGame* game = MainGame::Instance();
    return game != nullptr ? game->AppVersion() : std::nullopt;
  };
  hooks.Restart = [] {
    if (MainGame* game = MainGame::Instance()) game->Restart();
  };
  hooks.OpenDeveloperSettings = [] { DeveloperSettingsDialog::Display(); };
  hooks.OpenSubscriptionInformation = [] { SubscriptionInformationDialog::Display(); };
  hooks.OpenPlayerDetails = [] {
    // The profile is asked for when the details are opened, so the profile hooks must be filled by
    // then, not at install.
    Common::TaskExtensions::WrapErrors(PlayerDetailsDialog::Display(ProfileServices::Hooks().CurrentProfile()));
  };
  hooks.EditProfile = []() -> Engine::Task<void> { co_await EditPlayerProfileDialog::Display(); };
  hooks.SupportedLocales = [] {
    LocalizationManager* localization = RunningLocalization();
    // Without localization the list still holds one locale, so a caller never gets an empty list
    // from this fallback.
    return localization != nullptr ? localization->GetSupportedLocales() : std::vector<std::string>{"en-US"};
  };
  hooks.ReloadLocalization = []() -> Engine::Task<bool> {
    LocalizationManager* localization = RunningLocalization();
    if (localization == nullptr) co_return false;
    // Reloading runs the localization's initialisation again on the same object; false also stands
    // for no localization being there.
    Engine::Task<bool> loaded = localization->Init();
    co_return co_await loaded;
  };
  InstallAccountAndSocialHooks(hooks);
  InstallConsentAndPromotionHooks(hooks);
}

void InstallMOTDHooks() {
  // This hook is a static member of the layout template, not an entry in a table. The name is made
  // a string first so that the suffix can be appended; an app named "Example" would give "Example
  // Feedback".
  MOTDLayoutTemplate::SupportMail = [] { OpenSupportMail(std::string(GameConstants::AppDisplayName) + " Feedback"); };
}

void InstallSoftPromptHooks() {
  SoftPromptHooks& hooks = SoftPromptHooks::Installed();
  hooks.AppDisplayName = GameConstants::AppDisplayName;
  hooks.PromptForPushPermissions = []() -> Engine::Task<bool> {
    Services::Social::SocialManager* social = RunningSocial();
    auto* push = social != nullptr ? social->PushNotifs() : nullptr;
    // With no push service the player is not asked and the answer is false.
    if (push == nullptr) co_return false;
    Engine::Task<bool> asking = push->PromptForPermissions();
    co_return co_await asking;
  };
  // Same connect as in the settings dialog, copied into the soft prompts' separate result type.
  hooks.ConnectFacebook = []() -> Engine::Task<SoftPromptHooks::ConnectResult> {
    const Services::Social::FacebookConnectResult result = co_await ConnectFacebook();
    co_return SoftPromptHooks::ConnectResult{.Successful = result.Successful, .PlayerApproved = result.PlayerApproved};
  };
  hooks.SupportMail = [](const std::string& subject) { OpenSupportMail(subject); };
}

}  // namespace Vevidu::Game
