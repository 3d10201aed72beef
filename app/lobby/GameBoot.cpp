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
#include "app/lobby/FeatureHooksInstall.h"
#include "app/lobby/LobbyTemplates.h"
#include "app/lobby/LocalPlayerDependencyAction.h"
#include "app/logging/LogSpooler.h"
#include "app/startup/ParallelDependencyExecutor.h"
#include "common/TaskExtensions.h"
#include "engine/device/Files.h"
#include "engine/net/HttpClient.h"
#include "features/achievements/DailyGoalsMatchEndLink.h"
#include "features/achievements/decoration/DecorationTemplates.h"
#include "features/achievements/screens/AchievementsScreenTemplates.h"
#include "features/ads/WatchToEarnTemplates.h"
#include "features/analytics/AnalyticsDialogTemplates.h"
#include "features/analytics/PromotionCodeEntryDialog.h"
#include "features/devtools/DevToolsTemplates.h"
#include "features/events/EventScreenTemplates.h"
#include "features/ladders/dueljourney/DuelJourneyTemplates.h"
#include "features/ladders/racemode/RaceModeTemplates.h"
#include "features/ladders/rankingchallenge/RankingChallengeTemplates.h"
#include "features/leaderboards/DailyLeaderboardTemplates.h"
#include "features/leaderboards/LeaderboardDialogTemplates.h"
#include "features/leagues/LeagueTemplates.h"
#include "features/lobby/carousel/CarouselTemplates.h"
#include "features/planner/PlannerTemplates.h"
#include "features/profile/EditPlayerProfileDialog.h"
#include "features/profile/ProfileTemplates.h"
#include "features/rewards/dailybonus/DailyBonusTemplates.h"
#include "features/rewards/pickprize/PickPrizeTemplates.h"
#include "features/rewards/presentation/RewardPresentationTemplates.h"
#include "features/rewards/prizewheel/PrizeWheelDialog.h"
#include "features/rewards/prizewheel/PrizeWheelTemplates.h"
#include "features/rewards/temple/TempleTemplates.h"
#include "features/settings/SettingsTemplates.h"
#include "features/shop/ShopChestsView.h"
#include "features/shop/ShopResourceDialogs.h"
#include "features/shop/SubscriberRewardsDialog.h"
#include "features/shop/SubscriptionDialogUtils.h"
#include "features/softprompts/SoftPromptTemplates.h"
#include "features/teams/TeamDialogTemplates.h"
#include "features/tiles/TileTemplates.h"
#include "features/tutorials/TutorialTemplates.h"
#include "features/words/WordTemplates.h"
#include "features/xpromo/XPromoTemplates.h"
#include "match/screen/MatchScreenTemplates.h"
#include "ui/UiTemplates.h"
#include "ui/widgets/PlayerProfileWidget.h"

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

void GameBoot::RegisterTemplates() {
  RegisterAnalyticsDialogTemplates();
  RegisterUiTemplates();
  RegisterMatchScreenTemplates();
  RegisterLobbyTemplates();
  ShopResourceDialogs::InstallShopScreens();
  RegisterDecorationTemplates();
  // The match end's daily goals.
  DailyGoalsMatchEndLink::Install();
  // The achievements dialog, its tutorial and the feature bar's achievements button.
  RegisterAchievementsScreenTemplates();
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
  InstallMOTDHooks();
  RegisterXPromoTemplates();
  InstallAccountHooks();
  // Profile editing, the player search and card, and the statistics screen.
  RegisterProfileTemplates();
  // The player's card opens the profile editing from its name.
  PlayerProfileWidget::EditProfile = [] { return EditPlayerProfileDialog::Display(); };
  // The shop's chests open the shop's prize wheel, whose library builds on the shop.
  ShopChestsView::OpenShopWheel = [] { return PrizeWheelDialog::Display(true); };
  // Closing the promotion-code dialog shows the subscriber rewards due, whose library builds on it.
  PromotionCodeEntryDialog::AfterClose = [] {
    Common::TaskExtensions::WrapErrors(SubscriberRewardsDialog::DisplayIfRelevant());
  };
  RegisterPickPrizeTemplates();
  RegisterRaceModeTemplates();
  RegisterRankingChallengeTemplates();
  // The events' screens, HUD and dialogs, the reward chest the event and daily-board sequences end on among them.
  EventScreenTemplates::Register();
  // The daily boards' pill on the home tab, their dialog and their over dialog.
  DailyLeaderboardTemplates::Register();
  // The global and friends leaderboards that the feature bar's button opens.
  LeaderboardDialogTemplates::Register();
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
