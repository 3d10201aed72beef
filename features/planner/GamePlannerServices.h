#pragma once

namespace Platform::Ads {
class IAdMediation;
}

namespace Vevidu::Game {

class AdMediationManager;
class InterstitialPlanner;

// Binds a planner to the running game: its facts to the service locator's
// managers and the ad manager, its presentations to the dialogs. What has no
// binding here yet (push tokens, the social-network binding, the offer list,
// the duel journey) answers "no".
class GamePlannerServices {
 public:
  // `ads` and `sdk` may be null (then no ad is ever ready); they must outlive the planner.
  static void Bind(InterstitialPlanner& planner, AdMediationManager* ads, Platform::Ads::IAdMediation* sdk);
};

}  // namespace Vevidu::Game
