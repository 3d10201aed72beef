/*
 * Takes one start-up run apart: it frees the run's managers, dependents before what they depend
 * on, and empties the hub slots that lead to them. A slot is emptied while its manager is still
 * alive, and only if it still holds this run's own object, so a manager installed by someone else
 * stays in place. The order of the resets is the contract here. The manager members are raw or
 * owning pointers that the steps fill as they go, so a run may be torn down half built, with any
 * of them still null.
 */
#include "app/core/StartupContext.h"

#include "app/core/SignInStandIns.h"
#include "app/logging/SpooledDebugLogs.h"
#include "app/manifest/ManifestManager.h"
#include "app/notifications/LocalNotifManager.h"
#include "app/remoteconfig/GlobalExperimentManager.h"
#include "app/remoteconfig/RemoteConfigurationManager.h"
#include "app/time/TimeManager.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "content/EntityTemplateManager.h"
#include "content/FeatureManager.h"
#include "features/achievements/AchievementsManager.h"
#include "features/achievements/SeasonalAchievementsManager.h"
#include "features/achievements/decoration/TaskManager.h"
#include "features/ads/AdLadderManager.h"
#include "features/ads/AdMediationManager.h"
#include "features/ads/MainAdBanner.h"
#include "features/ads/RewardedVideoAds.h"
#include "features/analytics/ComplianceManager.h"
#include "features/devtools/DevToolsReach.h"
#include "features/events/GameEventManager.h"
#include "features/events/ScoreEventManager.h"
#include "features/ladders/dueljourney/DuelJourneyManager.h"
#include "features/leaderboards/DailyLeaderboardManager.h"
#include "features/leaderboards/EventRewardScreens.h"
#include "features/leagues/GameLeagueManager.h"
#include "features/motd/MOTDManager.h"
#include "features/planner/InterstitialPlanner.h"
#include "features/rateapp/IRateAppManager.h"
#include "features/store/lto/LTOManager.h"
#include "features/store/piggybank/PiggyBankManager.h"
#include "features/store/progressive/ProgressiveIapManager.h"
#include "features/store/shop/ShopManager.h"
#include "features/teams/GameChatManager.h"
#include "features/teams/GameTeamManager.h"
#include "features/teams/PersonalInviteLinkManager.h"
#include "features/teams/TeamEventManager.h"
#include "features/tiles/CollectionLevelManager.h"
#include "features/tutorials/FtueUnlockingFeaturesManager.h"
#include "features/tutorials/UXScriptManager.h"
#include "features/xpromo/XPromoManager.h"
#include "match/features/FeatureHardBotManager.h"
#include "match/play/GameMatchManager.h"
#include "match/screen/IInterstitialPlanner.h"
#include "match/stakes/GameStakesManager.h"
#include "platform/ads/IAdMediation.h"
#include "platform/ads/StandInPreBidder.h"
#include "platform/review/ReviewManager.h"
#include "player/pipeline/LocalSimulationManager.h"
#include "player/pipeline/PlayerCommandRegistry.h"
#include "player/rules/RegeneratingResourceManager.h"
#include "services/accounts/UserAccountManager.h"
#include "services/discovery/ProductCatalogManager.h"
#include "services/links/LinkManager.h"
#include "services/promocodes/PromoCodeManager.h"
#include "services/social/GameProfileManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/images/ImageCache.h"
#include "services/social/images/ProfileImageCache.h"
#include "services/storage/StorageManager.h"

