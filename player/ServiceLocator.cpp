/*
 * Keeps the process-wide pointers through which the player code finds its managers, mostly as
 * plain getters and setters over one static struct. Two managers have no pointer here and are read
 * straight from ContentServices; two more are written to both places so that content sees the same
 * ones. SetUpDefaults makes the built-in managers once and installs them. Reset tears the level
 * manager down, clears both places and installs the same built-in objects again. Both SetTime and
 * Reset end by refreshing GameState.
 */
#include "player/ServiceLocator.h"

#include <memory>

#include "content/ContentServices.h"
#include "player/GameState.h"
#include "player/rules/GrantManager.h"
#include "player/rules/LevelManager.h"
#include "player/rules/RequirementManager.h"
#include "player/rules/ResourceConversionManager.h"
#include "player/rules/ViewRequirementsManager.h"

namespace Vevidu::Game {

namespace {

// Assigning Slots{} nulls the whole struct, so a slot added here is cleared by Reset with no
// further code.
struct Slots {
  ISimulationManager* simulationManager = nullptr;
  ITimeManager* time = nullptr;
  ViewEventBus* viewEvents = nullptr;
  IManifestManager* manifest = nullptr;
  IStats* stats = nullptr;
  IMainGame* mainGame = nullptr;
  Common::HttpRequestManager* requests = nullptr;
  IUserAccountManager* userAccountManager = nullptr;
  IRemoteConfiguration* remoteConfiguration = nullptr;
  ILocalNotifManager* localNotifs = nullptr;
  RegeneratingResourceManager* regeneratingResourceManager = nullptr;
  RequirementManager* requirements = nullptr;
  ViewRequirementsManager* viewRequirements = nullptr;
  GrantManager* grants = nullptr;
  LevelManager* levelManager = nullptr;
  ResourceConversionManager* resourceConversion = nullptr;
  IAnalyticsManager* analytics = nullptr;
  ISocialManager* social = nullptr;
  IPlayerPreferencesManager* preferences = nullptr;
  IAdjustManager* adjust = nullptr;
  IGameEventManager* events = nullptr;
  IGameLeagueManager* leagues = nullptr;
  ILeagueBoosterActivation* leagueBoosters = nullptr;
  IGameProfileManager* gameProfileManager = nullptr;
  PellmoraGameManager* pellmora = nullptr;
  IAchievementsManager* achievements = nullptr;
  // The two score slots share one type, so the compiler will not notice if they are swapped; only
  // the names of the accessors keep them apart.
  IScoreEventManager* highScoreEvents = nullptr;
  IScoreEventManager* totalScoreEvents = nullptr;
  IDailyLeaderboardManager* dailyLeaderboards = nullptr;
  IDuelJourneyManager* duelJourney = nullptr;
  IRankingChallengeManager* rankingChallenge = nullptr;
};

Slots slots;

// Made by the first SetUpDefaults and kept until the process ends.
struct Defaults {
  RequirementManager requirements;
  ViewRequirementsManager viewRequirements;
  GrantManager grants;
  LevelManager levelManager;
  ResourceConversionManager resourceConversion;
};

// Null means SetUpDefaults has not run. The slots and ContentServices point into this object, so
// replacing it would leave them dangling until the next install.
std::unique_ptr<Defaults> defaults;

// Goes through the public setters rather than writing the slots, because those for requirements
// and grants also pass the pointer to ContentServices. Whatever stood in the five slots is
// overwritten; before SetUpDefaults this does nothing.
void InstallDefaults() {
  if (defaults == nullptr) return;
  ServiceLocator::SetRequirements(&defaults->requirements);
  ServiceLocator::SetViewRequirements(&defaults->viewRequirements);
  ServiceLocator::SetGrants(&defaults->grants);
  ServiceLocator::SetLevelManager(&defaults->levelManager);
  ServiceLocator::SetResourceConversion(&defaults->resourceConversion);
}

}  // namespace

ISimulationManager* ServiceLocator::SimulationManager() { return slots.simulationManager; }
void ServiceLocator::SetSimulationManager(ISimulationManager* manager) { slots.simulationManager = manager; }

ITimeManager* ServiceLocator::Time() { return slots.time; }
void ServiceLocator::SetTime(ITimeManager* time) {
  // The slot is filled before the refresh, so code that asks for Time() during it gets the new
  // manager.
  slots.time = time;
  GameState::Refresh();
}

ViewEventBus* ServiceLocator::ViewEvents() { return slots.viewEvents; }
void ServiceLocator::SetViewEvents(ViewEventBus* bus) { slots.viewEvents = bus; }

// With no copy in slots the two views cannot drift apart, but clearing slots does not clear this
// one; Reset needs a call of its own for it.
EntityTemplateManager* ServiceLocator::GlobalEntityTemplateManager() {
  return ContentServices::GlobalEntityTemplateManager();
}
void ServiceLocator::SetGlobalEntityTemplateManager(EntityTemplateManager* manager) {
  ContentServices::SetGlobalEntityTemplateManager(manager);
}

IManifestManager* ServiceLocator::Manifest() { return slots.manifest; }
void ServiceLocator::SetManifest(IManifestManager* manifest) { slots.manifest = manifest; }

IStats* ServiceLocator::Stats() { return slots.stats; }
void ServiceLocator::SetStats(IStats* stats) { slots.stats = stats; }

IMainGame* ServiceLocator::MainGame() { return slots.mainGame; }
void ServiceLocator::SetMainGame(IMainGame* game) { slots.mainGame = game; }

Common::HttpRequestManager* ServiceLocator::Requests() { return slots.requests; }
void ServiceLocator::SetRequests(Common::HttpRequestManager* requests) { slots.requests = requests; }

IUserAccountManager* ServiceLocator::UserAccountManager() { return slots.userAccountManager; }
void ServiceLocator::SetUserAccountManager(IUserAccountManager* manager) { slots.userAccountManager = manager; }

// A second call makes no new objects but installs the existing ones again. A test that wants its
// own manager must therefore set it after this call, and again after a Reset.
void ServiceLocator::SetUpDefaults() {
  if (defaults == nullptr) defaults = std::make_unique<Defaults>();
  InstallDefaults();
}

RequirementManager* ServiceLocator::Requirements() { return slots.requirements; }
// Two places hold this pointer. Writing slots.requirements alone would leave content with the old
// manager.
void ServiceLocator::SetRequirements(RequirementManager* requirements) {
  slots.requirements = requirements;
  ContentServices::SetRequirements(requirements);
}

ViewRequirementsManager* ServiceLocator::ViewRequirements() { return slots.viewRequirements; }
// Kept in slots alone; ContentServices is not told of this manager.
void ServiceLocator::SetViewRequirements(ViewRequirementsManager* viewRequirements) {
  slots.viewRequirements = viewRequirements;
}

GrantManager* ServiceLocator::Grants() { return slots.grants; }
void ServiceLocator::SetGrants(GrantManager* grants) {
  slots.grants = grants;
  ContentServices::SetGrants(grants);
}

LevelManager* ServiceLocator::LevelManager() { return slots.levelManager; }
// Inside the class scope the name LevelManager means the getter, which hides the type, so the
// parameter needs its full name. The getter's return type above stands before that scope begins
// and does not. Replacing a manager here does not call TearDown on the old one.
void ServiceLocator::SetLevelManager(Vevidu::Game::LevelManager* levelManager) { slots.levelManager = levelManager; }

ResourceConversionManager* ServiceLocator::ResourceConversion() { return slots.resourceConversion; }
void ServiceLocator::SetResourceConversion(ResourceConversionManager* conversion) {
  slots.resourceConversion = conversion;
}

ICollectionLevelManager* ServiceLocator::CollectionLevelManager() { return ContentServices::CollectionLevels(); }
void ServiceLocator::SetCollectionLevelManager(ICollectionLevelManager* manager) {
  ContentServices::SetCollectionLevels(manager);
}

IAnalyticsManager* ServiceLocator::Analytics() { return slots.analytics; }
void ServiceLocator::SetAnalytics(IAnalyticsManager* analytics) { slots.analytics = analytics; }

ILocalNotifManager* ServiceLocator::LocalNotifs() { return slots.localNotifs; }
void ServiceLocator::SetLocalNotifs(ILocalNotifManager* localNotifs) { slots.localNotifs = localNotifs; }

RegeneratingResourceManager* ServiceLocator::RegeneratingResourceManager() { return slots.regeneratingResourceManager; }
// Qualified for the same reason as in SetLevelManager: the getter of that name hides the class.
void ServiceLocator::SetRegeneratingResourceManager(Vevidu::Game::RegeneratingResourceManager* manager) {
  slots.regeneratingResourceManager = manager;
}

IRemoteConfiguration* ServiceLocator::RemoteConfiguration() { return slots.remoteConfiguration; }
void ServiceLocator::SetRemoteConfiguration(IRemoteConfiguration* configuration) {
  slots.remoteConfiguration = configuration;
}

ISocialManager* ServiceLocator::Social() { return slots.social; }
void ServiceLocator::SetSocial(ISocialManager* social) { slots.social = social; }

IPlayerPreferencesManager* ServiceLocator::Preferences() { return slots.preferences; }
void ServiceLocator::SetPreferences(IPlayerPreferencesManager* preferences) { slots.preferences = preferences; }

IAdjustManager* ServiceLocator::Adjust() { return slots.adjust; }
void ServiceLocator::SetAdjust(IAdjustManager* adjust) { slots.adjust = adjust; }

IGameEventManager* ServiceLocator::Events() { return slots.events; }
void ServiceLocator::SetEvents(IGameEventManager* events) { slots.events = events; }

IGameLeagueManager* ServiceLocator::Leagues() { return slots.leagues; }
void ServiceLocator::SetLeagues(IGameLeagueManager* leagues) { slots.leagues = leagues; }

ILeagueBoosterActivation* ServiceLocator::LeagueBoosters() { return slots.leagueBoosters; }
void ServiceLocator::SetLeagueBoosters(ILeagueBoosterActivation* boosters) { slots.leagueBoosters = boosters; }

IGameProfileManager* ServiceLocator::GameProfileManager() { return slots.gameProfileManager; }
void ServiceLocator::SetGameProfileManager(IGameProfileManager* profiles) { slots.gameProfileManager = profiles; }

PellmoraGameManager* ServiceLocator::Pellmora() { return slots.pellmora; }
void ServiceLocator::SetPellmora(PellmoraGameManager* pellmora) { slots.pellmora = pellmora; }
IAchievementsManager* ServiceLocator::Achievements() { return slots.achievements; }
void ServiceLocator::SetAchievements(IAchievementsManager* achievements) { slots.achievements = achievements; }
IScoreEventManager* ServiceLocator::HighScoreEventManager() { return slots.highScoreEvents; }
void ServiceLocator::SetHighScoreEventManager(IScoreEventManager* manager) { slots.highScoreEvents = manager; }
IScoreEventManager* ServiceLocator::TotalScoreEventManager() { return slots.totalScoreEvents; }
void ServiceLocator::SetTotalScoreEventManager(IScoreEventManager* manager) { slots.totalScoreEvents = manager; }
IDailyLeaderboardManager* ServiceLocator::DailyLeaderboardManager() { return slots.dailyLeaderboards; }
void ServiceLocator::SetDailyLeaderboardManager(IDailyLeaderboardManager* manager) {
  slots.dailyLeaderboards = manager;
}
IDuelJourneyManager* ServiceLocator::DuelJourney() { return slots.duelJourney; }
void ServiceLocator::SetDuelJourney(IDuelJourneyManager* duelJourney) { slots.duelJourney = duelJourney; }
IRankingChallengeManager* ServiceLocator::RankingChallenge() { return slots.rankingChallenge; }
void ServiceLocator::SetRankingChallenge(IRankingChallengeManager* rankingChallenge) {
  slots.rankingChallenge = rankingChallenge;
}

// Can run before SetUpDefaults or twice in a row, since a null level manager is skipped and
// defaults that were never made are not installed. The default objects are reused, not rebuilt:
// Grants() goes from the default's pointer through null back to the same pointer, so a default
// manager is not returned to its freshly built state by being put back.
void ServiceLocator::Reset() {
  // Comes first, while the other slots are still filled, in case tearing down looks up another
  // manager. It also reaches a test's own level manager, whose pointer the next line drops.
  if (slots.levelManager != nullptr) slots.levelManager->TearDown();
  slots = Slots{};
  // The template and collection-level managers stay null until set again. Requirements and grants
  // are filled again by InstallDefaults, so their nulls last only when no defaults were ever made.
  ContentServices::SetGlobalEntityTemplateManager(nullptr);
  ContentServices::SetRequirements(nullptr);
  ContentServices::SetGrants(nullptr);
  ContentServices::SetCollectionLevels(nullptr);
  InstallDefaults();
  // Runs last, so that the refresh happens with the time slot already null and the defaults back
  // in place.
  GameState::Refresh();
}

}  // namespace Vevidu::Game
