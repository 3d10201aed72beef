#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/LifetimeGuard.h"
#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "platform/ads/StandInAdsSettings.h"
#include "platform/consent/ConsentSdk.h"
#include "services/discovery/ProductInitializationResults.h"

namespace Vevidu::Common {
class HttpRequestManager;
}

namespace Platform::AppPlatform {
class FirebaseApp;
}  // namespace Platform::AppPlatform

namespace Vevidu::Services::Discovery {
class ProductCatalogManager;
}

namespace Vevidu::Services::Accounts {
class UserAccountManager;
}

namespace Vevidu::Services::Storage {
class StorageManager;
}

namespace Vevidu::Services::Social {
class GameProfileManager;
class ImageCache;
class SocialManager;
}  // namespace Vevidu::Services::Social

namespace Platform::Review {
class ReviewManager;
}  // namespace Platform::Review

namespace Vevidu::Services::PromoCodes {
class PromoCodeManager;
}

namespace Vevidu::Services::Links {
class LinkManager;
}

namespace Platform::Ads {
class IAdMediation;
class StandInPreBidder;
}  // namespace Platform::Ads

namespace Vevidu::Game {

class AdMediationManager;
class DuelJourneyManager;
class ComplianceManager;
class AdLadderManager;
class InterstitialPlanner;
class FeatureManager;
class FeatureHardBotManager;
class LocalNotifManager;
class MainAdBanner;
class MOTDManager;
class XPromoManager;
class IRateAppManager;
class SpooledDebugLogs;
class UXScriptManager;
class FtueUnlockingFeaturesManager;
class RewardedVideoAds;
class PersonalInviteLinkManager;
class SessionManager;
class EntityTemplateManager;
class AchievementsManager;
class CollectionLevelManager;
class RegeneratingResourceManager;
class SeasonalAchievementsManager;
class TaskManager;
class TeamEventManager;
class DailyLeaderboardManager;
class EventRewardScreens;
class GameEventManager;
class GameLeagueManager;
class GameTeamManager;
class GameChatManager;
struct HighScoreEventKind;
struct TotalScoreEventKind;
template <class Kind>
class ScoreEventManager;
class GameMatchManager;
class GameStakesManager;
class GlobalExperimentManager;
class LocalSimulationManager;
class LTOManager;
class PiggyBankManager;
class ProgressiveIapManager;
class ShopManager;
class PlayerCommandRegistry;
class RemoteConfigurationManager;
class SignInStandIns;
class TimeManager;

namespace Shell {
class ManifestManager;
}

// What the network steps of one start-up run share: the request worker they
// talk through and the managers they make, which must outlive the steps.
// Dropping it (or calling TearDown) empties the hub slots that point at its
// managers first. Main thread only.
class StartupContext {
 public:
  explicit StartupContext(Common::HttpRequestManager& requests);
  ~StartupContext();
  StartupContext(const StartupContext&) = delete;
  StartupContext& operator=(const StartupContext&) = delete;

  Common::HttpRequestManager& Requests() const { return requests_; }

