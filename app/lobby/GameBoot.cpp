#include "app/lobby/GameBoot.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/core/AppServices.h"
#include "app/core/GameConstants.h"
#include "app/core/MainGame.h"
#include "app/core/StartupGraph.h"
#include "app/lobby/AccountBoot.h"
#include "app/lobby/DevToolsReachInstall.h"
#include "app/lobby/LobbyTemplates.h"
#include "app/lobby/LocalPlayerDependencyAction.h"
#include "app/localization/LocalizationManager.h"
#include "app/logging/LogSpooler.h"
#include "app/startup/ParallelDependencyExecutor.h"
#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "engine/device/Files.h"
#include "engine/net/HttpClient.h"
#include "features/achievements/decoration/DecorationTemplates.h"
#include "features/ads/WatchToEarnTemplates.h"
#include "features/analytics/AnalyticsDialogTemplates.h"
#include "features/devtools/DevToolsTemplates.h"
#include "features/devtools/DeveloperSettingsDialog.h"
#include "features/ladders/dueljourney/DuelJourneyTemplates.h"
#include "features/ladders/racemode/RaceModeTemplates.h"
#include "features/ladders/rankingchallenge/RankingChallengeTemplates.h"
#include "features/leaderboards/DailyLeaderboardTemplates.h"
#include "features/leagues/LeagueTemplates.h"
#include "features/lobby/carousel/CarouselTemplates.h"
#include "features/planner/PlannerTemplates.h"
#include "features/profile/EditPlayerProfileDialog.h"
#include "features/profile/PlayerDetailsDialog.h"
#include "features/profile/ProfileServices.h"
#include "features/profile/ProfileTemplates.h"
#include "features/rewards/dailybonus/DailyBonusTemplates.h"
#include "features/rewards/pickprize/PickPrizeTemplates.h"
#include "features/rewards/presentation/RewardPresentationTemplates.h"
#include "features/rewards/prizewheel/PrizeWheelDialog.h"
#include "features/rewards/prizewheel/PrizeWheelTemplates.h"
#include "features/rewards/temple/TempleTemplates.h"
#include "features/settings/SettingsDialog.h"
#include "features/settings/SettingsTemplates.h"
#include "features/shop/ShopChestsView.h"
#include "features/shop/ShopResourceDialogs.h"
#include "features/shop/SubscriptionDialogUtils.h"
#include "features/softprompts/SoftPromptHooks.h"
#include "features/softprompts/SoftPromptTemplates.h"
#include "features/teams/TeamDialogTemplates.h"
#include "features/tiles/TileTemplates.h"
#include "features/tutorials/TutorialTemplates.h"
#include "features/words/WordTemplates.h"
#include "features/xpromo/XPromoTemplates.h"
#include "match/screen/MatchScreenTemplates.h"
#include "services/social/FacebookBindings.h"
#include "services/social/SocialManager.h"
#include "services/social/SocialNetworkManager.h"
#include "services/social/push/PushNotificationManager.h"
#include "ui/UiTemplates.h"

