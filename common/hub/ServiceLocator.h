#pragma once

namespace Vevidu::Common {
class HttpRequestManager;
class IAssetManager;
class IProfileImageCache;
class IProfileManager;
class IUIManager;
}  // namespace Vevidu::Common

namespace Vevidu::Game {

class BugSnagManager;
class EntityTemplateManager;
class IS3Manager;
class IGrantManager;
class IIAPManager;
class IAdjustManager;
class IAnalyticsManager;
class ICollectionLevelManager;
class IGameEventManager;
class IGameLeagueManager;
class IGameProfileManager;
class ILocalNotifManager;
class ILeagueBoosterActivation;
class IMainGame;
class IManifestManager;
class IRemoteConfiguration;
class ISimulationManager;
class IStats;
class ITeamManager;
class IMOTDManager;
class IPlayerPreferencesManager;
class HapticsManager;
class SoundManager;
class ISocialManager;
class ITimeManager;
class IUserAccountManager;
class LevelManager;
class RegeneratingResourceManager;
class ResourceConversionManager;
class IRequirementManager;
class ViewEventBus;
class ViewRequirementsManager;
// The match layer's managers.
class IAchievementsManager;
class IDailyLeaderboardManager;
class IDuelJourneyManager;
class IRankingChallengeManager;
class IScoreEventManager;
class PellmoraGameManager;
class GameMatchManager;
class GameStakesManager;
class IRewardedVideoAds;
class ISuggestedMatchManager;
class FeatureHardBotManager;
// The team chat of the teams feature.
class GameChatManager;
// The shell's deep links.
class DeepLinkManager;
// The word modes' level files and leaderboards.
class ILevelDataManager;
class GameLeaderboardManager;
// The store's piggy bank and progressive offer.
class PiggyBankManager;
class ProgressiveIapManager;
// The ad ladders of the content.
class AdLadderManager;
// The tutorial scripts.
class IUXScriptManager;
class FtueUnlockingFeaturesManager;
// The feature managers made once at bootstrap.
class TeamEventManager;
class PickPrizeManager;
class RaceModeManager;
class AdminManager;
// The interstitial planner's prompts.
class XPromoManager;
class IRateAppManager;

// The shell's hub of managers: one slot per manager, each null until the
// shell fills it. It sits below every layer that reads it, so a slot only
// names its manager's type, typed by the interface of the lowest layer that
// reads it (content reads the requirement, grant and collection-level slots;
// the view helpers read the view slots). The shell owns the managers; the
// slots only point at them, and Reset empties them all when the hub is torn
// down for a restart.
//
// The requirement, view-requirement, grant, level and conversion managers
// are the exception: SetUpDefaults makes them once for the life of the
// process and Reset puts them back after tearing the level manager down.
// Both need the player model's types, so their bodies are in
// player/rules/ServiceLocatorDefaults.cpp. A test may put its own managers in
// any slot, inside a HubScope (common/hub/testing/) that puts the old ones back.
class ServiceLocator {
 public:
  static ISimulationManager* SimulationManager();
  static void SetSimulationManager(ISimulationManager* manager);

  // The game clock behind `GameTime::Now()`.
  static ITimeManager* Time();
  static void SetTime(ITimeManager* time);

  static ViewEventBus* ViewEvents();
  static void SetViewEvents(ViewEventBus* bus);

  // The process's one template manager; the current player's record answers
  // its lookups through this same manager.
  static EntityTemplateManager* GlobalEntityTemplateManager();
  static void SetGlobalEntityTemplateManager(EntityTemplateManager* manager);

  static IManifestManager* Manifest();
  static void SetManifest(IManifestManager* manifest);

  // The analytics counter behind `Stats::Count`.
  static IStats* Stats();
  static void SetStats(IStats* stats);

  // The main game object, whose panic entry the managers call.
  static IMainGame* MainGame();
  static void SetMainGame(IMainGame* game);

  // The HTTP worker of the service clients.
  static Common::HttpRequestManager* Requests();
  static void SetRequests(Common::HttpRequestManager* requests);

  static IUserAccountManager* UserAccountManager();
  static void SetUserAccountManager(IUserAccountManager* manager);

