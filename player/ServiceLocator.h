#pragma once

namespace Vevidu::Common {
class HttpRequestManager;
}

namespace Vevidu::Game {

class EntityTemplateManager;
class GrantManager;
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
class IPlayerPreferencesManager;
class ISocialManager;
class ITimeManager;
class IUserAccountManager;
class LevelManager;
class RegeneratingResourceManager;
class ResourceConversionManager;
class RequirementManager;
class ViewEventBus;
class ViewRequirementsManager;
// The match layer's managers.
class IAchievementsManager;
class IDailyLeaderboardManager;
class IDuelJourneyManager;
class IRankingChallengeManager;
class IScoreEventManager;
class PellmoraGameManager;

// The shell's hub of managers, as far as the player model reads it: one slot
// per manager, each null until the shell fills it. The shell owns the
// managers; the slots only point at them, and Reset empties them all when
// the hub is torn down for a restart.
//
// The requirement, view-requirement, grant and level managers are the
// exception: SetUpDefaults makes them once for the life of the process
// (content's services get the first two and the collection-level slot too),
// and Reset puts them back after tearing the level manager down. A test may
// put its own in their slots.
class ServiceLocator {
 public:
  static ISimulationManager* SimulationManager();
  static void SetSimulationManager(ISimulationManager* manager);

  static ITimeManager* Time();
  // Also the game clock that content and the records' rules read.
  static void SetTime(ITimeManager* time);

  static ViewEventBus* ViewEvents();
  static void SetViewEvents(ViewEventBus* bus);

  // The same slot as content's services.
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

  // Null until SetUpDefaults (or a test's own).
  static RequirementManager* Requirements();
  static void SetRequirements(RequirementManager* requirements);
  static ViewRequirementsManager* ViewRequirements();
  static void SetViewRequirements(ViewRequirementsManager* viewRequirements);
  static GrantManager* Grants();
  static void SetGrants(GrantManager* grants);
  static Vevidu::Game::LevelManager* LevelManager();
  static void SetLevelManager(Vevidu::Game::LevelManager* levelManager);
  static ResourceConversionManager* ResourceConversion();
  static void SetResourceConversion(ResourceConversionManager* conversion);

  // The same slot as content's services.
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

  // Also tears the level manager down, as remote configuration updates do.
  static void Reset();

  // The match-play service and the features a match reports to; a feature
  // whose slot is empty is absent.
  static PellmoraGameManager* Pellmora();
  static void SetPellmora(PellmoraGameManager* pellmora);
  static IAchievementsManager* Achievements();
  static void SetAchievements(IAchievementsManager* achievements);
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
};

}  // namespace Vevidu::Game
