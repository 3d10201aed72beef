#include "app/core/AdvertisingInitDependencyAction.h"

#include <memory>
#include <string>
#include "app/core/ComplianceInitDependencyAction.h"
#include "app/core/IdentifyPlayerDependencyAction.h"
#include "app/core/StartupContext.h"
#include "app/environment/Environment.h"
#include "common/hub/GameState.h"
#include "common/text/Loc.h"
#include "features/ads/AdMediationManager.h"
#include "features/ads/MainAdBanner.h"
#include "game/player/player.pb.h"
#include "game/templates/content_localization.pb.h"
#include "platform/ads/StandInAds.h"

namespace Vevidu::Game {

Engine::Task<void> AdvertisingInitDependencyAction::Execute() {
  const auto* environment = Shell::Environment::Current();
  const std::string key = environment != nullptr ? environment->GetSettings().AdMediationKey : std::string();
  const auto* player = GameState::PlayerRecord();
  context_.AdSdk = std::make_unique<Platform::Ads::StandInAds>(context_.AdsSettings);
  context_.Ads = std::make_unique<AdMediationManager>(*context_.AdSdk, key,
                                                      player != nullptr ? std::to_string(player->id()) : std::string());
  // The run has ended after a failure, so the banner and the completion below are only logged and counted.
  const bool initialized = co_await context_.Ads->Init();
  if (!initialized) OnFailed("Ad Mediation Init Failed", PanicSolution::Restart);
  co_await MainAdBanner::Create(*context_.AdSdk, context_.Banner);
  OnComplete();
}

std::vector<StepClass> AdvertisingInitDependencyAction::GetDependencies() const {
  return {StepClassOf<IdentifyPlayerDependencyAction>(), StepClassOf<ComplianceInitDependencyAction>()};
}

std::string AdvertisingInitDependencyAction::GetDescription() {
  return Common::Loc::alize(game::LocalizationSheet::System, "loading_init_advertising");
}

}  // namespace Vevidu::Game
