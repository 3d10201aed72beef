/*
 * Builds the ad services of one run and then awaits the start of mediation and the making of the
 * main banner. The startup context owns the objects, while the service hubs and the developer
 * tools get plain pointers to them. Each part is made after those it is built on: platform and
 * pre-bidder, mediation manager, rewarded videos, planner. After each await the run's lifetime is
 * checked before any member is touched.
 */
#include "app/core/AdvertisingInitDependencyAction.h"

#include <memory>
#include <string>

#include "app/core/ComplianceInitDependencyAction.h"
#include "app/core/GameConstants.h"
#include "app/core/IdentifyPlayerDependencyAction.h"
#include "app/core/MainGame.h"
#include "app/core/StartupContext.h"
#include "app/environment/Environment.h"
#include "app/remoteconfig/RemoteConfigurationManager.h"
#include "app/sessions/SessionManager.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "features/ads/AdLadderManager.h"
#include "features/ads/AdMediationManager.h"
#include "features/ads/BakedAdConfiguration.h"
#include "features/ads/MainAdBanner.h"
#include "features/ads/RewardedVideoAds.h"
#include "features/analytics/AnalyticsManager.h"
#include "features/devtools/DevToolsReach.h"
#include "features/planner/GamePlannerServices.h"
#include "features/planner/InterstitialPlanner.h"
#include "features/shop/SkipItsInterruptDialog.h"
#include "game/player/player.pb.h"
#include "game/templates/content_localization.pb.h"
#include "match/screen/IInterstitialPlanner.h"
#include "platform/ads/StandInAds.h"
#include "platform/ads/StandInPreBidder.h"
#include "player/Player.h"
#include "services/accounts/UserAccountManager.h"
#include "ui/loading/AdBreakLoadingScreen.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/loading/MainLoadingScreen.h"

namespace Vevidu::Game {

Engine::Task<void> AdvertisingInitDependencyAction::Execute() {
  const auto* environment = Shell::Environment::Current();
  context_.AdLadders = std::make_unique<AdLadderManager>();
  ServiceLocator::SetAdLadders(context_.AdLadders.get());
  // Without a player yet, the ladders are published but not initialised here.
  if (Player* player = GameState::Player()) context_.AdLadders->Init(*player);
  RegisterBakedAdConfiguration();
  context_.AdSdk = std::make_unique<Platform::Ads::StandInAds>(context_.AdsSettings);
  context_.PreBidder = std::make_unique<Platform::Ads::StandInPreBidder>();
  AdMediationDependencies dependencies;
  dependencies.Compliance = context_.Compliance.get();
  // Null when the slot is empty or holds another kind of analytics.
  dependencies.Analytics = dynamic_cast<AnalyticsManager*>(ServiceLocator::Analytics());
  // Without a remote configuration both callbacks stay unset. Otherwise they keep a plain pointer,
  // so the configuration must outlive the ad manager.
  if (auto* configuration = context_.RemoteConfiguration.get()) {
    dependencies.RemoteString = [configuration](const std::string& key) { return configuration->GetString(key, ""); };
    dependencies.HasRemoteConfigLoaded = [configuration] { return configuration->HasRemoteConfigLoaded(); };
  }
  if (context_.Accounts != nullptr && context_.Accounts->ActiveGameAccount())
    dependencies.UserId = std::to_string(context_.Accounts->ActiveGameAccount()->GameAccountId);
  dependencies.ViewEvents = ServiceLocator::ViewEvents();
  dependencies.Sound = ServiceLocator::Sound();
  if (environment != nullptr) dependencies.MediationKey = environment->GetSettings().AdMediationKey;
  dependencies.VerboseLogging = environment != nullptr && environment->IsDebugEnabled();
  dependencies.PreBidder = context_.PreBidder.get();
  dependencies.AdTestMode = environment != nullptr && environment->AdTestMode();
  dependencies.AreAdsEnabled = GameConstants::AreAdsEnabled;
  // Captures the address of the context and not this step, which may be gone when the callback
  // runs. Sessions is looked up at each call, so a manager made later is found; until then the
  // answer is 0.
  dependencies.SessionDuration = [context = &context_] {
    return context->Sessions != nullptr ? context->Sessions->SessionDuration().TotalSeconds() : 0.0;
  };
  dependencies.LastSuspendDuration = [] { return MainGame::GetLastSuspendDuration(); };
  // The game and its loading screen are looked up when an ad loads, and either may be absent.
  dependencies.ShowAdLoadingText = [] {
    MainGame* game = MainGame::Instance();
    if (game != nullptr && game->LoadingScreen) game->LoadingScreen->ShowAdLoadingText();
  };
  dependencies.ShowAdBreakScreen = [] { return AdBreakLoadingScreen::Display(); };
  dependencies.HideAdBreakScreen = []() -> Engine::Task<void> { co_await LoadingScreen::Hide(); };
  // Asked afresh at each call, unlike the test mode and verbose logging above, which are fixed at
  // this point.
  dependencies.DoSimulatedAds = [] {
    const auto* current = Shell::Environment::Current();
    return current != nullptr && current->DoSimulatedAds();
  };
  // The dependencies are moved away here, so all of them must be set above this line.
  context_.Ads = std::make_unique<AdMediationManager>(*context_.AdSdk, std::move(dependencies));
  DevToolsReach::Get().Ads = context_.Ads.get();
  context_.RewardedVideos = std::make_unique<RewardedVideoAds>(*context_.Ads, SkipItsInterruptDialog::Interrupt);
  ServiceLocator::SetRewardedVideos(context_.RewardedVideos.get());
  // Made with empty services, then bound to the ads, and installed only after that, so nobody
  // reaches an unbound planner through the interface.
  context_.Planner = std::make_unique<InterstitialPlanner>(InterstitialPlannerServices{});
  GamePlannerServices::Bind(*context_.Planner, context_.Ads.get(), context_.AdSdk.get());
  IInterstitialPlanner::Install(context_.Planner.get());
  // The run has ended after a failure, so the banner and the completion below are only logged and counted.
  const auto alive = context_.Lifetime.Watch();
  const bool initialized = co_await context_.Ads->Init();
  // A restart tore the run down meanwhile: this step and its executor may be gone.
  if (!alive) co_return;
  if (!initialized) OnFailed("Ad Mediation Init Failed", PanicSolution::Restart);
  co_await MainAdBanner::Create(*context_.Ads, context_.Banner);
  if (!alive) co_return;
  OnComplete();
}

// Execute reads the active game account and the compliance object just once, so both steps must
// have finished before it starts.
std::vector<StepClass> AdvertisingInitDependencyAction::GetDependencies() const {
  return {StepClassOf<IdentifyPlayerDependencyAction>(), StepClassOf<ComplianceInitDependencyAction>()};
}

std::string AdvertisingInitDependencyAction::GetDescription() {
  return Common::Loc::alize(game::LocalizationSheet::System, "loading_init_advertising");
}

}  // namespace Vevidu::Game