  // Makes the default managers on the first call and installs them.
  static void SetUpDefaults();

  // Null until SetUpDefaults (or a test's own). The player model reads its
  // own managers' wider surface through `RequirementManager::Installed()` and
  // `GrantManager::Installed()`, which read these same slots.
  static IRequirementManager* Requirements();
  static void SetRequirements(IRequirementManager* requirements);
  static ViewRequirementsManager* ViewRequirements();
  static void SetViewRequirements(ViewRequirementsManager* viewRequirements);
  static IGrantManager* Grants();
  static void SetGrants(IGrantManager* grants);
  static Vevidu::Game::LevelManager* LevelManager();
  static void SetLevelManager(Vevidu::Game::LevelManager* levelManager);
  static ResourceConversionManager* ResourceConversion();
  static void SetResourceConversion(ResourceConversionManager* conversion);

  // The card tiles' collection levels, which tile grants in loot tables reach.
  static ICollectionLevelManager* CollectionLevelManager();
  static void SetCollectionLevelManager(ICollectionLevelManager* manager);

  static IAnalyticsManager* Analytics();
  static void SetAnalytics(IAnalyticsManager* analytics);

  // The shell's local notifications.
  static ILocalNotifManager* LocalNotifs();
  static void SetLocalNotifs(ILocalNotifManager* localNotifs);

  // Filled by the start-up step that identifies the player.
  static Vevidu::Game::RegeneratingResourceManager* RegeneratingResourceManager();
  static void SetRegeneratingResourceManager(Vevidu::Game::RegeneratingResourceManager* manager);

  // The merged remote configuration; while none is set every read gives its default.
  static IRemoteConfiguration* RemoteConfiguration();
  static void SetRemoteConfiguration(IRemoteConfiguration* configuration);

  static ISocialManager* Social();
  static void SetSocial(ISocialManager* social);

  static IPlayerPreferencesManager* Preferences();
  static void SetPreferences(IPlayerPreferencesManager* preferences);

  // The UI framework's sound effects and haptics.
  static Vevidu::Game::SoundManager* Sound();
  static void SetSound(Vevidu::Game::SoundManager* sound);
  static Vevidu::Game::HapticsManager* Haptics();
  static void SetHaptics(Vevidu::Game::HapticsManager* haptics);

  // The attribution service's manager.
  static IAdjustManager* Adjust();
  static void SetAdjust(IAdjustManager* adjust);

  static IGameEventManager* Events();
  static void SetEvents(IGameEventManager* events);

  // The game side of the leagues (`GameLeagueManager`).
  static IGameLeagueManager* Leagues();
  static void SetLeagues(IGameLeagueManager* leagues);

  // The league booster's activation, which league-booster grants call.
  static ILeagueBoosterActivation* LeagueBoosters();
  static void SetLeagueBoosters(ILeagueBoosterActivation* boosters);

  static IGameProfileManager* GameProfileManager();
  static void SetGameProfileManager(IGameProfileManager* profiles);

  // The view helpers' managers. Without an asset manager the helpers fall
  // back to the engine's asset registry.
  static Common::IAssetManager* Assets();
  static void SetAssets(Common::IAssetManager* assets);
  static Common::IUIManager* UI();
  static void SetUI(Common::IUIManager* ui);
  // The social profile manager, as the picture loaders see it.
  static Common::IProfileManager* Profiles();
  static void SetProfiles(Common::IProfileManager* profiles);
  static Common::IProfileImageCache* ProfileImages();
  static void SetProfileImages(Common::IProfileImageCache* images);

  // Also tears the level manager down, as remote configuration updates do.
  static void Reset();

  // The crash reporting manager, filled by the first start-up step.
  static BugSnagManager* BugSnag();
  static void SetBugSnag(BugSnagManager* bugSnag);
  // The file-upload service.
  static IS3Manager* S3Manager();
  static void SetS3Manager(IS3Manager* s3Manager);