  // Filled by the discovery step.
  std::unique_ptr<Services::Discovery::ProductCatalogManager> ProductCatalog;
  Services::Discovery::ProductInitializationResults Discovery;
  std::unique_ptr<TimeManager> Time;
  // Filled by the manifest step.
  std::unique_ptr<Shell::ManifestManager> Manifest;
  // Filled by the content step.
  std::unique_ptr<EntityTemplateManager> Templates;
  // Filled by the app platform step: the SDK's app (not owned).
  Platform::AppPlatform::FirebaseApp* Firebase = nullptr;
  // Filled by the remote-configuration step.
  std::unique_ptr<RemoteConfigurationManager> RemoteConfiguration;
  std::unique_ptr<GlobalExperimentManager> GlobalExperiments;
  // How the remote-configuration step loads its manager; unset, the manager's own Init.
  std::function<Engine::Task<bool>(RemoteConfigurationManager&)> LoadRemoteConfiguration;
  // Filled by the identify step: the accounts, the storage client and, when
  // the boot installed none, the simulation manager with its commands.
  std::unique_ptr<Services::Accounts::UserAccountManager> Accounts;
  std::unique_ptr<Services::Storage::StorageManager> Storage;
  Engine::Subscription StorageSessionInvalidated;
  std::unique_ptr<PlayerCommandRegistry> Commands;
  std::unique_ptr<LocalSimulationManager> Simulation;
  // Filled by the identify step once the player is loaded: the promotion-code and share-link clients.
  std::unique_ptr<Services::PromoCodes::PromoCodeManager> PromoCodes;
  std::unique_ptr<Services::Links::LinkManager> Links;
  // Filled by the identify step with the player's content.
  std::unique_ptr<FeatureHardBotManager> HardBots;
  // Filled by the identify step with the player's content: the store's offers
  // (on the update scheduler), piggy bank, progressive offer and shop
  // catalogue, whose promotion codes go through the promotion-code client.
  std::unique_ptr<LTOManager> Offers;
  std::unique_ptr<PiggyBankManager> PiggyBank;
  std::unique_ptr<ProgressiveIapManager> ProgressiveOffer;
  std::unique_ptr<ShopManager> Shop;
  // Filled by the social step: the sign-in SDKs, which outlive the social client's bindings, then the client.
  std::unique_ptr<SignInStandIns> SignIn;
  std::unique_ptr<Services::Social::SocialManager> Social;
  // Follows the social client's match list: it goes before the client.
  std::unique_ptr<GameStakesManager> Stakes;
  // The game's side of the social client's leagues (points, booster grants): it goes before the client.
  std::unique_ptr<GameLeagueManager> Leagues;
  // Pushes the player's client meta to their social profile.
  std::unique_ptr<Services::Social::GameProfileManager> ProfileMeta;
  // The consent SDK's stand-in answers as these say; the compliance step makes both.
  Platform::Consent::ConsentSdkSettings ConsentSettings;
  std::unique_ptr<Platform::Consent::ConsentSdk> ConsentSdk;
  std::unique_ptr<ComplianceManager> Compliance;
  // Filled by the content-preparation step.
  std::unique_ptr<FeatureManager> Features;
  // The ad SDK's stand-in answers as these say; the advertising step makes the SDK, the manager and the banner.
  Platform::Ads::StandInAdsSettings AdsSettings;
  std::unique_ptr<Platform::Ads::IAdMediation> AdSdk;
  std::unique_ptr<Platform::Ads::StandInPreBidder> PreBidder;
  std::unique_ptr<AdMediationManager> Ads;
  std::unique_ptr<MainAdBanner> Banner;
  // Made by the advertising step once the player record is loaded; in the service locator while it lives.
  std::unique_ptr<AdLadderManager> AdLadders;
  // The interstitial planner over the ad manager, made by the advertising step; installed for the match screens.
  std::unique_ptr<InterstitialPlanner> Planner;
  // Made fresh by the service-discovery step; parses once the player record is loaded.
  std::unique_ptr<MOTDManager> MOTDs;
  // Made fresh by the service-discovery step like the messages; its splash pictures come through the cache.
  std::unique_ptr<XPromoManager> XPromos;
  std::unique_ptr<Services::Social::ImageCache> PromotionImages;
  // The store's review stand-in and the rate-app manager over it, made by the service-discovery step.
  std::unique_ptr<Platform::Review::ReviewManager> Review;
  std::unique_ptr<IRateAppManager> RateApp;
  // The screens' rewarded videos over the manager, in the service locator while it lives.
  std::unique_ptr<RewardedVideoAds> RewardedVideos;
  // Filled by the push step.
  std::unique_ptr<LocalNotifManager> LocalNotifs;
  // Filled by the player-state step.
  std::unique_ptr<PersonalInviteLinkManager> PersonalInviteLinks;
  // The process's session manager, set by the main game object; not owned.
  SessionManager* Sessions = nullptr;
  // Reads the social client and queues player commands: it goes before both.
  std::unique_ptr<AchievementsManager> Achievements;
  // Made by the identify step after the achievements; each installs itself.
  std::unique_ptr<SeasonalAchievementsManager> SeasonalAchievements;
  std::unique_ptr<TeamEventManager> TeamEvents;
  std::unique_ptr<TaskManager> Tasks;
  // The social step makes the game event manager over the social client's
  // events; the identify step makes the score events and the daily boards,
  // which reach it through this context. All go before the social client.
  std::unique_ptr<GameEventManager> GameEvents;
  // The social step's team and team chat managers, after a good initial reply only.
  std::unique_ptr<GameTeamManager> Teams;
  std::unique_ptr<GameChatManager> Chat;
  std::unique_ptr<ScoreEventManager<HighScoreEventKind>> HighScoreEvents;
  std::unique_ptr<ScoreEventManager<TotalScoreEventKind>> TotalScoreEvents;
  std::unique_ptr<DailyLeaderboardManager> DailyLeaderboards;
  // The chest overlay and the over dialog the score events' and boards' reward sequences show.
  std::unique_ptr<EventRewardScreens> EventRewards;
  // The game's match manager when the boot installed none; it goes before the client too.
  std::unique_ptr<GameMatchManager> GameMatches;
  // The tile rules of this run, made once the player is loaded.
  std::unique_ptr<CollectionLevelManager> CollectionLevels;
  // Made beside the collection levels; it refills the regenerating resources.
  std::unique_ptr<RegeneratingResourceManager> RegeneratingResources;
  // Made with the command registry, whose journey commands it serves; it
  // reads the events through GameEvents once the social step has made them.
  std::unique_ptr<DuelJourneyManager> DuelJourney;
  // Made by the identify step once the player is loaded.
  std::unique_ptr<UXScriptManager> UXScripts;
  // The developer log dialog's view of the log file, over this run's storage client.
  std::unique_ptr<SpooledDebugLogs> DebugLogs;
  // The home tab's new-feature dialogs; made beside the scripts.
  std::unique_ptr<FtueUnlockingFeaturesManager> FtueUnlockingFeatures;

  // Ends first in TearDown: a step whose wait a restart ended checks it
  // before it touches itself, its executor or these managers again.
  Engine::LifetimeGuard Lifetime;

  void TearDown();

 private:
  Common::HttpRequestManager& requests_;
};

}  // namespace Vevidu::Game