namespace Vevidu::Game {

StartupContext::StartupContext(Common::HttpRequestManager& requests) : requests_(requests) {}

// Defined here and not in the header because the header only forward-declares the manager types,
// and unique_ptr needs the complete type to delete. After an earlier explicit TearDown the
// pointers are null, so the slot tests are skipped or change nothing and the resets do nothing.
StartupContext::~StartupContext() { TearDown(); }

void StartupContext::TearDown() {
  // Has to stay above the first reset: further down, a step that resumes late could find the guard
  // still alive while some of the managers are already gone.
  Lifetime.End();
  // The pattern for the slots below. The null test skips a manager this run never made, and the
  // identity test leaves a slot alone that another owner has filled since. Emptying comes before
  // the reset so that the slot never holds a dangling pointer.
  if (DebugLogs != nullptr && IDebugLogs::Installed() == DebugLogs.get()) IDebugLogs::Install(nullptr);
  DebugLogs.reset();
  if (UXScripts != nullptr && ServiceLocator::UXScripts() == UXScripts.get()) ServiceLocator::SetUXScripts(nullptr);
  UXScripts.reset();
  if (FtueUnlockingFeatures != nullptr && ServiceLocator::FtueUnlockingFeatures() == FtueUnlockingFeatures.get())
    ServiceLocator::SetFtueUnlockingFeatures(nullptr);
  FtueUnlockingFeatures.reset();
  if (LocalNotifs != nullptr && ServiceLocator::LocalNotifs() == LocalNotifs.get())
    ServiceLocator::SetLocalNotifs(nullptr);
  LocalNotifs.reset();
  // The invite link posts through the share-link client.
  PersonalInviteLinks.reset();
  // The planner shows the ads of the manager: it goes before it.
  if (Planner != nullptr && IInterstitialPlanner::Installed() == Planner.get()) IInterstitialPlanner::Install(nullptr);
  Planner.reset();
  // The banner and the manager work on the SDK: they go first.
  if (RewardedVideos != nullptr && ServiceLocator::RewardedVideos() == RewardedVideos.get())
    ServiceLocator::SetRewardedVideos(nullptr);
  RewardedVideos.reset();
  if (AdLadders != nullptr && ServiceLocator::AdLadders() == AdLadders.get()) ServiceLocator::SetAdLadders(nullptr);
  AdLadders.reset();
  Banner.reset();
  DevToolsReach& reach = DevToolsReach::Get();
  // No null test is needed here: when Ads is null the comparison only holds if the slot is null
  // too, and writing null then changes nothing. The same goes for the compliance slot below.
  if (reach.Ads == Ads.get()) reach.Ads = nullptr;
  Ads.reset();
  // The pre-bidder and the SDK outlive the ad manager, the banner and the planner, all gone by
  // now.
  PreBidder.reset();
  AdSdk.reset();
  if (reach.Compliance == Compliance.get()) reach.Compliance = nullptr;
  Compliance.reset();
  // Freed after the compliance manager, which is made together with it by the same step.
  ConsentSdk.reset();
  Features.reset();
  // Chat, teams, matches, stakes, leagues and the profile meta all go while the social client
  // still exists; that client is freed much further down.
  if (Chat != nullptr && ServiceLocator::Chat() == Chat.get()) ServiceLocator::SetChat(nullptr);
  Chat.reset();
  if (Teams != nullptr && ServiceLocator::Teams() == Teams.get()) ServiceLocator::SetTeams(nullptr);
  Teams.reset();
  if (GameMatches != nullptr && ServiceLocator::GameMatches() == GameMatches.get())
    ServiceLocator::SetGameMatches(nullptr);
  GameMatches.reset();
  if (Stakes != nullptr && ServiceLocator::GameStakes() == Stakes.get()) ServiceLocator::SetGameStakes(nullptr);
  Stakes.reset();
  if (Leagues != nullptr && ServiceLocator::Leagues() == Leagues.get()) ServiceLocator::SetLeagues(nullptr);
  // One league manager fills two slots, the leagues and the boosters. Each is tested by itself,
  // since either may have been taken over separately, and both must be empty before the reset
  // below.
  if (Leagues != nullptr && ServiceLocator::LeagueBoosters() == Leagues.get())
    ServiceLocator::SetLeagueBoosters(nullptr);
  Leagues.reset();
  if (ProfileMeta != nullptr && ServiceLocator::GameProfileManager() == ProfileMeta.get())
    ServiceLocator::SetGameProfileManager(nullptr);
  ProfileMeta.reset();
  // Only the slots are emptied here, not the client itself. The profiles and their images are
  // reached through the client, so their slots can be compared only while it lives. The
  // achievements and event managers freed further down still have a living client behind them, but
  // from here on the hub no longer hands it out.
  if (Social != nullptr) {
    if (ServiceLocator::Social() == Social.get()) ServiceLocator::SetSocial(nullptr);
    if (Social->Profiles() != nullptr && ServiceLocator::Profiles() == Social->Profiles())
      ServiceLocator::SetProfiles(nullptr);
    if (Social->ProfileImages() != nullptr && ServiceLocator::ProfileImages() == Social->ProfileImages())
      ServiceLocator::SetProfileImages(nullptr);
  }
  // Made last by the identify step; the shop asks the promotion-code client.
  if (MOTDs != nullptr && ServiceLocator::MOTDs() == MOTDs.get()) ServiceLocator::SetMOTDs(nullptr);
  MOTDs.reset();
  if (XPromos != nullptr && ServiceLocator::XPromo() == XPromos.get()) ServiceLocator::SetXPromo(nullptr);
  XPromos.reset();
  // After the cross-promotion manager, whose splash pictures come through this cache.
  PromotionImages.reset();
  if (RateApp != nullptr && ServiceLocator::RateApp() == RateApp.get()) ServiceLocator::SetRateApp(nullptr);
  RateApp.reset();
  // After the rate-app manager, which is built over it.
  Review.reset();
  // Before the promotion-code client, which is freed further down together with the share links.
  Shop.reset();
  if (ProgressiveOffer != nullptr && ServiceLocator::ProgressiveIap() == ProgressiveOffer.get())
    ServiceLocator::SetProgressiveIap(nullptr);
  ProgressiveOffer.reset();
  if (PiggyBank != nullptr && ServiceLocator::PiggyBank() == PiggyBank.get()) ServiceLocator::SetPiggyBank(nullptr);
  PiggyBank.reset();
  Offers.reset();
  Tasks.reset();
  if (TeamEvents != nullptr && ServiceLocator::TeamEventManager() == TeamEvents.get())
    ServiceLocator::SetTeamEventManager(nullptr);
  TeamEvents.reset();
  SeasonalAchievements.reset();
  // The achievements read the social client and queue player commands, so they have to be gone
  // before Social and Commands are reset below.
  if (Achievements != nullptr && ServiceLocator::Achievements() == Achievements.get())
    ServiceLocator::SetAchievements(nullptr);
  Achievements.reset();
  if (CollectionLevels != nullptr && ServiceLocator::CollectionLevelManager() == CollectionLevels.get())
    ServiceLocator::SetCollectionLevelManager(nullptr);
  CollectionLevels.reset();
  if (RegeneratingResources != nullptr && ServiceLocator::RegeneratingResourceManager() == RegeneratingResources.get())
    ServiceLocator::SetRegeneratingResourceManager(nullptr);
  RegeneratingResources.reset();
  if (HighScoreEvents != nullptr && ServiceLocator::HighScoreEventManager() == HighScoreEvents.get())
    ServiceLocator::SetHighScoreEventManager(nullptr);
  HighScoreEvents.reset();
  if (TotalScoreEvents != nullptr && ServiceLocator::TotalScoreEventManager() == TotalScoreEvents.get())
    ServiceLocator::SetTotalScoreEventManager(nullptr);
  TotalScoreEvents.reset();
  if (DailyLeaderboards != nullptr && ServiceLocator::DailyLeaderboardManager() == DailyLeaderboards.get())
    ServiceLocator::SetDailyLeaderboardManager(nullptr);
  DailyLeaderboards.reset();
  // The score events and the daily boards show their reward sequences on these screens, so the
  // screens go after all three.
  EventRewards.reset();
  if (DuelJourney != nullptr && ServiceLocator::DuelJourney() == DuelJourney.get())
    ServiceLocator::SetDuelJourney(nullptr);
  DuelJourney.reset();
  // The score events, the daily boards and the duel journey reach this manager through the
  // context, so it follows them. It must still precede the social client, whose events it works
  // on.
  if (GameEvents != nullptr && ServiceLocator::Events() == GameEvents.get()) ServiceLocator::SetEvents(nullptr);
  GameEvents.reset();
  if (HardBots != nullptr && ServiceLocator::FeatureHardBotManager() == HardBots.get())
    ServiceLocator::SetFeatureHardBotManager(nullptr);
  HardBots.reset();
  // Both post with the accounts' tokens; the link client reads the game clock.
  PromoCodes.reset();
  Links.reset();
  // It signs pictures through the storage client and posts with the accounts' tokens: it goes before both.
  Social.reset();
  // After the social client, whose bindings use these sign-in SDKs.
  SignIn.reset();
  if (Simulation != nullptr) {
    // Asks the simulation for its active player, so this must run before the simulation is freed.
    // If a different player record is installed by then, it stays.
    if (GameState::Player() == Simulation->ActivePlayer()) GameState::SetPlayer(nullptr);
    if (ServiceLocator::SimulationManager() == Simulation.get()) ServiceLocator::SetSimulationManager(nullptr);
  }
  // The slot is emptied here, but the accounts are freed only after the simulation and the storage
  // client, which still depend on them.
  if (Accounts != nullptr && ServiceLocator::UserAccountManager() == Accounts.get())
    ServiceLocator::SetUserAccountManager(nullptr);
  // The simulation uploads through the storage client's save-state manager: it goes first.
  Simulation.reset();
  // The simulation was made with this registry, so the registry outlives it.
  Commands.reset();
  // Ends the subscription while the storage client is still alive, so no callback can arrive
  // during the client's destruction.
  StorageSessionInvalidated.Reset();
  Storage.reset();
  Accounts.reset();
  // The template, manifest and time slots are emptied together, ahead of the remote configuration
  // and the experiments. The three objects themselves live until after those two are freed.
  if (Templates != nullptr && ServiceLocator::GlobalEntityTemplateManager() == Templates.get())
    ServiceLocator::SetGlobalEntityTemplateManager(nullptr);
  if (Manifest != nullptr && ServiceLocator::Manifest() == Manifest.get()) ServiceLocator::SetManifest(nullptr);
  if (Time != nullptr && ServiceLocator::Time() == Time.get()) ServiceLocator::SetTime(nullptr);
  RemoteConfiguration.reset();
  GlobalExperiments.reset();
  // Not owned, so the pointer is only forgotten, once the remote configuration made over Firebase
  // is gone.
  Firebase = nullptr;
  Templates.reset();
  Manifest.reset();
  Time.reset();
  ProductCatalog.reset();
  // A plain value, so it is overwritten with an empty result instead of reset. The consent and ad
  // settings, LoadRemoteConfiguration and Sessions are inputs to a run and keep their values
  // through a teardown.
  Discovery = {};
}

}  // namespace Vevidu::Game