  // The match-play service and the features a match reports to; a feature
  // whose slot is empty is absent.
  static PellmoraGameManager* Pellmora();
  static void SetPellmora(PellmoraGameManager* pellmora);
  // The game side's match manager, whose match-updated event the waiting overlays follow.
  static GameMatchManager* GameMatches();
  static void SetGameMatches(GameMatchManager* matches);
  // The high-stakes tables and the player's stakes records, made by the social step.
  static GameStakesManager* GameStakes();
  static void SetGameStakes(GameStakesManager* stakes);
  // The lobby's suggested opponents, prepared again whenever the social service's bot list comes up.
  static ISuggestedMatchManager* SuggestedMatchManager();
  static void SetSuggestedMatchManager(ISuggestedMatchManager* suggested);
  // The hard-bot feature, made by the identify step.
  static Vevidu::Game::FeatureHardBotManager* FeatureHardBotManager();
  static void SetFeatureHardBotManager(Vevidu::Game::FeatureHardBotManager* hardBots);
  static IAchievementsManager* Achievements();
  static void SetAchievements(IAchievementsManager* achievements);
  // Rewarded videos; empty: no video is ever available.
  static IRewardedVideoAds* RewardedVideos();
  static void SetRewardedVideos(IRewardedVideoAds* ads);
  static IScoreEventManager* HighScoreEventManager();
  static void SetHighScoreEventManager(IScoreEventManager* manager);
  static IScoreEventManager* TotalScoreEventManager();
  static void SetTotalScoreEventManager(IScoreEventManager* manager);
  static IDailyLeaderboardManager* DailyLeaderboardManager();
  static void SetDailyLeaderboardManager(IDailyLeaderboardManager* manager);
  static IDuelJourneyManager* DuelJourney();
  static void SetDuelJourney(IDuelJourneyManager* duelJourney);
  static IRankingChallengeManager* RankingChallenge();
  static void SetRankingChallenge(IRankingChallengeManager* rankingChallenge);
  // The teams subsystem; empty: teams are off.
  static ITeamManager* Teams();
  static void SetTeams(ITeamManager* teams);
  // The team chat; empty: the social service's initial reply failed.
  static Vevidu::Game::GameChatManager* Chat();
  static void SetChat(Vevidu::Game::GameChatManager* chat);
  // The messages of the day; empty: live-ops messages are dropped.
  static IMOTDManager* MOTDs();
  static void SetMOTDs(IMOTDManager* motds);
  // The store purchase manager, whose initialisation the store step starts.
  static IIAPManager* IapManager();
  static void SetIapManager(IIAPManager* manager);
  // Made by the main game object on every start, before the start-up run.
  static DeepLinkManager* DeepLinks();
  static void SetDeepLinks(DeepLinkManager* deepLinks);
  // The word levels' files; the frame loop updates it while it is set.
  static ILevelDataManager* LevelData();
  static void SetLevelData(ILevelDataManager* levelData);
  // The word modes' leaderboards.
  static GameLeaderboardManager* GameLeaderboard();
  static void SetGameLeaderboard(GameLeaderboardManager* leaderboard);
  // Made by the identify step once the player is loaded.
  static PiggyBankManager* PiggyBank();
  static void SetPiggyBank(PiggyBankManager* piggyBank);
  static ProgressiveIapManager* ProgressiveIap();
  static void SetProgressiveIap(ProgressiveIapManager* progressiveIap);
  static AdLadderManager* AdLadders();
  static void SetAdLadders(AdLadderManager* adLadders);
  // Made by the identify step once the player is loaded.
  static IUXScriptManager* UXScripts();
  static void SetUXScripts(IUXScriptManager* scripts);
  // The one-time new-feature dialogs of the home tab's prompt chain.
  static FtueUnlockingFeaturesManager* FtueUnlockingFeatures();
  static void SetFtueUnlockingFeatures(FtueUnlockingFeaturesManager* manager);
  // The team events of the player's team.
  static Vevidu::Game::TeamEventManager* TeamEventManager();
  static void SetTeamEventManager(Vevidu::Game::TeamEventManager* manager);
  static PickPrizeManager* PickPrize();
  static void SetPickPrize(PickPrizeManager* pickPrize);
  static RaceModeManager* RaceMode();
  static void SetRaceMode(RaceModeManager* raceMode);
  // The developer tools' admin actions.
  static AdminManager* Admin();
  static void SetAdmin(AdminManager* admin);
  // The cross-promotions of the service-discovery reply.
  static XPromoManager* XPromo();
  static void SetXPromo(XPromoManager* xPromo);
  static IRateAppManager* RateApp();
  static void SetRateApp(IRateAppManager* rateApp);