namespace Vevidu::Game {

Shell::Environment GameBoot::LoadEnvironment(const char* appVersion) {
  const char* settingsFile = std::getenv("PELLMORA_ENVIRONMENT_SETTINGS");
  if (settingsFile == nullptr || *settingsFile == '\0')
    throw std::invalid_argument("PELLMORA_ENVIRONMENT_SETTINGS names no settings file");
  const auto text = Engine::Files::ReadAllText(settingsFile);
  if (!text) throw std::invalid_argument("The environment settings file cannot be read");
  return Shell::Environment::Load("version=" + std::string(appVersion) + "\n",
                                  Shell::Environment::Settings::Parse(*text));
}

void GameBoot::TrustServices(const Shell::Environment& environment) {
  Engine::HttpClientSettings settings;
  settings.CertificateAuthorityFile = environment.GetSettings().CertificateAuthorityFile;
  Engine::HttpClient::Main().SetSettings(settings);
}

namespace {

LocalizationManager* RunningLocalization() {
  MainGame* game = MainGame::Instance();
  return game != nullptr && game->Services() != nullptr ? game->Services()->Localization() : nullptr;
}

// The settings dialog's reach into the shell; the account entries are the account screens'.
void InstallSettingsHooks() {
  SettingsDialogHooks& hooks = SettingsDialog::Hooks();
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
  hooks.OpenPlayerDetails = [] {
    Common::TaskExtensions::WrapErrors(PlayerDetailsDialog::Display(ProfileServices::Hooks().CurrentProfile()));
  };
  hooks.EditProfile = []() -> Engine::Task<void> { co_await EditPlayerProfileDialog::Display(); };
  hooks.SupportedLocales = [] {
    LocalizationManager* localization = RunningLocalization();
    return localization != nullptr ? localization->GetSupportedLocales() : std::vector<std::string>{"en-US"};
  };
  hooks.ReloadLocalization = []() -> Engine::Task<bool> {
    LocalizationManager* localization = RunningLocalization();
    if (localization == nullptr) co_return false;
    Engine::Task<bool> loaded = localization->Init();
    co_return co_await loaded;
  };
}

Services::Social::SocialManager* RunningSocial() {
  return dynamic_cast<Services::Social::SocialManager*>(ServiceLocator::Social());
}

// The soft prompts' reach into the social client; no support mail composer is wired in the shell yet.
void InstallSoftPromptHooks() {
  SoftPromptHooks& hooks = SoftPromptHooks::Installed();
  hooks.AppDisplayName = GameConstants::AppDisplayName;
  hooks.PromptForPushPermissions = []() -> Engine::Task<bool> {
    Services::Social::SocialManager* social = RunningSocial();
    auto* push = social != nullptr ? social->PushNotifs() : nullptr;
    if (push == nullptr) co_return false;
    Engine::Task<bool> asking = push->PromptForPermissions();
    co_return co_await asking;
  };
  hooks.ConnectFacebook = []() -> Engine::Task<SoftPromptHooks::ConnectResult> {
    Services::Social::SocialManager* social = RunningSocial();
    const auto* networks = social != nullptr ? social->SocialNetworks() : nullptr;
    auto* facebook = networks != nullptr ? networks->Facebook() : nullptr;
    if (facebook == nullptr) co_return SoftPromptHooks::ConnectResult{};
    Engine::Task<Services::Social::FacebookConnectResult> connecting = facebook->Connect(
        Shell::Environment::FacebookTokenPermissions(), Shell::Environment::AutoConfirmSocialNetworkConflict);
    const Services::Social::FacebookConnectResult result = co_await connecting;
    co_return SoftPromptHooks::ConnectResult{.Successful = result.Successful, .PlayerApproved = result.PlayerApproved};
  };
}

}  // namespace

void GameBoot::RegisterTemplates() {
  RegisterAnalyticsDialogTemplates();
  RegisterUiTemplates();
  RegisterMatchScreenTemplates();
  RegisterLobbyTemplates();
  ShopResourceDialogs::InstallShopScreens();
  RegisterDecorationTemplates();
  RegisterWordTemplates();
  RegisterLeagueTemplates();
  InstallRewardPresentation();
  RegisterPrizeWheelTemplates();
  RegisterTileTemplates();
  RegisterTempleTemplates();
  RegisterDailyBonusTemplates();
  RegisterTeamDialogTemplates();
  RegisterDuelJourneyTemplates();
  // The ad ladder's dialog and the feature bar's button for it, and the watch-to-earn prompt.
  RegisterWatchToEarnTemplates();
  RegisterTutorialTemplates();
  RegisterDevToolsTemplates();
  InstallDevToolsReach();
  // The lobby carousel and its own pages.
  RegisterCarouselTemplates();
  // The subscription dialogs link the maker's pages that the settings name.
  SubscriptionDialogUtils::SetLegalLinks(GameConstants::PrivacyPolicyUrl(), GameConstants::TermsOfUseUrl(),
                                         GameConstants::CancelSubscriptionHelpUrl());
  RegisterSettingsTemplates();
  RegisterPlannerTemplates();
  InstallSettingsHooks();
  RegisterSoftPromptTemplates();
  InstallSoftPromptHooks();
  RegisterXPromoTemplates();
  InstallAccountHooks();
  // Profile editing, the player search and card, and the statistics screen.
  RegisterProfileTemplates();
  // The shop's chests open the shop's prize wheel, whose library builds on the shop.
  ShopChestsView::OpenShopWheel = [] { return PrizeWheelDialog::Display(true); };
  RegisterPickPrizeTemplates();
  RegisterRaceModeTemplates();
  RegisterRankingChallengeTemplates();
  // The daily boards' pill on the home tab, their dialog and their over dialog.
  DailyLeaderboardTemplates::Register();
}

MainGame::Settings GameBoot::Settings() {
  MainGame::Settings boot{.LogSpool = &LogSpooler::Spool()};
  boot.MakeExecutor = [](AppServices& services, StartupContext& context) {
    auto executor = std::make_shared<ParallelDependencyExecutor>();
    executor->AddDependency(std::make_unique<LocalPlayerDependencyAction>(services));
    AddStartupSteps(*executor, services, context);
    return executor;
  };
  return boot;
}

}  // namespace Vevidu::Game
