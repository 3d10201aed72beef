/*
 * Keeps the pointers through which the game's layers reach each other's managers. A setter
 * overwrites one pointer in a single static table, and the matching getter hands it back as it
 * stands, null included, so a caller has to allow for an empty slot. Nothing is created, deleted
 * or locked here: whoever installs a manager keeps it alive while its slot points at it, and use
 * from several threads needs ordering from outside. The setters don't touch one another's slots.
 */
#include "common/hub/ServiceLocator.h"

// SetUpDefaults and Reset are in player/rules/ServiceLocatorDefaults.cpp.

namespace Vevidu::Game {

// The null initialisers are constants, so the table is ready before static objects with run-time
// constructors are built, and a getter called that early returns null. Copying the table copies
// addresses only, not the managers behind them.
ServiceLocator::Slots ServiceLocator::slots_;

ISimulationManager* ServiceLocator::SimulationManager() { return slots_.simulationManager; }
// The former pointer is dropped without a delete, so the old manager still belongs to whoever made
// it. Passing null empties the slot again.
void ServiceLocator::SetSimulationManager(ISimulationManager* manager) { slots_.simulationManager = manager; }

// GameTime asks for this on each Now and NowLocal call and doesn't keep the pointer, so a swapped
// clock takes effect at the next read; on null it turns to the device's clock.
ITimeManager* ServiceLocator::Time() { return slots_.time; }
void ServiceLocator::SetTime(ITimeManager* time) { slots_.time = time; }

ViewEventBus* ServiceLocator::ViewEvents() { return slots_.viewEvents; }
void ServiceLocator::SetViewEvents(ViewEventBus* bus) { slots_.viewEvents = bus; }

EntityTemplateManager* ServiceLocator::GlobalEntityTemplateManager() { return slots_.globalEntityTemplateManager; }
void ServiceLocator::SetGlobalEntityTemplateManager(EntityTemplateManager* manager) {
  slots_.globalEntityTemplateManager = manager;
}

IManifestManager* ServiceLocator::Manifest() { return slots_.manifest; }
// The manager types are only forward declared, which is enough to store and return a pointer. A
// caller that passes a derived manager to an interface setter must include the derived class,
// because the conversion happens at the call.
void ServiceLocator::SetManifest(IManifestManager* manifest) { slots_.manifest = manifest; }

IStats* ServiceLocator::Stats() { return slots_.stats; }
void ServiceLocator::SetStats(IStats* stats) { slots_.stats = stats; }

// Hands out the bare pointer, so code that saved it in a field goes on using the old object after
// SetMainGame; reading the slot at each use avoids that.
IMainGame* ServiceLocator::MainGame() { return slots_.mainGame; }
void ServiceLocator::SetMainGame(IMainGame* game) { slots_.mainGame = game; }

Common::HttpRequestManager* ServiceLocator::Requests() { return slots_.requests; }
void ServiceLocator::SetRequests(Common::HttpRequestManager* requests) { slots_.requests = requests; }

IUserAccountManager* ServiceLocator::UserAccountManager() { return slots_.userAccountManager; }
void ServiceLocator::SetUserAccountManager(IUserAccountManager* manager) { slots_.userAccountManager = manager; }

IRequirementManager* ServiceLocator::Requirements() { return slots_.requirements; }
// Writes this slot alone: ViewRequirements, Grants and the other defaults keep the managers they
// had, so managers meant to work together have to be installed slot by slot.
void ServiceLocator::SetRequirements(IRequirementManager* requirements) { slots_.requirements = requirements; }

ViewRequirementsManager* ServiceLocator::ViewRequirements() { return slots_.viewRequirements; }
void ServiceLocator::SetViewRequirements(ViewRequirementsManager* viewRequirements) {
  slots_.viewRequirements = viewRequirements;
}

IGrantManager* ServiceLocator::Grants() { return slots_.grants; }
void ServiceLocator::SetGrants(IGrantManager* grants) { slots_.grants = grants; }

// The return type is looked up in the namespace and finds the class. After ServiceLocator:: the
// lookup starts inside ServiceLocator, where LevelManager is this getter's own name, so the
// setter's parameter must spell out Vevidu::Game::LevelManager or it won't compile.
LevelManager* ServiceLocator::LevelManager() { return slots_.levelManager; }
void ServiceLocator::SetLevelManager(Vevidu::Game::LevelManager* levelManager) { slots_.levelManager = levelManager; }

ResourceConversionManager* ServiceLocator::ResourceConversion() { return slots_.resourceConversion; }
void ServiceLocator::SetResourceConversion(ResourceConversionManager* conversion) {
  slots_.resourceConversion = conversion;
}

ICollectionLevelManager* ServiceLocator::CollectionLevelManager() { return slots_.collectionLevelManager; }
void ServiceLocator::SetCollectionLevelManager(ICollectionLevelManager* manager) {
  slots_.collectionLevelManager = manager;
}

IAnalyticsManager* ServiceLocator::Analytics() { return slots_.analytics; }
void ServiceLocator::SetAnalytics(IAnalyticsManager* analytics) { slots_.analytics = analytics; }

ILocalNotifManager* ServiceLocator::LocalNotifs() { return slots_.localNotifs; }
void ServiceLocator::SetLocalNotifs(ILocalNotifManager* localNotifs) { slots_.localNotifs = localNotifs; }

RegeneratingResourceManager* ServiceLocator::RegeneratingResourceManager() {
  return slots_.regeneratingResourceManager;
}
// The parameter is qualified because the class and the getter share a name, as with LevelManager.
void ServiceLocator::SetRegeneratingResourceManager(Vevidu::Game::RegeneratingResourceManager* manager) {
  slots_.regeneratingResourceManager = manager;
}

// Returns null, not an empty configuration, when none is set; falling back to defaults is left to
// the reader.
IRemoteConfiguration* ServiceLocator::RemoteConfiguration() { return slots_.remoteConfiguration; }
void ServiceLocator::SetRemoteConfiguration(IRemoteConfiguration* configuration) {
  slots_.remoteConfiguration = configuration;
}

ISocialManager* ServiceLocator::Social() { return slots_.social; }
void ServiceLocator::SetSocial(ISocialManager* social) { slots_.social = social; }

IPlayerPreferencesManager* ServiceLocator::Preferences() { return slots_.preferences; }
void ServiceLocator::SetPreferences(IPlayerPreferencesManager* preferences) { slots_.preferences = preferences; }
// No member is called SoundManager or HapticsManager, so the short type names would find the same
// classes here; the qualification isn't needed for lookup.
Vevidu::Game::SoundManager* ServiceLocator::Sound() { return slots_.sound; }
void ServiceLocator::SetSound(Vevidu::Game::SoundManager* sound) { slots_.sound = sound; }
Vevidu::Game::HapticsManager* ServiceLocator::Haptics() { return slots_.haptics; }
void ServiceLocator::SetHaptics(Vevidu::Game::HapticsManager* haptics) { slots_.haptics = haptics; }

IAdjustManager* ServiceLocator::Adjust() { return slots_.adjust; }
void ServiceLocator::SetAdjust(IAdjustManager* adjust) { slots_.adjust = adjust; }

IGameEventManager* ServiceLocator::Events() { return slots_.events; }
void ServiceLocator::SetEvents(IGameEventManager* events) { slots_.events = events; }

IGameLeagueManager* ServiceLocator::Leagues() { return slots_.leagues; }
void ServiceLocator::SetLeagues(IGameLeagueManager* leagues) { slots_.leagues = leagues; }

// Installed apart from Leagues, so one of the two slots can be filled while the other is empty.
ILeagueBoosterActivation* ServiceLocator::LeagueBoosters() { return slots_.leagueBoosters; }
void ServiceLocator::SetLeagueBoosters(ILeagueBoosterActivation* boosters) { slots_.leagueBoosters = boosters; }

IGameProfileManager* ServiceLocator::GameProfileManager() { return slots_.gameProfileManager; }
void ServiceLocator::SetGameProfileManager(IGameProfileManager* profiles) { slots_.gameProfileManager = profiles; }

// Common is found through the enclosing Vevidu namespace; its types need the prefix because this
// code sits in Vevidu::Game.
Common::IAssetManager* ServiceLocator::Assets() { return slots_.assets; }
void ServiceLocator::SetAssets(Common::IAssetManager* assets) { slots_.assets = assets; }

Common::IUIManager* ServiceLocator::UI() { return slots_.ui; }
void ServiceLocator::SetUI(Common::IUIManager* ui) { slots_.ui = ui; }

Common::IProfileManager* ServiceLocator::Profiles() { return slots_.profiles; }
void ServiceLocator::SetProfiles(Common::IProfileManager* profiles) { slots_.profiles = profiles; }

Common::IProfileImageCache* ServiceLocator::ProfileImages() { return slots_.profileImages; }
void ServiceLocator::SetProfileImages(Common::IProfileImageCache* images) { slots_.profileImages = images; }

PellmoraGameManager* ServiceLocator::Pellmora() { return slots_.pellmora; }
void ServiceLocator::SetPellmora(PellmoraGameManager* pellmora) { slots_.pellmora = pellmora; }
GameMatchManager* ServiceLocator::GameMatches() { return slots_.gameMatches; }
void ServiceLocator::SetGameMatches(GameMatchManager* matches) { slots_.gameMatches = matches; }
// The slot behind this pair is called suggestedMatches, without the accessors' Manager, so a
// search for one name misses the other.
ISuggestedMatchManager* ServiceLocator::SuggestedMatchManager() { return slots_.suggestedMatches; }
void ServiceLocator::SetSuggestedMatchManager(ISuggestedMatchManager* suggested) {
  slots_.suggestedMatches = suggested;
}
FeatureHardBotManager* ServiceLocator::FeatureHardBotManager() { return slots_.featureHardBots; }
// Another class that shares its getter's name: the short form works in the return type but not in
// this parameter list.
void ServiceLocator::SetFeatureHardBotManager(Vevidu::Game::FeatureHardBotManager* hardBots) {
  slots_.featureHardBots = hardBots;
}
GameStakesManager* ServiceLocator::GameStakes() { return slots_.gameStakes; }
void ServiceLocator::SetGameStakes(GameStakesManager* stakes) { slots_.gameStakes = stakes; }
IAchievementsManager* ServiceLocator::Achievements() { return slots_.achievements; }
void ServiceLocator::SetAchievements(IAchievementsManager* achievements) { slots_.achievements = achievements; }
IRewardedVideoAds* ServiceLocator::RewardedVideos() { return slots_.rewardedVideos; }
void ServiceLocator::SetRewardedVideos(IRewardedVideoAds* ads) { slots_.rewardedVideos = ads; }
// The high-score and total-score managers share one interface type, so the compiler would accept
// them in each other's slots. After SetHighScoreEventManager(a) and SetTotalScoreEventManager(b),
// this getter returns a and TotalScoreEventManager returns b; keep the pairs matched when editing.
IScoreEventManager* ServiceLocator::HighScoreEventManager() { return slots_.highScoreEvents; }
void ServiceLocator::SetHighScoreEventManager(IScoreEventManager* manager) { slots_.highScoreEvents = manager; }
IScoreEventManager* ServiceLocator::TotalScoreEventManager() { return slots_.totalScoreEvents; }
void ServiceLocator::SetTotalScoreEventManager(IScoreEventManager* manager) { slots_.totalScoreEvents = manager; }
IDailyLeaderboardManager* ServiceLocator::DailyLeaderboardManager() { return slots_.dailyLeaderboards; }
void ServiceLocator::SetDailyLeaderboardManager(IDailyLeaderboardManager* manager) {
  slots_.dailyLeaderboards = manager;
}
IDuelJourneyManager* ServiceLocator::DuelJourney() { return slots_.duelJourney; }
void ServiceLocator::SetDuelJourney(IDuelJourneyManager* duelJourney) { slots_.duelJourney = duelJourney; }
IRankingChallengeManager* ServiceLocator::RankingChallenge() { return slots_.rankingChallenge; }
void ServiceLocator::SetRankingChallenge(IRankingChallengeManager* rankingChallenge) {
  slots_.rankingChallenge = rankingChallenge;
}
// Teams, Chat and TeamEventManager are separate slots, so emptying this one leaves the other two
// as they were.
ITeamManager* ServiceLocator::Teams() { return slots_.teams; }
void ServiceLocator::SetTeams(ITeamManager* teams) { slots_.teams = teams; }
Vevidu::Game::GameChatManager* ServiceLocator::Chat() { return slots_.chat; }
void ServiceLocator::SetChat(Vevidu::Game::GameChatManager* chat) { slots_.chat = chat; }
IMOTDManager* ServiceLocator::MOTDs() { return slots_.motds; }
void ServiceLocator::SetMOTDs(IMOTDManager* motds) { slots_.motds = motds; }
IUXScriptManager* ServiceLocator::UXScripts() { return slots_.uxScripts; }
void ServiceLocator::SetUXScripts(IUXScriptManager* scripts) { slots_.uxScripts = scripts; }
FtueUnlockingFeaturesManager* ServiceLocator::FtueUnlockingFeatures() { return slots_.ftueUnlockingFeatures; }
void ServiceLocator::SetFtueUnlockingFeatures(FtueUnlockingFeaturesManager* manager) {
  slots_.ftueUnlockingFeatures = manager;
}
Vevidu::Game::TeamEventManager* ServiceLocator::TeamEventManager() { return slots_.teamEventManager; }
void ServiceLocator::SetTeamEventManager(Vevidu::Game::TeamEventManager* manager) { slots_.teamEventManager = manager; }
PickPrizeManager* ServiceLocator::PickPrize() { return slots_.pickPrize; }
void ServiceLocator::SetPickPrize(PickPrizeManager* pickPrize) { slots_.pickPrize = pickPrize; }
RaceModeManager* ServiceLocator::RaceMode() { return slots_.raceMode; }
void ServiceLocator::SetRaceMode(RaceModeManager* raceMode) { slots_.raceMode = raceMode; }
AdminManager* ServiceLocator::Admin() { return slots_.admin; }
void ServiceLocator::SetAdmin(AdminManager* admin) { slots_.admin = admin; }
XPromoManager* ServiceLocator::XPromo() { return slots_.xPromo; }
void ServiceLocator::SetXPromo(XPromoManager* xPromo) { slots_.xPromo = xPromo; }
IRateAppManager* ServiceLocator::RateApp() { return slots_.rateApp; }
void ServiceLocator::SetRateApp(IRateAppManager* rateApp) { slots_.rateApp = rateApp; }
IIAPManager* ServiceLocator::IapManager() { return slots_.iapManager; }
void ServiceLocator::SetIapManager(IIAPManager* manager) { slots_.iapManager = manager; }
DeepLinkManager* ServiceLocator::DeepLinks() { return slots_.deepLinks; }
void ServiceLocator::SetDeepLinks(DeepLinkManager* deepLinks) { slots_.deepLinks = deepLinks; }
// The frame loop works through this pointer while it is set, so the slot has to be emptied before
// the manager behind it is destroyed.
ILevelDataManager* ServiceLocator::LevelData() { return slots_.levelData; }
void ServiceLocator::SetLevelData(ILevelDataManager* levelData) { slots_.levelData = levelData; }
GameLeaderboardManager* ServiceLocator::GameLeaderboard() { return slots_.gameLeaderboard; }
void ServiceLocator::SetGameLeaderboard(GameLeaderboardManager* leaderboard) { slots_.gameLeaderboard = leaderboard; }
PiggyBankManager* ServiceLocator::PiggyBank() { return slots_.piggyBank; }
void ServiceLocator::SetPiggyBank(PiggyBankManager* piggyBank) { slots_.piggyBank = piggyBank; }
ProgressiveIapManager* ServiceLocator::ProgressiveIap() { return slots_.progressiveIap; }
void ServiceLocator::SetProgressiveIap(ProgressiveIapManager* progressiveIap) {
  slots_.progressiveIap = progressiveIap;
}
AdLadderManager* ServiceLocator::AdLadders() { return slots_.adLadders; }
void ServiceLocator::SetAdLadders(AdLadderManager* adLadders) { slots_.adLadders = adLadders; }

// Code that runs before the first start-up step finds null here and has to manage without crash
// reporting.
BugSnagManager* ServiceLocator::BugSnag() { return slots_.bugSnag; }
void ServiceLocator::SetBugSnag(BugSnagManager* bugSnag) { slots_.bugSnag = bugSnag; }
// A further manager needs a forward declaration, a null-initialised field in Slots and a pair of
// accessor declarations in the header, plus its two bodies here.
IS3Manager* ServiceLocator::S3Manager() { return slots_.s3Manager; }
void ServiceLocator::SetS3Manager(IS3Manager* s3Manager) { slots_.s3Manager = s3Manager; }

}  // namespace Vevidu::Game