 private:
  friend class HubScope;

  struct Slots {
    ISimulationManager* simulationManager = nullptr;
    ITimeManager* time = nullptr;
    ViewEventBus* viewEvents = nullptr;
    EntityTemplateManager* globalEntityTemplateManager = nullptr;
    IManifestManager* manifest = nullptr;
    IStats* stats = nullptr;
    IMainGame* mainGame = nullptr;
    Common::HttpRequestManager* requests = nullptr;
    IUserAccountManager* userAccountManager = nullptr;
    IRequirementManager* requirements = nullptr;
    ViewRequirementsManager* viewRequirements = nullptr;
    IGrantManager* grants = nullptr;
    Vevidu::Game::LevelManager* levelManager = nullptr;
    ResourceConversionManager* resourceConversion = nullptr;
    ICollectionLevelManager* collectionLevelManager = nullptr;
    IAnalyticsManager* analytics = nullptr;
    ILocalNotifManager* localNotifs = nullptr;
    Vevidu::Game::RegeneratingResourceManager* regeneratingResourceManager = nullptr;
    IRemoteConfiguration* remoteConfiguration = nullptr;
    ISocialManager* social = nullptr;
    IPlayerPreferencesManager* preferences = nullptr;
    Vevidu::Game::SoundManager* sound = nullptr;
    Vevidu::Game::HapticsManager* haptics = nullptr;
    IAdjustManager* adjust = nullptr;
    IGameEventManager* events = nullptr;
    IGameLeagueManager* leagues = nullptr;
    ILeagueBoosterActivation* leagueBoosters = nullptr;
    IGameProfileManager* gameProfileManager = nullptr;
    Common::IAssetManager* assets = nullptr;
    Common::IUIManager* ui = nullptr;
    Common::IProfileManager* profiles = nullptr;
    Common::IProfileImageCache* profileImages = nullptr;
    PellmoraGameManager* pellmora = nullptr;
    GameMatchManager* gameMatches = nullptr;
    ISuggestedMatchManager* suggestedMatches = nullptr;
    Vevidu::Game::FeatureHardBotManager* featureHardBots = nullptr;
    GameStakesManager* gameStakes = nullptr;
    IAchievementsManager* achievements = nullptr;
    IRewardedVideoAds* rewardedVideos = nullptr;
    IScoreEventManager* highScoreEvents = nullptr;
    IScoreEventManager* totalScoreEvents = nullptr;
    IDailyLeaderboardManager* dailyLeaderboards = nullptr;
    IDuelJourneyManager* duelJourney = nullptr;
    IRankingChallengeManager* rankingChallenge = nullptr;
    ITeamManager* teams = nullptr;
    Vevidu::Game::GameChatManager* chat = nullptr;
    IMOTDManager* motds = nullptr;
    IIAPManager* iapManager = nullptr;
    DeepLinkManager* deepLinks = nullptr;
    BugSnagManager* bugSnag = nullptr;
    IS3Manager* s3Manager = nullptr;
    ILevelDataManager* levelData = nullptr;
    GameLeaderboardManager* gameLeaderboard = nullptr;
    PiggyBankManager* piggyBank = nullptr;
    ProgressiveIapManager* progressiveIap = nullptr;
    AdLadderManager* adLadders = nullptr;
    IUXScriptManager* uxScripts = nullptr;
    FtueUnlockingFeaturesManager* ftueUnlockingFeatures = nullptr;
    Vevidu::Game::TeamEventManager* teamEventManager = nullptr;
    PickPrizeManager* pickPrize = nullptr;
    RaceModeManager* raceMode = nullptr;
    AdminManager* admin = nullptr;
    XPromoManager* xPromo = nullptr;
    IRateAppManager* rateApp = nullptr;
  };

  static Slots slots_;
};

}  // namespace Vevidu::Game
